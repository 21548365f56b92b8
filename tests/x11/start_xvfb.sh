#!/usr/bin/env bash
# Starts a virtual X server on a free display and prints "<display> <pid>" (e.g. ":3 12345").
# Its screen is 1024 x 768, 24 bits deep unless a depth is given after the owner (16 or 24).
# The server keeps running in the background; whoever started it stops it with kill <pid>.
# Given a process id, the server is also stopped once that process has ended (so a test that
# crashes leaves no server behind).
set -euo pipefail
owner=${1:-}
depth=${2:-24}
fifo=$(mktemp -u)
mkfifo "$fifo"
trap 'rm -f "$fifo"' EXIT
# -displayfd makes the server pick a free display itself and write its number when ready. The
# wait is long: a loaded machine can take a while to start it, and only a server that never
# comes up should fail a test. -noreset: by default the server starts afresh whenever its last
# client leaves, and a program that connects just then (while a test's own short look at the
# screen closes) is refused and takes the display for missing.
Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp -noreset -ac 3>"$fifo" >/dev/null 2>&1 </dev/null &
pid=$!
if ! read -r -t 120 display <"$fifo"; then
  kill "$pid" 2>/dev/null || true
  echo "Xvfb did not start" >&2
  exit 1
fi
if [ -n "$owner" ]; then
  (while kill -0 "$owner" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 1; done
   kill "$pid" 2>/dev/null || true) >/dev/null 2>&1 </dev/null &
fi
echo ":$display $pid"
