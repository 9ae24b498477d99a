#!/usr/bin/env bash
# Builds the UI (for the host), the desktop host and the reference server.
# Usage: scripts/build.sh [build-type]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TYPE="${1:-RelWithDebInfo}"
JOBS="${QALAMOR_JOBS:-$(nproc)}"

(cd "$ROOT/apps/web" && npm run --silent build)
# The desktop tests' pages (apps/web/host-fixtures), embedded by a fixture host of the desktop tree.
(cd "$ROOT/apps/web" && npx --no-install vite build --config host-fixtures/vite.config.ts)

cmake -S "$ROOT/apps/desktop" -B "$ROOT/build/desktop" -DCMAKE_BUILD_TYPE="$TYPE" >/dev/null
cmake --build "$ROOT/build/desktop" -j "$JOBS"

cmake -S "$ROOT/apps/server" -B "$ROOT/build/server" -DCMAKE_BUILD_TYPE="$TYPE" -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$ROOT/build/server" -j "$JOBS"
