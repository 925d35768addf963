#!/usr/bin/env bash
# Builds the benchmark in release mode and runs it from the repository root,
# on the display when there is one, else on a virtual one. Arguments go to
# the benchmark (--frames N). Standard output is the table with the figures
# as JSON on its last line; the program's progress goes to standard error.
set -euo pipefail
cd "$(dirname "$0")"
packages=$(cat tools/build-packages.txt)
[ -z "${DISPLAY:-}" ] && packages="$packages $(cat tools/virtual-display-packages.txt)"
# shellcheck disable=SC2086
tools/ensure-packages.sh $packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target zidevev-bench -j "$(nproc)" >&2
if [ -n "${DISPLAY:-}" ]; then
  exec build/zidevev-bench "$@"
fi
VIRTUAL_SCREEN=1280x960x24 exec tools/with-virtual-display.sh build/zidevev-bench "$@"
