#!/usr/bin/env bash
# Compares two sets of frames written by `zidevev-bench --dump-frames`:
# prints each frame's root-mean-square difference (0..1 scale, over every
# pixel and channel), then the largest and the mean. Needs ImageMagick.
#   tools/compare-frames.sh BEFORE_DIR AFTER_DIR
set -euo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: tools/compare-frames.sh BEFORE_DIR AFTER_DIR (two directories of frame-NNN.ppm)" >&2
  exit 2
fi
shopt -s nullglob
frames=("$1"/frame-*.ppm)
if [ ${#frames[@]} -eq 0 ]; then
  echo "no frame-NNN.ppm in $1" >&2
  exit 1
fi
for before in "${frames[@]}"; do
  after="$2/$(basename "$before")"
  if [ ! -f "$after" ]; then
    echo "missing $after" >&2
    exit 1
  fi
  # compare prints "absolute (normalised)" on standard error and exits 1 when
  # the images differ at all.
  rmse=$(compare -metric RMSE "$before" "$after" null: 2>&1 >/dev/null || true)
  rmse=${rmse##*(}
  echo "$(basename "$before" .ppm) ${rmse%)}"
done | awk '
  { print; if ($2 > max) max = $2; sum += $2; n++ }
  END { printf "max %.5f mean %.5f over %d frames\n", max, sum / n, n }'
