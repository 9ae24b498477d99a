#!/usr/bin/env bash
# How the back end scales with the company: the demo company grown to 10,000 and to 100,000
# issued invoices (dated over the last year, 300 customers), each size measured the same way:
#   1. wrk, CONNECTIONS connections, on the lists and searches the screens send (the invoice
#      list as the UI asks for it, with its summary and tab counts; a later page; one day; a
#      search by customer name and by reference; the pickers; the trial balance);
#   2. invoices issued through the real route (POST invoices, is_draft false) by 1 and by
#      CLIENTS clients: documents per second.
# It ends with one table per size and the growth from 10,000 to 100,000.
#
# The seeded data directories are made once (through the real route, by the server being
# measured) and kept in SEED_DIR; every measurement runs on a fresh copy, so two builds (say
# before and after a change) are measured on the same data. A seed made by an older build
# is migrated by a newer one on its copy; a newer seed cannot be read by an older build.
#
#   bench/server_scale.sh [build-dir]         (default /tmp/build-server: qalamor-server and
#                                              tests/qalamor_load_client in it)
#   SEED_DIR=/tmp/qalamor-scale-seed SIZES="10000 100000" DURATION=5s CONNECTIONS=64 \
#   WRK_THREADS=4 CLIENTS=8 POSTS=3000 LOAD_CLIENT=path MEASURES="lists posts" bench/server_scale.sh
# MEASURES=posts leaves out the lists. For two builds side by side, pin both to the same cores:
#   taskset -c 0-7 bench/server_scale.sh build-a; taskset -c 0-7 bench/server_scale.sh build-b
set -euo pipefail
BUILD="${1:-${QALAMOR_SERVER_BUILD:-/tmp/build-server}}"
BIN="$BUILD/qalamor-server"
LOAD="${LOAD_CLIENT:-$BUILD/tests/qalamor_load_client}"
SEED_DIR="${SEED_DIR:-/tmp/qalamor-scale-seed}"
SIZES="${SIZES:-10000 100000}"
DURATION="${DURATION:-5s}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
CLIENTS="${CLIENTS:-8}"
POSTS="${POSTS:-3000}"
MEASURES="${MEASURES:-lists posts}"
CUSTOMERS="${CUSTOMERS:-300}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETTINGS="${QALAMOR_SETTINGS:-$ROOT/config/settings.json}"

