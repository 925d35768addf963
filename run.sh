#!/usr/bin/env bash
# Builds the demo in release mode and runs it from the repository root.
# Without a display it draws the first view on a virtual one and saves it.
set -euo pipefail
cd "$(dirname "$0")"
tools/build-release.sh zidevev
if [ -n "${DISPLAY:-}" ]; then
  exec build/zidevev "$@"
fi
screenshot="$PWD/build/screenshot.png"
tools/with-virtual-display.sh build/zidevev --screenshot "$screenshot" "$@"
echo "No display: the demo ran on a virtual one. Screenshot: $screenshot"
