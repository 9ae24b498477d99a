# Sourced by the server benchmarks: starts qalamor-server ($BIN) with the demo data on a
# free loopback port, signs in as the demo owner and sets `url`, `key`, `token` and
# `company`. Needs `work` (a temporary directory the caller removes), `SETTINGS` and `NAME`
# (for messages).
#   start_demo_server [DATA_DIR [PASSWORD [server options...]]]
# (default: a fresh $work/data and a new password); stop_demo_server stops it.
server_pid=""
stop_demo_server() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  server_pid=""
}

start_demo_server() {
  local data="${1:-$work/data}" password="${2:-bench pass $RANDOM 1}"
  shift $(($# < 2 ? $# : 2))
  QALAMOR_DEMO_PASSWORD="$password" QALAMOR_SETTINGS="$SETTINGS" \
    "$BIN" --listen 127.0.0.1:0 --data "$data" --demo "$@" >"$work/server.log" 2>&1 &
  server_pid=$!
  url=""
  # A large seeded company may migrate for a while before it listens.
  for _ in $(seq 1 6000); do
    url="$(grep -o 'listening on http://127.0.0.1:[0-9]*' "$work/server.log" | sed 's/listening on //' || true)"
    [[ -n "$url" ]] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
    sleep 0.05
  done
  [[ -n "$url" ]] || { echo "$NAME: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }

  key="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["identity_publishable_key"])' "$SETTINGS")"
  local body
  body="$(python3 -c 'import json,sys; print(json.dumps({"email": "owner@alnoor.example", "password": sys.argv[1]}))' "$password")"
  token="$(curl -sf -X POST "$url/auth/v1/token?grant_type=password" -H "apikey: $key" \
    -H 'content-type: application/json' -d "$body" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])')"
  company="$(curl -sf "$url/v1/me" -H "authorization: Bearer $token" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["companies"][0]["id"])')"
}
