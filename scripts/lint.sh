#!/usr/bin/env bash
# The linters and format checks of the whole tree; exits non-zero when any tool finds something.
#   scripts/lint.sh                      every tool, check only
#   scripts/lint.sh eslint clang-tidy    only the tools named (eslint, prettier, clang-format, clang-tidy)
#   scripts/lint.sh --fix [tool...]      writes Prettier's and clang-format's layout and ESLint's
#                                        safe fixes, then checks what is left; clang-tidy only reports
# clang-tidy reads the compile commands of the regular builds, so it needs scripts/build.sh first.
# QALAMOR_JOBS sets how many files are checked at once (default: all cores).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${QALAMOR_JOBS:-$(nproc)}"
WEB="$ROOT/apps/web"

# One batch of clang-tidy, run in parallel by run_clang_tidy below.
if [[ "${1:-}" == --tidy-batch ]]; then
  out="$2" i="$3"
  tidy=(clang-tidy -p "$out" --quiet --use-color=false --extra-arg=-Wno-unknown-warning-option)
  "${tidy[@]}" "$(cat "$out/batches/$i.tu")" >"$out/logs/$i.log" 2>&1 || true
  if (($(wc -l <"$out/batches/$i.sources") > 1)) && grep -q 'clang-diagnostic-error' "$out/logs/$i.log"; then
    mv "$out/logs/$i.log" "$out/logs/$i.batch-failed"
    k=0
    while read -r source; do
      "${tidy[@]}" "$source" >"$out/logs/$i.$((k++)).log" 2>&1 || true
    done <"$out/batches/$i.sources"
  fi
  exit 0
fi

fix=0
tools=()
for arg in "$@"; do
  case "$arg" in
    --fix) fix=1 ;;
    eslint | prettier | clang-format | clang-tidy) tools+=("$arg") ;;
    -h | --help) sed -n '2,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "lint: unknown argument '$arg' (see --help)" >&2; exit 2 ;;
  esac
