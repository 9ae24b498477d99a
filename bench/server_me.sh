#!/usr/bin/env bash
# Load benchmark of the back end: wrk against GET /v1/me with 64 connections on loopback.
# Starts qalamor-server on a free port with a fresh data directory and the demo data, signs
# in as the demo owner, runs wrk and reports requests per second and the 99th percentile.
#
#   bench/server_me.sh [path/to/qalamor-server]      (default /tmp/build-server/qalamor-server)
#   DURATION=10s CONNECTIONS=64 WRK_THREADS=4 bench/server_me.sh
set -euo pipefail
BIN="${1:-${QALAMOR_SERVER_BIN:-/tmp/build-server/qalamor-server}}"
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETTINGS="${QALAMOR_SETTINGS:-$ROOT/config/settings.json}"

command -v wrk >/dev/null || { echo "server_me: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[[ -x "$BIN" ]] || { echo "server_me: no server at $BIN (build apps/server first)" >&2; exit 1; }

work="$(mktemp -d)"
NAME=server_me
# shellcheck source=bench/demo_server.sh
source "$ROOT/bench/demo_server.sh"
cleanup() {
  stop_demo_server
  rm -rf "$work"
}
trap cleanup EXIT

start_demo_server
curl -sf "$url/v1/me" -H "authorization: Bearer $token" >/dev/null

wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$DURATION" --latency \
  -H "authorization: Bearer $token" "$url/v1/me" | tee "$work/wrk.txt"

if grep -q 'Non-2xx or 3xx responses' "$work/wrk.txt"; then
  echo "server_me: some answers were not successful" >&2
  exit 1
fi
rps="$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")"
p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
echo "GET /v1/me, $CONNECTIONS connections, $DURATION: $rps requests/s, p99 $p99"
