#!/usr/bin/env bash
# Installs what building and running need (and a virtual display when there is
# no screen), then builds in release mode into build/ the programs that
# `cmake --install build` installs: the demo, the benchmark and the video
# library.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=$(cat tools/build-packages.txt)
[ -z "${DISPLAY:-}" ] && packages="$packages $(cat tools/virtual-display-packages.txt)"
# shellcheck disable=SC2086
tools/ensure-packages.sh $packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target zidevev zidevev-bench -j "$(nproc)"
