#!/usr/bin/env bash
# Builds everything and runs the whole test suite on a virtual display, first
# as released, then built with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; then replays the fuzz targets' past findings and
# fuzzes the file readers for a short while. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck disable=SC2046
tools/ensure-packages.sh $(cat tools/build-packages.txt tools/virtual-display-packages.txt \
  tools/test-packages.txt tools/fuzz-packages.txt tools/web-packages.txt tools/web-test-packages.txt)
tools/ensure-imgui-source.sh
tools/ensure-page-driver.sh
jobs=$(nproc)
started=$SECONDS
stage() { echo "== $1 (at $((SECONDS - started)) s)"; }

# End-to-end cases start virtual displays of their own; the rest share this one.
# The web page is built by a case of the suite (web.build, with Emscripten,
# beside the other cases) and driven in headless Chromium by the next (web.page).
stage "released build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"

stage "released suite"
tools/with-virtual-display.sh ctest --test-dir build -j "$jobs" --output-on-failure

# The checked build: clang with the sanitizers, where the first report ends
# the process that made it (the end-to-end tests run the checked program too).
# It carries the fuzzer's coverage instrumentation as well, so the same build
# gives the fuzz targets.
stage "checked build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZIDEVEV_SANITIZE=ON -DZIDEVEV_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

# The benchmark's own tests run in the released suite only: under
# LeakSanitizer its shortest runs now and then crash the leak checker's own
# thread at exit ("Tracer caught signal 11"), a fault of the checker. So do
# the shader files' checks by glslang, which run none of the system's code,
# and RenderDoc's capture of a frame: it draws the frames the end-to-end tests
# already draw, checks only how RenderDoc names them, and ends the program by
# a signal, before the leak check. So do the web page's build and its run in
# a browser, which run none of the checked build's code. And the end-to-end cases labelled
# "released", which watch keys, frames and window sizes play out over time:
# the code they run, other checked cases run too.
stage "checked suite"
tools/with-virtual-display.sh tools/sanitizers/run.sh build-fuzz \
  ctest --test-dir build-fuzz -j "$jobs" --output-on-failure -LE "bench|glslang|debugger|released|web"

# Past findings, then a short fuzzing run of every target (tools/fuzz.sh with
# more seconds fuzzes longer).
stage "fuzzing"
tools/fuzz.sh 5
stage "all passed"
