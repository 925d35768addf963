#!/usr/bin/env bash
# Builds the demo in release mode and runs it from the repository root.
# Without a display it runs on a virtual one and saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")"
packages=$(cat tools/build-packages.txt)
[ -z "${DISPLAY:-}" ] && packages="$packages $(cat tools/virtual-display-packages.txt)"
# shellcheck disable=SC2086
tools/ensure-packages.sh $packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target zidevev -j "$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  exec build/zidevev
fi
screenshot="$PWD/build/screenshot.png"
VIRTUAL_SCREEN=1280x960x24 tools/with-virtual-display.sh tools/headless-run.sh "$screenshot"
echo "No display: the demo ran on a virtual one. Screenshot: $screenshot"
