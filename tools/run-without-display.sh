#!/usr/bin/env bash
# Runs the demo where there is no display, and says what came of it:
#
#   tools/run-without-display.sh PROGRAM [ARGUMENTS...]
#
# --help prints the options, as always. A picture (--screenshot FILE) or a
# video (--video FILE) is made on a virtual display; any other command line
# makes the picture after its frames, screenshot.png beside PROGRAM. Once the
# program has saved its file, the last line names it; when it could not, the
# program's own line says why and its status is this script's.
set -euo pipefail
program=$1
shift
arguments=("$@")
kind="" file="" help=0
# The options that take a value are read with it, so that a value is never
# taken for an option.
for ((i = 0; i < ${#arguments[@]}; i++)); do
  case ${arguments[i]} in
    --help) help=1 ;;
    --screenshot) kind=Screenshot file=${arguments[i + 1]:-} i=$((i + 1)) ;;
    --video) kind=Video file=${arguments[i + 1]:-} i=$((i + 1)) ;;
    --demo | --frames | --fps | --set | --view | --camera) i=$((i + 1)) ;;
  esac
done
# The options need no window.
[ "$help" = 1 ] && exec "$program" "$@"
if [ -z "$kind" ]; then
  kind=Screenshot
  file="$(cd "$(dirname "$program")" && pwd)/screenshot.png"
  arguments+=(--screenshot "$file")
fi
status=0
"$(dirname "$0")/with-virtual-display.sh" "$program" "${arguments[@]}" || status=$?
[ "$status" -ne 0 ] && exit "$status"
case $file in /*) ;; *) file="$PWD/$file" ;; esac
echo "No display: the demo ran on a virtual one. $kind: $file"
