#!/usr/bin/env bash
# Measures qorvex against its peers in one run and prints one table: the
# example project against the build without windows (time and peak memory);
# one pass over a large generated project against rg -n, grep -n and cat of
# the same modules, pinned to one core against rg -n -j1, its peak memory and
# its listing against that of one thread; the same project with long module names (a second
# pass) against the one-pass run; 100,000 modules of 10 lines against rg; 64
# copies of it in 64 directories, -j 1 --threads=1 against -j with one job per core and
# against cat of them as many at once; one module that is a single long line;
# a project line of 100,000 ".\" against one of 400,000, and a directory of
# 750 projects against one of 3,000.
# Times are medians of repeated runs with a warm cache (hyperfine); every
# figure is compared as a ratio within this one run.
#
#   bench/run_bench.sh [--small] [--modules N] [--lines M] [--runs R] [--long-mib S]
#                      [--small-modules K] [--peer BINARY] [QORVEX_BINARY]
#
# QORVEX_BINARY defaults to build/release/qorvex (its windows module beside it
# is copied along), the peer to build/nogui/qorvex (-DQORVEX_GUI=OFF). The
# script builds nothing: `tools/setup.sh bench` installs ripgrep, hyperfine and
# GNU time and builds both. A row whose tool or binary is missing is skipped
# with a note. The same settings come from the environment: BENCH_SMALL=1,
# BENCH_MODULES, BENCH_LINES, BENCH_RUNS, BENCH_LONG_MIB, BENCH_SMALL_MODULES.
# --small is 10 modules of 3,000 lines, 1,000 small modules, a 16 MiB line,
# 25,000 ".\" and 200 projects, for a quick check of the script.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")

modules=${BENCH_MODULES:-200}
lines=${BENCH_LINES:-30000}
runs=${BENCH_RUNS:-${BENCH_REPEATS:-10}}
long_mib=${BENCH_LONG_MIB:-512}
small_modules=${BENCH_SMALL_MODULES:-100000}
small=${BENCH_SMALL:-0}
if ((small)); then
  modules=${BENCH_MODULES:-10} lines=${BENCH_LINES:-3000} long_mib=${BENCH_LONG_MIB:-16}
  small_modules=${BENCH_SMALL_MODULES:-1000}
fi
binary=$root/build/release/qorvex
peer=$root/build/nogui/qorvex

usage() {
  sed -n '2,21s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
  exit 2
}

while (($#)); do
  case $1 in
    --small) small=1 modules=10 lines=3000 long_mib=16 small_modules=1000 ;;
    --modules) modules=${2:?--modules needs a number}; shift ;;
    --lines) lines=${2:?--lines needs a number}; shift ;;
    --runs | --repeats) runs=${2:?--runs needs a number}; shift ;;
    --long-mib) long_mib=${2:?--long-mib needs a number}; shift ;;
    --small-modules) small_modules=${2:?--small-modules needs a number}; shift ;;
    --peer) peer=${2:?--peer needs a binary}; shift ;;
    -h | --help) usage ;;
    -*) echo "run_bench.sh: unknown option $1" >&2; usage ;;
    *) binary=$1 ;;
  esac
  shift
done
for n in "$modules" "$lines" "$runs" "$long_mib" "$small_modules"; do
  [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "run_bench.sh: not a positive number: $n" >&2; exit 2; }
done
if [[ ! -x $binary ]]; then
  echo "run_bench.sh: no qorvex binary at $binary; build it with tools/setup.sh bench" >&2
  exit 2
fi
command -v hyperfine >/dev/null || {
  echo "run_bench.sh: hyperfine is missing; tools/setup.sh bench installs it" >&2
  exit 2
}

# qorvex's status lines in UTF-8, read below to count the passes.
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/qorvex-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A signal would otherwise end bash without running the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM

# qorvex reads its settings from its own directory: SETTEI=0 keeps the
# settings dialog away, AUTO_OPEN=0 keeps it from starting a viewer.
install_copy() {  # binary, directory
  mkdir -p "$2"
  cp "$1" "$2/qorvex"
  [[ -f $(dirname "$1")/qorvex-qt.so ]] && cp "$(dirname "$1")/qorvex-qt.so" "$2/"
  printf '[QORVEX]\r\nEXTENSIONS=TXT\r\nAUTO_OPEN=0\r\nSTRING=0\r\nSETTEI=0\r\n' >"$2/QORVEX.INI"
}
install_copy "$binary" "$work/bin"
qorvex=$work/bin/qorvex
has_peer=0
if [[ -x $peer ]]; then
  install_copy "$peer" "$work/peer"
  has_peer=1
