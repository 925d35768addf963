#!/usr/bin/env bash
# Builds the benchmark in release mode and runs it from the repository root,
# on the display when there is one, else on a virtual one. Arguments go to
# the benchmark (--frames N, --demo FILE). Standard output is the table with the figures
# as JSON on its last line; the program's progress goes to standard error.
set -euo pipefail
cd "$(dirname "$0")"
tools/build-release.sh >&2
if [ -n "${DISPLAY:-}" ]; then
  exec build/zidevev-bench "$@"
fi
VIRTUAL_SCREEN=1280x960x24 exec tools/with-virtual-display.sh build/zidevev-bench "$@"
