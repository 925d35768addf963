#!/usr/bin/env bash
# Builds the demo in release mode and runs it from the repository root.
# Without a display it runs on a virtual one and says what it saved
# (tools/run-without-display.sh).
set -euo pipefail
cd "$(dirname "$0")"
tools/build-release.sh
if [ -n "${DISPLAY:-}" ]; then
  exec build/zidevev "$@"
fi
exec tools/run-without-display.sh build/zidevev "$@"
