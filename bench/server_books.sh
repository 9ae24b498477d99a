#!/usr/bin/env bash
# Benchmark of the books in the back end:
#   1. qalamor_books_bench issues 10,000 sales invoices from 8 clients over a loopback port
#      (each numbered, posted and moving stock in one transaction) and reports documents
#      per second, then grows the journal to 100,000 lines and times GET reports/trial-balance;
#   2. wrk against a list endpoint (GET products, 20 per page, with stock per warehouse) of
#      the demo company, 64 connections: requests per second and the 99th percentile.
#
#   bench/server_books.sh [build-dir]        (default /tmp/build-server: qalamor-server and
#                                             tests/qalamor_books_bench in it)
#   INVOICES=10000 LINES=100000 CLIENTS=8 DURATION=10s CONNECTIONS=64 WRK_THREADS=4 bench/server_books.sh
set -euo pipefail
BUILD="${1:-${QALAMOR_SERVER_BUILD:-/tmp/build-server}}"
BIN="$BUILD/qalamor-server"
BOOKS="$BUILD/tests/qalamor_books_bench"
INVOICES="${INVOICES:-10000}"
LINES="${LINES:-100000}"
CLIENTS="${CLIENTS:-8}"
DURATION="${DURATION:-10s}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETTINGS="${QALAMOR_SETTINGS:-$ROOT/config/settings.json}"

command -v wrk >/dev/null || { echo "server_books: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[[ -x "$BIN" ]] || { echo "server_books: no server at $BIN (build apps/server first)" >&2; exit 1; }
[[ -x "$BOOKS" ]] || { echo "server_books: no $BOOKS (build apps/server with its tests)" >&2; exit 1; }

work="$(mktemp -d)"
NAME=server_books
# shellcheck source=bench/demo_server.sh
source "$ROOT/bench/demo_server.sh"
cleanup() {
  stop_demo_server
  rm -rf "$work"
}
trap cleanup EXIT

echo "== $INVOICES invoices from $CLIENTS clients, then the trial balance at $LINES journal lines"
"$BOOKS" --invoices "$INVOICES" --clients "$CLIENTS" --lines "$LINES" --data "$work/books" | tee "$work/books.json"

start_demo_server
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
python3 - "$work/books.json" "$rps" "$p99" "$CONNECTIONS" "$DURATION" <<'PY'
import json, sys
b = json.load(open(sys.argv[1]))
print(f"invoices: {b['invoices']} from {b['clients']} clients in {b['invoice_seconds']:.2f} s = "
      f"{b['invoices_per_second']:.0f} documents/s")
print(f"trial balance at {b['journal_lines']} journal lines: median {b['trial_balance_ms_median']:.1f} ms, "
      f"max {b['trial_balance_ms_max']:.1f} ms, balanced {b['trial_balance_balanced']}")
print(f"GET products, {sys.argv[4]} connections, {sys.argv[5]}: {sys.argv[2]} requests/s, p99 {sys.argv[3]}")
PY
