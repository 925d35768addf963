#!/usr/bin/env bash
# Runs a command with the options of the checked build: any report of
# AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer ends the
# process that made it with a failure status and a stack trace.
#   tools/sanitizers/run.sh <build directory> <command> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
# The preloaded library comes before the sanitizer runtime in the load order,
# which the runtime accepts once told so.
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LD_PRELOAD=$build/libkeep_libraries_loaded.so${LD_PRELOAD:+:$LD_PRELOAD}
exec "$@"
