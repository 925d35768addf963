#!/usr/bin/env bash
# Builds everything and runs the whole test suite on a virtual display, first
# as released, then built with AddressSanitizer and UndefinedBehaviorSanitizer;
# then fuzzes the file readers for a few minutes.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck disable=SC2046
tools/ensure-packages.sh $(cat tools/build-packages.txt tools/virtual-display-packages.txt tools/test-packages.txt)

# One test at a time: the virtual X server may drop a client whose connection
# overlaps another's, and every GL test opens a window.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$(nproc)"
tools/with-virtual-display.sh ctest --test-dir build --output-on-failure

# The checked build: the first sanitizer report ends the process that made it,
# which fails its test (the end-to-end tests run the checked program too).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZIDEVEV_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
tools/with-virtual-display.sh tools/sanitizers/run.sh build-asan ctest --test-dir build-asan --output-on-failure

# A short run of every fuzz target, after a replay of the inputs of past
# findings (tools/fuzz.sh with more seconds fuzzes longer).
tools/fuzz.sh 60
