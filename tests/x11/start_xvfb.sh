#!/usr/bin/env bash
# Starts a virtual X server on a free display and prints "<display> <pid>" (e.g. ":103 12345").
# Its screen is 1024 x 768, 24 bits deep unless a depth is given after the owner (16 or 24).
# The server keeps running in the background; whoever started it stops it with kill <pid>.
# Given a process id, the server is also stopped once that process has ended (so a test that
# crashes leaves no server behind).
set -euo pipefail
owner=${1:-}
depth=${2:-24}
# The display is claimed machine-wide, by the server's lock file (/tmp/.X<n>-lock), which a
# server given its display number takes before it listens and refuses to share. A server left
# to pick a free display itself (-displayfd) takes no lock and only looks for the local sockets
# of its own network namespace: in a namespace of its own it always takes :0, and replaces the
# socket file /tmp/.X11-unix/X0 that programs in every other namespace can connect through, so
# the programs a test runs could find someone else's server. The numbers start high, above
# those such servers take.
first=100
last=899
# A server whose SIGUSR1 is ignored when it starts sends that signal to its parent (this
# script) once it takes connections. -noreset: by default the server starts afresh whenever its
# last client leaves, and a program that connects just then (while a test's own short look at
# the screen closes) is refused and takes the display for missing.
ready=0
trap 'ready=1' USR1
for ((n = first; n <= last; n++)); do
  (trap '' USR1; exec Xvfb ":$n" -screen 0 "1024x768x$depth" -nolisten tcp -noreset -ac \
    >/dev/null 2>&1 </dev/null) &
  pid=$!
  # The wait is long: a loaded machine can take a while to start it, and only a server that
  # never comes up should fail a test. One that ends at once found the display taken.
  deadline=$((SECONDS + 120))
  while [ "$ready" = 0 ] && kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
  done
  if [ "$ready" = 1 ]; then
    break
  fi
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    exit 1
  fi
done
if [ "$ready" = 0 ]; then
  echo "no free display between :$first and :$last" >&2
  exit 1
fi
if [ -n "$owner" ]; then
  (while kill -0 "$owner" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 1; done
   kill "$pid" 2>/dev/null || true) >/dev/null 2>&1 </dev/null &
fi
echo ":$n $pid"