command -v wrk >/dev/null || { echo "server_scale: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[[ -x "$BIN" ]] || { echo "server_scale: no server at $BIN (build apps/server first)" >&2; exit 1; }
[[ -x "$LOAD" ]] || { echo "server_scale: no load client at $LOAD (build apps/server with its tests)" >&2; exit 1; }

work="$(mktemp -d)"
NAME=server_scale
# shellcheck source=bench/demo_server.sh
source "$ROOT/bench/demo_server.sh"
cleanup() {
  stop_demo_server
  rm -rf "$work"
}
trap cleanup EXIT

# start_server DATA_DIR PASSWORD: sets url, token, company.
start_server() { start_demo_server "$1" "$2" --access-token-seconds 86400; }
stop_server() { stop_demo_server; }

load() {  # load INVOICES CLIENTS [extra options]
  local n="$1" c="$2"
  shift 2
  "$LOAD" --url "$url" --token "$token" --company "$company" --invoices "$n" --clients "$c" "$@"
}

# The seeds: SEED_DIR/<size> with the data directory and the demo password.
mkdir -p "$SEED_DIR"
previous=""
have=0
for size in $SIZES; do
  if [[ ! -f "$SEED_DIR/$size/password" ]]; then
    echo "== seeding $size invoices into $SEED_DIR/$size (through POST invoices)"
    rm -rf "$SEED_DIR/$size.tmp"
    mkdir -p "$SEED_DIR/$size.tmp"
    if [[ -n "$previous" ]]; then
      cp -a "$SEED_DIR/$previous/data" "$SEED_DIR/$size.tmp/data"
      cp "$SEED_DIR/$previous/password" "$SEED_DIR/$size.tmp/password"
    else
      echo "seed pass $RANDOM$RANDOM 1" >"$SEED_DIR/$size.tmp/password"
    fi
    start_server "$SEED_DIR/$size.tmp/data" "$(cat "$SEED_DIR/$size.tmp/password")"
    # An older build may turn a few away (busy): the seed is what was issued.
    load $((size - have)) "$CLIENTS" --customers "$CUSTOMERS" --days 365 --seed "$size" | tee "$SEED_DIR/$size.tmp/seed.json" || true
    stop_server
    mv "$SEED_DIR/$size.tmp" "$SEED_DIR/$size"
  fi
  previous="$size"
  have="$size"
done

urlencode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$1"; }

measure() {  # measure NAME PATH -> "rps p50 p99"
  local name="$1" path="$2"
  local status
  status="$(curl -s -o "$work/one.json" -w '%{http_code}' "$url$path" -H "authorization: Bearer $token")"
  if [[ "$status" != 200 ]]; then
    echo "server_scale: $name answered $status: $(head -c 300 "$work/one.json")" >&2
    exit 1
  fi
  # Every pooled connection prepares its statements on first use: warm them before measuring.
  wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d1s -H "authorization: Bearer $token" "$url$path" >/dev/null
  wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$DURATION" --timeout 20s --latency \
    -H "authorization: Bearer $token" "$url$path" >"$work/wrk.txt"
  if grep -q 'Non-2xx or 3xx responses' "$work/wrk.txt"; then
    echo "server_scale: some answers to $name were not successful" >&2
    exit 1
  fi
  local rps p50 p99
  rps="$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")"
  p50="$(awk '$1 == "50%" {print $2}' "$work/wrk.txt")"
  p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
  # wrk counts only answered requests: none within the run shows as no latency at all.
  if ! grep -q ' [1-9][0-9]* requests in' "$work/wrk.txt"; then p50="none>$DURATION" p99="none>$DURATION"; fi
  echo "$rps $p50 $p99"
}

