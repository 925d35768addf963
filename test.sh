#!/usr/bin/env bash
# Builds everything and runs the whole test suite on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck disable=SC2046
tools/ensure-packages.sh $(cat tools/build-packages.txt tools/virtual-display-packages.txt tools/test-packages.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$(nproc)"
tools/with-virtual-display.sh ctest --test-dir build --output-on-failure -j "$(nproc)"
