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
# What git sees changed or untracked in the work tree (nothing outside a git
# work tree): the tests and tools write only to build folders, which git
# ignores, and to temporary ones.
work_tree_state() { git status --porcelain --untracked-files=all 2>/dev/null | sort || true; }
work_tree_before=$(work_tree_state)

# The web page is built with Emscripten from the start, beside the desktop's
# build; the suite's case web.build waits for that build (and builds the page
# itself when run alone), and the page's cases wait for web.build. The
# build's output is kept in build/web.log and shown when it failed.
mkdir -p build
setsid tools/build-web.sh build/web >build/web.log 2>&1 &
web_build=$!
trap 'kill -- -"$web_build" 2>/dev/null || true' EXIT

stage "released build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"

# End-to-end cases start virtual displays of their own; the rest share this one.
stage "released suite"
suite=0
tools/with-virtual-display.sh ctest --test-dir build -j "$jobs" --output-on-failure || suite=$?
if ! wait "$web_build"; then
  echo "== the web page's build failed (build/web.log):"
  cat build/web.log
  exit 1
fi
[ "$suite" -eq 0 ] || exit "$suite"

# The checked build: clang 16 with the sanitizers, where the first report ends
# the process that made it (the end-to-end tests run the checked program too).
# Not Debian's default clang 14, whose leak checker misreads glibc 2.36's
# dynamic TLS of a thread and crashes at exit ("Tracer caught signal 11"),
# depending on where the program's data lie: the video runs crashed it in
# one folder and not in another.
# It carries the fuzzer's coverage instrumentation as well, so the same build
# gives the fuzz targets.
stage "checked build"
CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZIDEVEV_SANITIZE=ON -DZIDEVEV_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

# The benchmark's own tests run in the released suite only: under
# LeakSanitizer its shortest runs now and then crash the leak checker's own
# thread at exit ("Tracer caught signal 11"), a fault of the checker. So do
# the shader files' checks by glslang, which run none of the system's code,
# and RenderDoc's capture of a frame: it draws the frames the end-to-end tests
# already draw, checks only how RenderDoc names them, and ends the program by
# a signal, before the leak check. So do the web page's build and its run in
# a browser, which run none of the checked build's code. And the end-to-end
# cases labelled "released": each line of the program they run, the unit, GL
# and other end-to-end cases of the checked suite run too
# (tests/e2e/CMakeLists.txt says which end-to-end cases those are, and why).
stage "checked suite"
tools/with-virtual-display.sh tools/sanitizers/run.sh build-fuzz \
  ctest --test-dir build-fuzz -j "$jobs" --output-on-failure -LE "bench|glslang|debugger|released|web"

# Past findings, then a short fuzzing run of every target (tools/fuzz.sh with
# more seconds fuzzes longer).
stage "fuzzing"
tools/fuzz.sh 5

stray=$(comm -13 <(echo "$work_tree_before") <(work_tree_state))
if [ -n "$stray" ]; then
  echo "== failed: the tests left these in the work tree (as git status shows them):"
  echo "$stray"
  exit 1
fi
stage "all passed"
