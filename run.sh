#!/usr/bin/env bash
# Builds the demo in release mode and runs it from the repository root.
# Without a display it runs on a virtual one and saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/build-release.sh zidevev
if [ -n "${DISPLAY:-}" ]; then
  exec build/zidevev
fi
screenshot="$PWD/build/screenshot.png"
VIRTUAL_SCREEN=1280x960x24 tools/with-virtual-display.sh tools/headless-run.sh "$screenshot"
echo "No display: the demo ran on a virtual one. Screenshot: $screenshot"
