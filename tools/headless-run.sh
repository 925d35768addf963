#!/usr/bin/env bash
# Runs the demo on the current (virtual) display for a few seconds, saves a
# picture of its window, then quits it with Esc as a person would.
set -euo pipefail
screenshot=$1
seconds=${2:-6}
build/zidevev &
demo=$!
window=""
# Give the demo a moment to open its window before asking the server about it.
sleep 1
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$demo" --name ZidevEV 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "The demo did not open its window." >&2
  wait "$demo" || true
  exit 1
fi
xdotool windowfocus --sync "$window" || true
sleep "$seconds"
import -window "$window" "$screenshot"
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait "$demo"
