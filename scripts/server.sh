#!/usr/bin/env bash
# Starts the reference server with the demo company in the background, unless one already
# answers on the settings' address, and prints how to sign in. Prints the PID it started
# (or nothing) on the last line of stdout.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DATA="${QALAMOR_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/qalamor-server}"
LISTEN="${QALAMOR_SERVER_LISTEN:-127.0.0.1:8787}"

if curl -fsS -o /dev/null "http://$LISTEN/v1/meta/app-config" 2>/dev/null; then
  echo "server: already running on $LISTEN" >&2
  exit 0
fi
# The server talks to this terminal (the demo sign-in is printed once, when the demo company
# is first seeded); nothing of it is kept in a file.
"$ROOT/build/server/qalamor-server" --listen "$LISTEN" --data "$DATA" --demo >&2 &
pid=$!
for _ in $(seq 100); do
  if curl -fsS -o /dev/null "http://$LISTEN/v1/meta/app-config" 2>/dev/null; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then echo "server: did not start" >&2; exit 1; fi
  sleep 0.1
done
echo "server: $LISTEN (data in $DATA)" >&2
echo "$pid"
