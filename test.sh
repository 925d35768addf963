#!/usr/bin/env bash
# Builds everything and runs the whole test suite on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck disable=SC2046
tools/ensure-packages.sh $(cat tools/build-packages.txt tools/virtual-display-packages.txt tools/test-packages.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$(nproc)"
# One test at a time: the virtual X server may drop a client whose connection
# overlaps another's, and every GL test opens a window.
tools/with-virtual-display.sh ctest --test-dir build --output-on-failure
