#!/usr/bin/env bash
# Installs what the build and the tests need and is quick when everything is there:
# Debian packages through apt-get, the UI's npm packages through `npm ci` with the lock file.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  # build
  g++ cmake make pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest
  clang-14 libclang-rt-14-dev
  # lint: the C++ formatter and clang-tidy (scripts/lint.sh)
  clang-format clang-tidy
  libssl-dev libsecret-1-dev libcups2-dev libcurl4-openssl-dev
  # signed updates: the release tool, and the tests' keys and signatures
  minisign
  # device services in tests: a private cupsd, an unlocked keyring in a D-Bus session, PDF checks
  cups cups-client cups-bsd cups-filters gnome-keyring dbus dbus-x11 poppler-utils
  # functional tests: a private display, window queries
  xvfb xauth xdotool x11-apps python3 curl
  # the UI's browser tests
  chromium
  # readers of the documents we write: QR codes
  zbar-tools
  # back end: HTTP server, storage, load benchmark
  libcpp-httplib-dev libsqlite3-dev wrk
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=()
  if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null || [[ $(node -p 'process.versions.node.split(".")[0]') -lt 20 ]]; then
  echo "setup: Node.js 20 or newer is needed (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
WEB="$ROOT/apps/web"
stamp="$WEB/node_modules/.qalamor-lock.sha256"
want="$(sha256sum "$WEB/package-lock.json" | cut -d' ' -f1)"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
  echo "setup: npm ci in apps/web"
  (cd "$WEB" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$want" >"$stamp"
fi
