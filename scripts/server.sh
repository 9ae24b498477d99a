#!/usr/bin/env bash
# Starts the reference server with the demo company in the background, unless one already
# answers on the settings' address. Its standard output is for ./run, one fact a line:
#   users OWNER CASHIER   the demo users
#   password PASSWORD     the demo password, only when it was made up just now (it is shown
#                         once and never written to a file)
#   password-env          the demo company was seeded with $QALAMOR_DEMO_PASSWORD
#   seeded-before         the demo company was seeded on an earlier start
#   running               a server was already answering
#   data DIR              the server's data directory
#   pid PID               the server started here (last line)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DATA="${QALAMOR_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/qalamor-server}"
LISTEN="${QALAMOR_SERVER_LISTEN:-127.0.0.1:8787}"

echo "data $DATA"
if curl -fsS -o /dev/null "http://$LISTEN/v1/meta/app-config" 2>/dev/null; then
  echo "server: already running on $LISTEN" >&2
  echo "running"
  exit 0
fi

# The server's own lines come through a pipe, so the demo password goes to ./run's closing
# block in memory only; the pipe's name is gone as soon as both ends are open.
pipe_dir="$(mktemp -d)"
mkfifo -m 600 "$pipe_dir/out"
"$ROOT/build/server/qalamor-server" --listen "$LISTEN" --data "$DATA" --demo >"$pipe_dir/out" &
pid=$!
exec 3<"$pipe_dir/out"
rm -rf "$pipe_dir"

demo_added='qalamor-server: demo data added; sign in as ([^ ]+) or ([^ ]+) with (.*)$'
demo_present='qalamor-server: demo data already present \(([^,]+), ([^)]+)\)$'
while IFS= read -r -t 60 line <&3; do
  if [[ "$line" =~ $demo_added ]]; then
    echo "users ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    how="${BASH_REMATCH[3]}"
    if [[ "$how" =~ ^the\ password\ (.+)\ \(shown\ only\ now\)$ ]]; then echo "password ${BASH_REMATCH[1]}"
    else echo "password-env"; fi
  elif [[ "$line" =~ $demo_present ]]; then
    echo "users ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    echo "seeded-before"
  elif [[ "$line" == *"listening on "* ]]; then
    break
  else
    echo "$line" >&2
  fi
done
# Anything the server says later goes to the terminal, never into ./run's capture.
cat <&3 >&2 &
exec 3<&-

for _ in $(seq 100); do
  if curl -fsS -o /dev/null "http://$LISTEN/v1/meta/app-config" 2>/dev/null; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then echo "server: did not start" >&2; exit 1; fi
  sleep 0.1
done
echo "server: $LISTEN (data in $DATA)" >&2
echo "pid $pid"