results="$work/results.txt"
: >"$results"
for size in $SIZES; do
  rm -rf "$work/data"
  cp -a "$SEED_DIR/$size/data" "$work/data"
  # The copy's pages reach the disk now, not inside the first checkpoints measured.
  sync
  started=$(date +%s.%N)
  start_server "$work/data" "$(cat "$SEED_DIR/$size/password")"
  ready=$(python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.1f}')" "$started" "$(date +%s.%N)")
  # The first start of a newer build migrates the copy (and may fill new tables): measure the
  # service as it runs afterwards, started again on its migrated data.
  stop_server
  sync
  start_server "$work/data" "$(cat "$SEED_DIR/$size/password")"
  db_mb=$(du -m "$work/data/qalamor.db" | cut -f1)
  base="/v1/companies/$company"
  day="$(curl -sf "$url$base/invoices?page=1&page_size=1" -H "authorization: Bearer $token" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["data"][0]["issue_date"])')"
  reference="$(curl -sf "$url$base/invoices?page=3&page_size=100" -H "authorization: Bearer $token" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["data"][7]["invoice_reference"][-5:])')"
  customer="$(urlencode "مخابز الفجر")"
  product="$(urlencode "ارز بسمتي")"
  targets=(
    "invoice list (UI: summary, tab counts)|$base/invoices?page=1&page_size=20&include=attention,tab_counts,flags"
    "invoice list page 40|$base/invoices?page=40&page_size=20"
    "invoice list, one day|$base/invoices?from=$day&to=$day&page=1&page_size=20&include=attention,tab_counts"
    "invoice search, customer name|$base/invoices?q=$customer&page=1&page_size=20&include=attention,tab_counts"
    "invoice search, reference|$base/invoices?q=$reference&page=1&page_size=20"
    "invoice list by cursor, 3rd page|$base/invoices?limit=20&cursor=$(python3 -c 'import base64; print(base64.urlsafe_b64encode(b"o1.40").decode().rstrip("="))')"
    "customer picker|$base/customers?q=$(urlencode "الفجر")&include=stats&limit=20"
    "product picker|$base/products?q=$product&active=true&limit=50"
    "trial balance|$base/reports/trial-balance"
  )
  [[ " $MEASURES " == *" lists "* ]] || targets=()
  for target in "${targets[@]}"; do
    name="${target%%|*}"
    path="${target#*|}"
    # A cursor of the old offset form is what an older build reads; a newer one hands out its own.
    if [[ "$name" == "invoice list by cursor, 3rd page" ]]; then
      first="$(curl -sf "$url$base/invoices?limit=20" -H "authorization: Bearer $token")"
      c1="$(python3 -c 'import json,sys; print(json.loads(sys.argv[1]).get("next_cursor",""))' "$first")"
      second="$(curl -sf "$url$base/invoices?limit=20&cursor=$c1" -H "authorization: Bearer $token")"
      c2="$(python3 -c 'import json,sys; print(json.loads(sys.argv[1]).get("next_cursor",""))' "$second")"
      path="$base/invoices?limit=20&cursor=$c2"
    fi
    figures="$(measure "$name" "$path")" || exit 1
    read -r rps p50 p99 <<<"$figures"
    echo "$size|$name|$rps|$p50|$p99" >>"$results"
    echo "  $size: $name: $rps requests/s, p50 $p50, p99 $p99"
  done
  if [[ " $MEASURES " != *" posts "* ]]; then
    stop_server
    continue
  fi
  one="$(load "$POSTS" 1 --seed $((size + 1)) || true)"
  # The WAL's largest size while CLIENTS clients write without a pause.
  (while :; do du -m "$work/data/qalamor.db-wal" 2>/dev/null | cut -f1; sleep 0.2; done) >"$work/wal.txt" &
  sampler=$!
  many="$(load "$POSTS" "$CLIENTS" --seed $((size + 2)) || true)"
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  wal_peak="$(sort -n "$work/wal.txt" | tail -1)"
  echo "  $size: posts by 1 client: $one"
  echo "  $size: posts by $CLIENTS clients: $many"
  echo "$size|posts 1|$(python3 -c 'import json,sys; print(round(json.loads(sys.argv[1])["invoices_per_second"]))' "$one")||" >>"$results"
  echo "$size|posts $CLIENTS|$(python3 -c 'import json,sys; print(round(json.loads(sys.argv[1])["invoices_per_second"]))' "$many")||" >>"$results"
  wal_mb=$( (du -m "$work/data/qalamor.db-wal" 2>/dev/null || echo "0") | cut -f1)
  stop_server
  echo "$size|first start-up s (with migrations)|$ready||" >>"$results"
  echo "$size|database MB|$db_mb||" >>"$results"
  echo "$size|WAL MB at most while posting|${wal_peak:-0}||" >>"$results"
  echo "$size|WAL MB after the posts|$wal_mb||" >>"$results"
done

python3 - "$results" "$CLIENTS" <<'PY'
import sys
rows = [l.rstrip("\n").split("|") for l in open(sys.argv[1]) if l.strip()]
sizes = []
table = {}
for size, name, a, p50, p99 in rows:
    if size not in sizes:
        sizes.append(size)
    table.setdefault(name, {})[size] = (a, p50, p99)
def ms(text):
    if not text or text.startswith("none"):
        return None
    for unit, f in (("ms", 1), ("us", 0.001), ("s", 1000)):
        if text.endswith(unit):
            return float(text[: -len(unit)]) * f
    return float(text)
head = "| measure | " + " | ".join(f"{s}: req/s or value, p50, p99" for s in sizes) + " | growth (p99 or value) |"
print(head)
print("|" + "---|" * (len(sizes) + 2))
for name, by in table.items():
    cells = []
    for s in sizes:
        a, p50, p99 = by.get(s, ("", "", ""))
        cells.append(", ".join(x for x in (a, p50, p99) if x))
    first, last = by.get(sizes[0]), by.get(sizes[-1])
    growth = ""
    if first and last:
        f = ms(first[2]) if first[2] else float(first[0] or 0)
        l = ms(last[2]) if last[2] else float(last[0] or 0)
        if f and l is not None:
            growth = f"{l / f:.2f}x"
    print(f"| {name} | " + " | ".join(cells) + f" | {growth} |")
PY