fi

# The median in seconds of each command given, over `runs` runs each. The
# commands take turns in five rounds, each after a warm-up, so that a change
# in the machine's load falls on all of them alike.
medians() {  # runs, then hyperfine options (--output=...) and the commands
  local n=$1 round
  shift
  for round in 1 2 3 4 5; do
    hyperfine -N --style none --warmup 2 --runs $(((n + 4) / 5)) \
      --export-json "$work/h$round.json" "$@" >/dev/null 2>"$work/hyperfine.err" ||
      { cat "$work/hyperfine.err" >&2; exit 1; }
  done
  python3 -c '
import json, statistics, sys
rounds = [json.load(open(f))["results"] for f in sys.argv[1:]]
for k in range(len(rounds[0])):
    print("%.6f" % statistics.median(t for r in rounds for t in r[k]["times"]))' "$work"/h[1-5].json
}

# Peak resident memory in KiB of one run of the command given.
peak_kib() {
  if /usr/bin/time -f '%M' -o "$work/rss" true 2>/dev/null; then
    /usr/bin/time -f '%M' -o "$work/rss" "$@" </dev/null >/dev/null 2>"$work/peak.err" ||
      { echo "run_bench.sh: $* failed: $(tail -n 3 "$work/peak.err")" >&2; exit 1; }
    tail -n 1 "$work/rss"
  else
    python3 -c '
import resource, subprocess, sys
with open("/dev/null", "rb") as i, open("/dev/null", "wb") as o:
    subprocess.run(sys.argv[1:], stdin=i, stdout=o, stderr=o, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  fi
}

# Runs qorvex once where it stands and stops the benchmark if it fails;
# its messages stay in $work/qorvex.err.
check_run() {
  local status=0
  "$@" --ui=console </dev/null >/dev/null 2>"$work/qorvex.err" || status=$?
  if ((status != 0)); then
    echo "run_bench.sh: $* ended with status $status:" >&2
    tail -n 20 "$work/qorvex.err" >&2
    exit 1
  fi
}

rows=()  # work | qorvex | peer | ratio | goal | verdict
row() { rows+=("$(printf '| %s | %s | %s | %s | %s | %s |' "$@")"); }
verdict() { awk -v ok="$1" 'BEGIN { print (ok ? "met" : "**missed**") }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
sec() { awk -v s="$1" 'BEGIN { printf "%.3f s", s }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
thousands() { python3 -c 'import sys; print(f"{int(sys.argv[1]):,}")' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# 1. The example project: a console run against the build without windows.
cp -r "$root/examples/." "$work/example/"
cd "$work/example/orders"
check_run "$qorvex" --yes
echo "timing the example project ..." >&2
if ((has_peer)); then
  mapfile -t t < <(medians $((runs * 10)) "$qorvex --ui=console --yes" \
    "$work/peer/qorvex --ui=console --yes")
  own_kib=$(peak_kib "$qorvex" --ui=console --yes)
  peer_kib=$(peak_kib "$work/peer/qorvex" --ui=console --yes)
  r=$(ratio "${t[0]}" "${t[1]}")
  row "the example project, \`--ui=console --yes\`" "$(ms "${t[0]}"), $(mib "$own_kib")" \
    "the build without windows: $(ms "${t[1]}"), $(mib "$peer_kib")" "$r" "≤ 1.2, peak ≤ 6 MiB" \
    "$(verdict "$(awk -v r="$r" -v k="$own_kib" 'BEGIN { print r <= 1.2 && k <= 6 * 1024 }')")"
else
  row "the example project" "" "" "" "≤ 1.2, peak ≤ 6 MiB" \
    "skipped: no build without windows at $peer (tools/setup.sh bench)"
fi

# 2. One pass over a large project, against rg, grep and cat of its modules.
proj=$work/project
echo "generating $modules modules of $lines lines ..." >&2
mapfile -t files < <(python3 "$here/generate_project.py" "$proj" --modules "$modules" --lines "$lines")
((${#files[@]} == modules)) || { echo "run_bench.sh: generator gave ${#files[@]} modules" >&2; exit 1; }
cd "$proj"
bytes=$(cat "${files[@]}" | wc -c)
size=$(python3 -c 'import sys; m, l, b = map(int, sys.argv[1:])
print(f"{m:,} modules × {l:,} lines ({b / 1e6:.1f} MB)")' "$modules" "$lines" "$bytes")
check_run "$qorvex"
one_pass_passes=$(grep -c $'\xe5\xae\x9f\xe8\xa1\x8c\xef\xbc\x92' "$work/qorvex.err" || true)
echo "timing one pass ..." >&2
# grep and rg write their lines to a file as qorvex does (GNU grep stops at
# the first match when its output is /dev/null); the C locale keeps grep
# from judging CP932 text binary. Each peer is timed together with qorvex.
mapfile -t t < <(medians "$runs" "$qorvex --ui=console" "cat ${files[*]}")
r=$(ratio "${t[0]}" "${t[1]}")
cat_row=("the same, one pass" "" "\`cat\` of the modules $(sec "${t[1]}")" "$r" "≤ 1.6"
  "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 1.6 }')")")
# qorvex reads the modules on a thread a core by default, rg searches on all
# of them: both as they come; then both pinned to one core.
peers=("env LC_ALL=C grep -n ^Sub\  ${files[*]}")
command -v rg >/dev/null && peers+=("rg -n --no-config ^Sub\  ${files[*]}")
mapfile -t t < <(medians "$runs" --output="$work/peer.out" "$qorvex --ui=console" "${peers[@]}")
if command -v rg >/dev/null; then
  r=$(ratio "${t[0]}" "${t[2]}")
  row "$size, one pass, $(nproc) cores" "$(sec "${t[0]}")" "\`rg -n '^Sub '\` $(sec "${t[2]}")" "$r" \
    "≤ 0.8" "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 0.8 }')")"
else
  row "$size, one pass" "$(sec "${t[0]}")" "\`rg -n '^Sub '\`" "" "≤ 0.8" \
    "skipped: ripgrep is not installed (tools/setup.sh bench)"
fi
row "the same, one pass" "" "\`grep -n '^Sub '\` $(sec "${t[1]}")" "$(ratio "${t[0]}" "${t[1]}")" "" ""
row "${cat_row[@]}"
if command -v rg >/dev/null && command -v taskset >/dev/null; then
  echo "timing one pass on one core ..." >&2
  mapfile -t t < <(medians "$runs" --output="$work/peer.out" "taskset -c 0 $qorvex --ui=console" \
    "taskset -c 0 rg -n -j1 --no-config ^Sub\  ${files[*]}")
  r=$(ratio "${t[0]}" "${t[1]}")
  row "the same, one pass, both pinned to one core (\`taskset -c 0\`)" "$(sec "${t[0]}")" \
    "\`rg -n -j1 '^Sub '\` $(sec "${t[1]}")" "$r" "≤ 0.6" \
    "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 0.6 }')")"
else
  row "the same, pinned to one core" "" "\`rg -n -j1 '^Sub '\`" "" "≤ 0.6" \
    "skipped: ripgrep or taskset is missing"
fi
# Peak memory of the run on every core, and its listing against the one of
# a single thread, byte for byte.
kib=$(peak_kib "$qorvex" --ui=console)
row "the same, one pass, peak memory" "$(mib "$kib")" "" "" "≤ 64 MiB" \
  "$(verdict "$(awk -v k="$kib" 'BEGIN { print k <= 64 * 1024 }')")"
all_cores_sum=$(md5sum <BENCH.TXT | cut -c1-32)
check_run "$qorvex" --threads=1
one_thread_sum=$(md5sum <BENCH.TXT | cut -c1-32)
row "the same, listing of every core against one thread" "md5 $all_cores_sum" \
  "\`--threads=1\`: md5 $one_thread_sum" "" "the same" \
  "$(verdict "$([[ $all_cores_sum == "$one_thread_sum" ]] && echo 1 || echo 0)")"
LC_ALL=C grep -n '^Sub ' "${files[@]}" >"$work/grep.out" || true

# Every kind of procedure against the default rule, over the same modules:
# the block-wide first-letter search keeps the whole rule to its candidates.
echo "timing --procedures=all ..." >&2
mapfile -t t < <(medians "$runs" "$qorvex --ui=console" "$qorvex --ui=console --procedures=all")
r=$(ratio "${t[1]}" "${t[0]}")
row "the same, \`--procedures=all\`" "$(sec "${t[1]}")" "the default rule $(sec "${t[0]}")" "$r" \
  "≤ 1.5" "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 1.5 }')")"
check_run "$qorvex"

# Selected lines of the listing (all but headers, totals and separators)
# against grep's matches, so that a listing that misses lines shows.
selected=$(python3 -c '
lines = open("BENCH.TXT", "rb").read().split(b"\r\n")[:-1]
print(sum(1 for l in lines if l != b"\r" and not l.startswith((b"\x81\x79", b"["))))')
hits=$(wc -l <"$work/grep.out")

# 3. The same modules, all but the first under long names: the column grows
# after the first module's selected lines, so the listing is written a second
# time.
mkdir "$work/long"
long_names=("${files[0]}")
for f in "${files[@]:1}"; do long_names+=("CUSTOMER_ORDERS_$f"); done
for k in "${!files[@]}"; do ln "$proj/${files[$k]}" "$work/long/${long_names[$k]}"; done
printf '%s\r\n' "${long_names[@]}" >"$work/long/LONG.MAK"
cd "$work/long"
check_run "$qorvex"
long_passes=$(grep -c $'\xe5\xae\x9f\xe8\xa1\x8c\xef\xbc\x92' "$work/qorvex.err" || true)
echo "timing the second pass ..." >&2
mapfile -t t < <(medians "$runs" "env -C $proj $qorvex --ui=console" \
  "env -C $work/long $qorvex --ui=console")
r=$(ratio "${t[1]}" "${t[0]}")
row "the same with long module names (second pass)" "$(sec "${t[1]}")" \
  "the one-pass run $(sec "${t[0]}")" "$r" "≤ 1.25" \
  "$(verdict "$(awk -v r="$r" -v p="$long_passes" 'BEGIN { print (r <= 1.25 && p > 0) }')")"

# 4. Many small modules: what each module costs besides its bytes (opening,
# reading, closing, looking at the listing), against rg given the same files.
# The file names make an argument list longer than the system's default
# limit, which a larger stack raises.
echo "generating $small_modules modules of 10 lines ..." >&2
mapfile -t small_files < <(python3 "$here/generate_project.py" "$work/small" \
  --modules "$small_modules" --lines 10)
printf '%s\n' "${small_files[@]}" >"$work/small.list"
cat >"$work/rg_small.sh" <<'EOF2'
ulimit -s 65536
mapfile -t files <"$1"
exec rg -n -j1 --no-config '^Sub ' "${files[@]}"
EOF2
cd "$work/small"
check_run "$qorvex"
if command -v rg >/dev/null; then
  echo "timing $small_modules small modules ..." >&2
  mapfile -t t < <(medians "$runs" --output="$work/peer.out" "$qorvex --ui=console" \
    "bash $work/rg_small.sh $work/small.list")
  r=$(ratio "${t[0]}" "${t[1]}")
  row "$(thousands "$small_modules") modules × 10 lines" "$(sec "${t[0]}")" \
    "\`rg -n -j1 '^Sub '\` $(sec "${t[1]}")" "$r" "≤ 1.0" \
    "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 1.0 }')")"
else
  row "$(thousands "$small_modules") modules × 10 lines" "" "\`rg -n -j1 '^Sub '\`" "" "≤ 1.0" \
    "skipped: ripgrep is not installed (tools/setup.sh bench)"
fi
cd "$work"
rm -r "$work/small"

# 5. The same project in 64 directories (its modules linked, not copied), all
# of them at once with -r: one directory after the other on one thread (-j 1
# --threads=1, for -j 1 alone reads each project on every core) against one
# per core (-j N), both answering with --yes. Three runs each after a warm-up:
# a -j 1 run reads the project 64 times over.
cores=$(nproc)
mkdir "$work/many"
for k in $(seq -w 1 64); do
  mkdir "$work/many/p$k"
  for f in BENCH.MAK "${files[@]}"; do ln "$proj/$f" "$work/many/p$k/$f"; done
done
cd "$work/many"
check_run "$qorvex" --yes -r -j "$cores"
[[ $(ls p*/BENCH.TXT | wc -l) -eq 64 ]] || { echo "run_bench.sh: -r -j wrote no 64 listings" >&2; exit 1; }
echo "timing 64 directories, -j 1 --threads=1 and -j $cores ..." >&2
hyperfine -N --style none --warmup 1 --runs 3 --export-json "$work/many.json" \
  "$qorvex --ui=console --yes --quiet -r -j 1 --threads=1" "$qorvex --ui=console --yes --quiet -r -j $cores" \
  >/dev/null 2>"$work/hyperfine.err" || { cat "$work/hyperfine.err" >&2; exit 1; }
mapfile -t t < <(python3 -c '
import json, statistics, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print("%.6f" % statistics.median(r["times"]))' "$work/many.json")
r=$(ratio "${t[0]}" "${t[1]}")
row "64 copies of it in 64 directories, \`-r --yes\`, $cores cores" "\`-j $cores\` $(sec "${t[1]}")" \
  "\`-j 1 --threads=1\` $(sec "${t[0]}")" "$r" "≥ $(awk -v c="$cores" 'BEGIN { print c / 2 }') (half the cores)" \
  "$(verdict "$(awk -v r="$r" -v c="$cores" 'BEGIN { print (r >= c / 2) }')")"
# Against cat of the same modules, a directory's modules to one cat and as
# many cats at once as jobs: the floor of reading them side by side.
for k in $(seq -w 1 64); do printf "p$k/%s\n" "${files[@]}"; done >"$work/many.list"
echo "timing 64 directories, -j $cores against cat ..." >&2
mapfile -t t < <(medians "$runs" "$qorvex --ui=console --yes --quiet -r -j $cores" \
  "xargs -a $work/many.list -P $cores -n ${#files[@]} cat")
r=$(ratio "${t[0]}" "${t[1]}")
row "the same" "\`-j $cores\` $(sec "${t[0]}")" \
  "\`cat\` of each directory's modules, $cores at a time (\`xargs -P $cores\`) $(sec "${t[1]}")" \
  "$r" "≤ 1.25" "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 1.25 }')")"
rm -r "$work/many"

# 6. One module that is a single line without a line end.
mkdir "$work/line"
cd "$work/line"
echo "writing a module of one $long_mib MiB line ..." >&2
head -c $((long_mib * 1024 * 1024)) /dev/zero | tr '\0' x >BIG.BAS
printf 'BIG.BAS\r\n' >ONE.MAK
kib=$(peak_kib "$qorvex" --ui=console)
finished=$(grep -c '^\[total\]       1' ONE.TXT || true)
row "one $long_mib MiB module without a line end" "$(mib "$kib") peak, $( ((finished)) &&
  echo finished || echo "NOT finished")" "" "" "peak < 16 MiB, run finished" \
  "$(verdict "$(awk -v k="$kib" -v f="$finished" 'BEGIN { print k < 16 * 1024 && f == 1 }')")"
rm BIG.BAS

# 6. The two corners that grew with the square of the work: a project line of
# many ".\" before its module's name (the path was built again for each of
# them), and a directory of many projects (it was read again for each
# listing). Four times the work may take about five times the time at most.
corner_row() {  # what, the smaller and the larger work, their directories
  local what=$1 less=$2 more=$3 r
  mapfile -t t < <(medians "$runs" "env -C $4 $qorvex --ui=console --yes --quiet" \
    "env -C $5 $qorvex --ui=console --yes --quiet")
  r=$(ratio "${t[1]}" "${t[0]}")
  row "$what: $more" "$(sec "${t[1]}")" "$less: $(sec "${t[0]}")" "$r" "≤ 5 (four times the work)" \
    "$(verdict "$(awk -v r="$r" 'BEGIN { print r <= 5 }')")"
}
components=100000 projects=750
((small)) && components=25000 projects=200
echo "timing the corners: $components and $((components * 4)) components, $projects and $((projects * 4)) projects ..." >&2
for k in 1 4; do
  mkdir -p "$work/dots$k" "$work/many$k"
  printf 'Sub Main ()\r\n' >"$work/dots$k/A.BAS"
  python3 -c 'import sys; sys.stdout.write(".\\" * int(sys.argv[1]) + "A.BAS\r\n")' \
    $((components * k)) >"$work/dots$k/DOTS.MAK"
  printf 'Sub Main ()\r\n' >"$work/many$k/A.BAS"
  for ((i = 1; i <= projects * k; i++)); do printf 'A.BAS\r\n' >"$work/many$k/P$i.MAK"; done
  check_run env -C "$work/dots$k" "$qorvex" --yes
  check_run env -C "$work/many$k" "$qorvex" --yes
done
corner_row "a project line of \`.\\\` components before its module" "$components" "$((components * 4))" \
  "$work/dots1" "$work/dots4"
corner_row "a directory of projects" "$projects" "$((projects * 4))" "$work/many1" "$work/many4"
rm -r "$work"/dots[14] "$work"/many[14]

echo "qorvex benchmark: medians of $runs runs (10 times as many for the example), warm cache"
echo
echo "| work | qorvex | peer | ratio | goal | |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "The listing of the one-pass run holds $selected selected lines; grep -n found $hits$( ((selected == hits)) ||
  echo ' (they differ)')."
((one_pass_passes == 0)) || echo "The one-pass project needed a second pass: its times include it."
