#!/usr/bin/env bash
# Benchmark of the sales reads of the back end on the demo company, with wrk:
#   1. the line product picker's search (GET products, an Arabic query typed with another
#      alef form, active only, limit 50, with the exact code match of the first page);
#   2. the party picker's customer search with its stats;
#   3. the invoice list with its summary and tab counts.
# Each runs DURATION with CONNECTIONS connections and reports requests per second and p99.
#
#   bench/server_sales.sh [build-dir]        (default /tmp/build-server: qalamor-server in it)
#   DURATION=10s CONNECTIONS=64 WRK_THREADS=4 bench/server_sales.sh
set -euo pipefail
BUILD="${1:-${QALAMOR_SERVER_BUILD:-/tmp/build-server}}"
BIN="$BUILD/qalamor-server"
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETTINGS="${QALAMOR_SETTINGS:-$ROOT/config/settings.json}"

command -v wrk >/dev/null || { echo "server_sales: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[[ -x "$BIN" ]] || { echo "server_sales: no server at $BIN (build apps/server first)" >&2; exit 1; }

work="$(mktemp -d)"
NAME=server_sales
# shellcheck source=bench/demo_server.sh
source "$ROOT/bench/demo_server.sh"
cleanup() {
  stop_demo_server
  rm -rf "$work"
}
trap cleanup EXIT

start_demo_server
# "ارز" (plain alef) finds "أرز ..." through the normalised search texts.
query="$(python3 -c 'import urllib.parse; print(urllib.parse.quote("ارز بسمتي"))')"
customer="$(python3 -c 'import urllib.parse; print(urllib.parse.quote("سوبرماركت"))')"
base="$url/v1/companies/$company"
targets=(
  "products picker|$base/products?q=$query&active=true&limit=50"
  "customers picker|$base/customers?q=$customer&include=stats&limit=20"
  "invoice list|$base/invoices?page=1&page_size=20&include=summary,tab_counts"
)
results=()
for target in "${targets[@]}"; do
  name="${target%%|*}"
  path="${target#*|}"
  curl -sf "$path" -H "authorization: Bearer $token" >/dev/null
  # Every pooled connection prepares its statements on first use: warm them before measuring.
  wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d2s -H "authorization: Bearer $token" "$path" >/dev/null
  echo "== wrk: $name, $CONNECTIONS connections, $DURATION"
  wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$DURATION" --latency -H "authorization: Bearer $token" "$path" | tee "$work/wrk.txt"
  if grep -q 'Non-2xx or 3xx responses' "$work/wrk.txt"; then
    echo "server_sales: some answers to $name were not successful" >&2
    exit 1
  fi
  rps="$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")"
  p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
  results+=("$name: $rps requests/s, p99 $p99")
done
printf '%s\n' "${results[@]}"
