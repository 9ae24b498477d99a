#!/usr/bin/env bash
# Builds the libFuzzer targets of the host and of the server (clang-14, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a chosen time: all at once, or one after
# another as ./test does. Prints each target's executions per second; fails when a target
# crashes, with the end of its log and the input that did it.
# Usage: scripts/fuzz.sh [--one-by-one] [SECONDS]   (default $QALAMOR_FUZZ_SECONDS, else 60)
# Corpora grow in build/fuzz/corpus and build/server-fuzz/corpus; the seeds committed in
# apps/*/fuzz/corpus are read too, never written.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${QALAMOR_JOBS:-$(nproc)}"
ONE_BY_ONE=0
if [[ "${1:-}" == --one-by-one ]]; then ONE_BY_ONE=1; shift; fi
SECONDS_EACH="${1:-${QALAMOR_FUZZ_SECONDS:-60}}"

cmake -S "$ROOT/apps/desktop" -B "$ROOT/build/fuzz" -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQALAMOR_FUZZ=ON -DQALAMOR_BUILD_HOST=OFF -DQALAMOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$ROOT/build/fuzz" -j "$JOBS"
cmake -S "$ROOT/apps/server" -B "$ROOT/build/server-fuzz" -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQALAMOR_FUZZ=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$ROOT/build/server-fuzz" -j "$JOBS"

# app:binary for every target
targets=()
for f in "$ROOT"/build/fuzz/fuzz/*_fuzz; do targets+=("desktop:$f"); done
for f in "$ROOT"/build/server-fuzz/fuzz/*_fuzz; do targets+=("server:$f"); done

log_of() { local f="${1#*:}"; echo "$(dirname "$(dirname "$f")")/corpus/$(basename "$f").log"; }

start() {
  local app="${1%%:*}" fuzzer="${1#*:}"
  local name out corpus seeds
  name="$(basename "$fuzzer")"
  out="$(dirname "$(dirname "$fuzzer")")"
  corpus="$out/corpus/$name"
  seeds="$ROOT/apps/$app/fuzz/corpus/$name"
  mkdir -p "$corpus" "$out/artifacts"
  local dirs=("$corpus")
  [[ -d "$seeds" ]] && dirs+=("$seeds")
  "$fuzzer" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name-" "${dirs[@]}" 2>"$(log_of "$1")"
}

stat() { grep -o "stat::$1: *[0-9]*" "$2" | grep -o '[0-9]*$' || echo "?"; }

failed=()
if ((ONE_BY_ONE)); then
  for t in "${targets[@]}"; do start "$t" || failed+=("$t"); done
else
  pids=()
  for t in "${targets[@]}"; do start "$t" & pids+=($!); done
  for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed+=("${targets[$i]}"); done
fi

printf '%-22s %10s %12s\n' target exec/s executions
for t in "${targets[@]}"; do
  log="$(log_of "$t")"
  printf '%-22s %10s %12s\n' "$(basename "${t#*:}")" "$(stat average_exec_per_sec "$log")" \
    "$(stat number_of_executed_units "$log")"
done
echo "(${SECONDS_EACH}s each, $( ((ONE_BY_ONE)) && echo "one after another" || echo "${#targets[@]} at once") on $(nproc) cores)"

for t in "${failed[@]}"; do
  tail -40 "$(log_of "$t")"
  echo "fuzz target $(basename "${t#*:}") failed; its input is in $(dirname "$(dirname "${t#*:}")")/artifacts" >&2
done
((${#failed[@]} == 0))
