#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Xvfb chooses a free display
# number itself (-displayfd), so parallel runs never share or race for one.
set -euo pipefail
geometry=${VIRTUAL_SCREEN:-1600x1200x24}
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -nolisten local 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
# The server says it is ready a moment before it copes with clients that
# connect at the same time: wait for one connection to go through first.
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.5
"$@"
