#!/usr/bin/env bash
# Benchmark of the books in the back end, on the demo company:
#   1. qalamor_load_client issues INVOICES sales invoices through the real route (POST
#      invoices, is_draft false: each numbered, posted and moving stock in one transaction)
#      from CLIENTS clients over a loopback port and reports documents per second;
#   2. the trial balance after them (journal lines counted), timed over TB_RUNS requests;
#   3. wrk against a list endpoint (GET products, 20 per page, with stock per warehouse),
#      CONNECTIONS connections: requests per second and the 99th percentile.
# bench/server_scale.sh measures the same at 10,000 and 100,000 invoices.
#
#   bench/server_books.sh [build-dir]        (default /tmp/build-server: qalamor-server and
#                                             tests/qalamor_load_client in it)
#   INVOICES=10000 CLIENTS=8 TB_RUNS=20 DURATION=10s CONNECTIONS=64 WRK_THREADS=4 bench/server_books.sh
set -euo pipefail
BUILD="${1:-${QALAMOR_SERVER_BUILD:-/tmp/build-server}}"
BIN="$BUILD/qalamor-server"
LOAD="$BUILD/tests/qalamor_load_client"
INVOICES="${INVOICES:-10000}"
CLIENTS="${CLIENTS:-8}"
TB_RUNS="${TB_RUNS:-20}"
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETTINGS="${QALAMOR_SETTINGS:-$ROOT/config/settings.json}"

command -v wrk >/dev/null || { echo "server_books: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[[ -x "$BIN" ]] || { echo "server_books: no server at $BIN (build apps/server first)" >&2; exit 1; }
[[ -x "$LOAD" ]] || { echo "server_books: no $LOAD (build apps/server with its tests)" >&2; exit 1; }

work="$(mktemp -d)"
NAME=server_books
# shellcheck source=bench/demo_server.sh
source "$ROOT/bench/demo_server.sh"
cleanup() {
  stop_demo_server
  rm -rf "$work"
}
trap cleanup EXIT

start_demo_server
echo "== $INVOICES invoices through POST invoices from $CLIENTS clients"
"$LOAD" --url "$url" --token "$token" --company "$company" --invoices "$INVOICES" --clients "$CLIENTS" \
  --customers 100 | tee "$work/books.json"
lines="$(sqlite3 "$work/data/qalamor.db" "SELECT COUNT(*) FROM journal_lines" 2>/dev/null || echo "?")"
tb="$url/v1/companies/$company/reports/trial-balance"
for _ in $(seq 1 "$TB_RUNS"); do
  curl -sf -o /dev/null -w '%{time_total}\n' "$tb" -H "authorization: Bearer $token"
done >"$work/tb.txt"
list="$url/v1/companies/$company/products?page=2&page_size=20"
curl -sf "$list" -H "authorization: Bearer $token" >/dev/null
# Every pooled connection prepares its statements on first use: warm them before measuring.
wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d2s -H "authorization: Bearer $token" "$list" >/dev/null

echo "== wrk: GET products (page 2 of 20), $CONNECTIONS connections, $DURATION"
wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$DURATION" --latency -H "authorization: Bearer $token" "$list" | tee "$work/wrk.txt"
if grep -q 'Non-2xx or 3xx responses' "$work/wrk.txt"; then
  echo "server_books: some answers were not successful" >&2
  exit 1
fi
rps="$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")"
p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
python3 - "$work/books.json" "$rps" "$p99" "$CONNECTIONS" "$DURATION" "$work/tb.txt" "$lines" <<'PY'
import json, statistics, sys
b = json.load(open(sys.argv[1]))
tb = sorted(float(x) * 1000 for x in open(sys.argv[6]) if x.strip())
print(f"invoices: {b['invoices']} from {b['clients']} clients in {b['seconds']:.2f} s = "
      f"{b['invoices_per_second']:.0f} documents/s ({b['refused']} refused)")
print(f"trial balance at {sys.argv[7]} journal lines: median {statistics.median(tb):.1f} ms, max {tb[-1]:.1f} ms")
print(f"GET products, {sys.argv[4]} connections, {sys.argv[5]}: {sys.argv[2]} requests/s, p99 {sys.argv[3]}")
PY
