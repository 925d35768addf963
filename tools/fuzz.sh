#!/usr/bin/env bash
# Builds the libFuzzer targets (build-fuzz: clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, leak checking) and runs each: first over its
# kept regression inputs (fuzz/regressions/<target>), then fuzzing for the
# given number of seconds (default 60) from a corpus in build-fuzz/corpus/<target>,
# seeded from fuzz/seeds/<target> and the repository's own files. The corpus is
# kept between runs, so longer and repeated runs go on where the last stopped.
#
#   tools/fuzz.sh [seconds-per-target] [target...]
#
# Targets: demo_line demo_file texture model_obj model_mtl model_pack (all by default),
# as many at a time as the machine has cores. A target stops at its first
# crash, sanitizer report, leak or timeout and prints the path of the input
# that caused it (build-fuzz/artifacts/<target>/); the script then exits
# non-zero once the targets already running are done.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(demo_line demo_file texture model_obj model_mtl model_pack)

# The GL targets need a display: without one, run on a virtual X server.
if [ -z "${DISPLAY:-}" ]; then
  # shellcheck disable=SC2046
  tools/ensure-packages.sh $(cat tools/virtual-display-packages.txt)
  exec tools/with-virtual-display.sh "$0" "$seconds" "${targets[@]}"
fi

# The same build as the test command's checked build, which shares it.
# shellcheck disable=SC2046
tools/ensure-packages.sh $(cat tools/build-packages.txt tools/virtual-display-packages.txt tools/test-packages.txt \
  tools/fuzz-packages.txt)
CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZIDEVEV_SANITIZE=ON -DZIDEVEV_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target $(printf '%s_fuzz ' "${targets[@]}") >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the GL driver and the X libraries are suppressed by the shared
# file; the model targets add one known Assimp leak (see fuzz/assimp-leak.supp).
suppressions() {
  local file=build-fuzz/lsan-$1.supp
  cat tools/sanitizers/lsan.supp 2>/dev/null >"$file" || true
  case $1 in model_*) cat fuzz/assimp-leak.supp >>"$file" ;; esac
  echo "$root/$file"
}

# The seeds from the repository's own files, beside the committed ones.
project_seeds() {
  case $1 in
    demo_line) head -n 20 bench/camera_path.txt ;;   # one line per file, written by the caller
    demo_file) echo bench/camera_path.txt ;;
    texture) ;;                                      # the models' images are too large: small ones are in fuzz/seeds
    model_obj) find models -name '*.obj' ;;
    model_mtl) find models -name '*.mtl' ;;
  esac
}
dictionary() {
  case $1 in
    demo_line | demo_file) echo fuzz/demo.dict ;;
    model_obj) echo fuzz/obj.dict ;;
    model_mtl) echo fuzz/mtl.dict ;;
    model_pack) echo fuzz/pack.dict ;;
  esac
}

# One target: its regression inputs, then fuzzing. Prints what it did; the
# last line is its summary.
fuzz_target() {
  local target=$1
  local binary=build-fuzz/fuzz/${target}_fuzz
  local corpus=build-fuzz/corpus/$target
  local artifacts=build-fuzz/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  if [ "$target" = demo_line ]; then
    local n=0 line
    while IFS= read -r line; do
      n=$((n + 1))
      printf '%s' "$line" >"$corpus/camera_path_line_$n"
    done < <(project_seeds demo_line)
  else
    local file
    for file in $(project_seeds "$target"); do
      cp -n "$file" "$corpus/project_$(basename "$file")"
    done
  fi
  export LSAN_OPTIONS=suppressions=$(suppressions "$target"):print_suppressions=0
  local options=(-close_fd_mask=3 -rss_limit_mb=4096 -timeout=30 -artifact_prefix="$artifacts/")
  local dict
  dict=$(dictionary "$target")
  [ -n "$dict" ] && options+=(-dict="$dict")

  local regressions=(fuzz/regressions/"$target"/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $target: ${#regressions[@]} regression inputs"
    "$binary" "${options[@]}" "${regressions[@]}" </dev/null >"$artifacts/regressions.log" 2>&1 || {
      tail -n 60 "$artifacts/regressions.log"
      echo "FAIL: $target on a regression input (log: $artifacts/regressions.log)"
      return 1
    }
  fi

  echo "== $target: fuzzing for $seconds s"
  local log=build-fuzz/$target.log status=0
  "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$corpus" </dev/null >"$log" 2>&1 || status=$?
  local executions rate size
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  size=$(find "$corpus" -type f | wc -l)
  if [ "$status" -ne 0 ]; then
    grep -v -E '^#[0-9]+ ' "$log" | tail -n 80
    echo "FAIL: $target found a problem; input: $(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1) (log: $log)"
    return 1
  fi
  echo "   $target: ${executions:-?} executions in $seconds s (${rate:-?}/s), corpus $size inputs"
}

# Each fuzzer runs on one core: as many targets at a time as there are cores,
# each printing when it is done.
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  [ "$failed" -ne 0 ] && break
  (
    status=0
    fuzz_target "$target" >"build-fuzz/$target.out" 2>&1 || status=$?
    cat "build-fuzz/$target.out"
    exit $status
  ) &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "== fuzzing failed"
  exit 1
fi
echo "== fuzzing passed"