done
((${#tools[@]})) || tools=(eslint prettier clang-format clang-tidy)

# The project's own C++ sources, tracked or new (build dirs and ignored files never).
cpp_sources() {
  git -C "$ROOT" ls-files --cached --others --exclude-standard -- \
    'apps/desktop/*.cpp' 'apps/desktop/*.hpp' 'apps/server/*.cpp' 'apps/server/*.hpp' |
    while read -r f; do [[ -f "$ROOT/$f" ]] && echo "$f"; done
}

run_eslint() {
  local args=(--max-warnings 0)
  ((fix)) && args+=(--fix)
  (cd "$WEB" && npx --no-install eslint "${args[@]}" .)
}

run_prettier() {
  if ((fix)); then (cd "$WEB" && npx --no-install prettier --write --log-level warn .); fi
  (cd "$WEB" && npx --no-install prettier --check --log-level warn .)
}

run_clang_format() {
  cd "$ROOT"
  if ((fix)); then cpp_sources | xargs -r -P "$JOBS" -n 16 clang-format -i --style=file; fi
  # A file whose formatted text differs from what is on disk is a finding.
  local differ
  differ="$(cpp_sources | xargs -r -P "$JOBS" -I{} sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' _ {} | sort)"
  [[ -z "$differ" ]] && return 0
  echo "$differ" | sed 's/^/  not formatted: /'
  echo "  $(echo "$differ" | wc -l) files; scripts/lint.sh --fix clang-format writes them"
  return 1
}

# clang-tidy's cost is mostly the headers every source parses again (JSON, GTK, gtest) and the
# checks walking them, so it reads sources in batches that include several at once: the
# server's own unity batches as CMake wrote them, and for the rest the sources sharing one
# compile command, split in as many batches as there are jobs. A batch that does not compile
# as one (two file-local names alike) is read again source by source.
# clang cannot read GCC's precompiled header: the header it was made from is included as text
# from a copy with no .gch beside it.
tidy_batches() {
  python3 - "$ROOT" "$JOBS" "$@" <<'EOF'
import collections, hashlib, json, math, os, re, shlex, shutil, sys
root, jobs, out_dir, dbs = sys.argv[1], int(sys.argv[2]), os.path.abspath(sys.argv[3]), sys.argv[4:]
# QALAMOR_TIDY_SCOPE=src reads only the programs' own sources, not their tests (./test on few cores).
scope = r'/apps/(desktop|server)/src/' if os.environ.get('QALAMOR_TIDY_SCOPE') == 'src' else r'/apps/(desktop|server)/'
own = re.compile(re.escape(root) + scope)
batch_dir = os.path.join(out_dir, 'batches')
shutil.rmtree(batch_dir, ignore_errors=True)
os.makedirs(os.path.join(batch_dir, 'pch'))

def clean(e, src):
    args = e['arguments'] if 'arguments' in e else shlex.split(e['command'])
    cmd, i = [], 0
    while i < len(args):
        a = args[i]
        if a == '-o':
            i += 1
        elif a == '-include' and i + 1 < len(args) and args[i + 1].endswith('/cmake_pch.hxx'):
            copy = os.path.join(batch_dir, 'pch', hashlib.sha1(args[i + 1].encode()).hexdigest()[:12] + '.hxx')
            shutil.copyfile(args[i + 1], copy)
            cmd += ['-include', copy]
            i += 1
        elif os.path.normpath(os.path.join(e['directory'], a)) == src:
            cmd.append(None)
        elif a != '-Winvalid-pch':
            cmd.append(a)
        i += 1
    return cmd

db, batches = [], []  # batches: (translation unit, its sources)
def entry(directory, cmd, tu):
    db.append({'directory': directory, 'file': tu, 'arguments': [tu if a is None else a for a in cmd]})

def target_of(e):
    # CMake writes each object under CMakeFiles/<target>.dir/: sources of two targets (two
    # executables, each with its main) never share a batch.
    args = e['arguments'] if 'arguments' in e else shlex.split(e['command'])
    out = args[args.index('-o') + 1] if '-o' in args else ''
    return out.split('.dir/')[0]

groups = collections.defaultdict(list)
for path in dbs:
    entries = json.load(open(path))
    unity = any('/Unity/unity_' in e['file'] for e in entries)
    for e in entries:
        src = os.path.normpath(os.path.join(e['directory'], e['file']))
        cmd = clean(e, src)
        if unity and '/Unity/unity_' not in src:
            # Left out of the unity batches on purpose: read on its own.
            if own.match(src):
                entry(e['directory'], cmd, src)
                batches.append((src, [src]))
        elif '/Unity/unity_' in src:
            included = [os.path.normpath(f) for f in re.findall(r'#include "([^"]+)"', open(src).read())]
            included = [f for f in included if own.match(f)]
            if included:
                entry(e['directory'], cmd, src)
                batches.append((src, included))
                for f in included:
                    entry(e['directory'], cmd, f)
        elif own.match(src):
            groups[(e['directory'], target_of(e), json.dumps(cmd))].append(src)

total = sum(len(files) for files in groups.values())
per_batch = max(4, math.ceil(total / max(jobs, 1)))
for n, ((directory, _, cmd_text), files) in enumerate(sorted(groups.items())):
    cmd = json.loads(cmd_text)
    files.sort()
    for f in files:
        entry(directory, cmd, f)
    parts = math.ceil(len(files) / per_batch)
    for k in range(parts):
        part = files[k::parts]
        if len(part) == 1:
            batches.append((part[0], part))
            continue
        tu = os.path.join(batch_dir, f'batch_{n}_{k}.cpp')
        with open(tu, 'w') as f:
            f.write(''.join(f'#include "{s}"\n' for s in part))
        entry(directory, cmd, tu)
        batches.append((tu, part))

json.dump(db, open(os.path.join(out_dir, 'compile_commands.json'), 'w'), indent=1)
# Largest first, so the last job to finish is a short one. Batch i: batches/i.tu, batches/i.sources.
batches.sort(key=lambda b: -len(b[1]))
for i, (tu, files) in enumerate(batches):
    open(os.path.join(batch_dir, f'{i}.tu'), 'w').write(tu + '\n')
    open(os.path.join(batch_dir, f'{i}.sources'), 'w').write(''.join(f + '\n' for f in files))
print(sum(len(files) for tu, files in batches), len(batches))
EOF
}

run_clang_tidy() {
  cd "$ROOT"
  local dbs=() d
  for d in build/desktop build/server; do
    if [[ ! -f "$d/compile_commands.json" ]]; then
      echo "  no $d/compile_commands.json: run scripts/build.sh first" >&2
      return 1
    fi
    dbs+=("$d/compile_commands.json")
  done
  local out=build/tidy
  rm -rf "$out/logs"
  mkdir -p "$out/logs"
  local counts
  counts="$(tidy_batches "$out" "${dbs[@]}")"
  echo "  ${counts% *} sources in ${counts#* } batches, $JOBS at once"
  # One log per batch; a batch that did not compile as one is read again source by source.
  local n="${counts#* }" i
  for ((i = 0; i < n; i++)); do echo "$i"; done | xargs -r -P "$JOBS" -I{} "$ROOT/scripts/lint.sh" --tidy-batch "$out" {}
  # A finding in a shared header is printed by every batch that includes it: count it once.
  local found
  found="$(cat "$out"/logs/*.log 2>/dev/null | grep -E "^$ROOT/apps/(desktop|server)/[^:]+:[0-9]+:[0-9]+: (warning|error): |\[clang-diagnostic-error\]" | sort -u || true)"
  [[ -z "$found" ]] && return 0
  echo "$found" | sed "s|^$ROOT/|  |; s/,-warnings-as-errors\]/]/"
  echo "  $(echo "$found" | wc -l) findings (each batch's output in $out/logs/)"
  return 1
}

failed=()
for tool in "${tools[@]}"; do
  echo "-- $tool"
  start=$SECONDS
  if "run_${tool//-/_}"; then
    echo "-- $tool: clean ($((SECONDS - start)) s)"
  else
    echo "-- $tool: findings ($((SECONDS - start)) s)"
    failed+=("$tool")
  fi
done
if ((${#failed[@]})); then
  echo "lint: findings from ${failed[*]}" >&2
  exit 1
fi
