#!/usr/bin/env bash
# Installs what building and running need (and a virtual display when there is
# no screen), then builds one target in release mode into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=$(cat tools/build-packages.txt)
[ -z "${DISPLAY:-}" ] && packages="$packages $(cat tools/virtual-display-packages.txt)"
# shellcheck disable=SC2086
tools/ensure-packages.sh $packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target "$1" -j "$(nproc)"
