#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, so that any number of test,
# run and benchmark commands can share one machine.
#
# The server is given an explicit display number: then it takes the display's
# lock file (/tmp/.X<n>-lock) and exits at once when another live server holds
# it, and we try the next number. (Asked to choose a number itself, with
# -displayfd, Xvfb takes no lock and may take over a display in use.)
set -euo pipefail
geometry=${VIRTUAL_SCREEN:-1600x1200x24}
server=""
trap 'trap "" USR1; [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; true' EXIT

# A server started with SIGUSR1 ignored sends SIGUSR1 to its parent once it
# accepts connections; `wait` returns at that signal or at the server's exit.
ready=0
trap 'ready=1' USR1
first=$((100 + RANDOM % 800)) # parallel starts rarely try the same numbers
for attempt in $(seq 0 199); do
  display=$((100 + (first - 100 + attempt) % 800))
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client that connects meanwhile is turned away; with tests starting
  # and ending side by side, that moment comes often.
  (trap '' USR1; exec Xvfb ":$display" -screen 0 "$geometry" -nolisten tcp -noreset >/dev/null 2>&1) &
  server=$!
  wait "$server" 2>/dev/null || true
  [ "$ready" = 1 ] && kill -0 "$server" 2>/dev/null && break
  server=""
done
if [ -z "$server" ]; then
  echo "No virtual X server could be started: every display number tried is in use." >&2
  exit 1
fi
# Any later signal means nothing now. (A trap, not an ignored signal: the
# command's own processes must get the signal's default, so that a nested run
# can wait for its server.)
trap ':' USR1
export DISPLAY=":$display"
status=0
"$@" || status=$?
exit "$status"
