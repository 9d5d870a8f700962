#!/usr/bin/env bash
# Times qorvex on a large generated project against grep -n and cat of the same
# module files, and measures qorvex's peak memory.
#
#   bench/run_bench.sh [--small] [--modules N] [--lines M] [--repeats R] [QORVEX_BINARY]
#
# QORVEX_BINARY defaults to build/release/qorvex; the script builds nothing.
# The same settings come from the environment: BENCH_SMALL=1, BENCH_MODULES,
# BENCH_LINES, BENCH_REPEATS. --small is 10 modules of 3,000 lines, for a quick
# check that the script itself works.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")

modules=${BENCH_MODULES:-200}
lines=${BENCH_LINES:-30000}
repeats=${BENCH_REPEATS:-5}
if [[ ${BENCH_SMALL:-0} == 1 ]]; then
  modules=${BENCH_MODULES:-10}
  lines=${BENCH_LINES:-3000}
fi
binary=$root/build/release/qorvex

usage() {
  sed -n '2,10s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
  exit 2
}

while (($#)); do
  case $1 in
    --small) modules=10 lines=3000 ;;
    --modules) modules=${2:?--modules needs a number}; shift ;;
    --lines) lines=${2:?--lines needs a number}; shift ;;
    --repeats) repeats=${2:?--repeats needs a number}; shift ;;
    -h | --help) usage ;;
    -*) echo "run_bench.sh: unknown option $1" >&2; usage ;;
    *) binary=$1 ;;
  esac
  shift
done
for n in "$modules" "$lines" "$repeats"; do
  [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "run_bench.sh: not a positive number: $n" >&2; exit 2; }
done

if [[ ! -x $binary ]]; then
  echo "run_bench.sh: no qorvex binary at $binary" >&2
  echo "build one first: cmake --preset release && cmake --build --preset release" >&2
  exit 2
fi
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

work=$(mktemp -d "${TMPDIR:-/tmp}/qorvex-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A signal would otherwise end bash without running the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM

proj=$work/project
echo "generating $modules modules of $lines lines in $proj ..." >&2
mapfile -t files < <(python3 "$here/generate_project.py" "$proj" --modules "$modules" --lines "$lines")
((${#files[@]} == modules)) || { echo "run_bench.sh: generator gave ${#files[@]} modules" >&2; exit 1; }

# qorvex reads its settings from its own directory; SETTEI=0 keeps the settings
# dialog away and AUTO_OPEN=0 keeps it from starting a viewer.
mkdir "$work/bin"
cp "$binary" "$work/bin/qorvex"
printf '[QORVEX]\r\nEXTENSIONS=TXT\r\nAUTO_OPEN=0\r\nSTRING=0\r\nSETTEI=0\r\n' >"$work/bin/QORVEX.INI"
qorvex=$work/bin/qorvex

cd "$proj"
bytes=$(cat "${files[@]}" | wc -c)

now_us() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }

run_qorvex() {
  local status=0
  "$qorvex" --ui=console </dev/null >"$work/qorvex.out" 2>"$work/qorvex.err" || status=$?
  if ((status != 0)); then
    echo "run_bench.sh: qorvex ended with status $status; its last messages:" >&2
    tail -n 20 "$work/qorvex.err" >&2
    exit 1
  fi
}
# grep stops at the first match when its output is /dev/null, so it writes a
# file as qorvex does. The C locale keeps it from judging CP932 text binary.
run_grep() { LC_ALL=C grep -n '^Sub ' "${files[@]}" >"$work/grep.out" || (($? == 1)); }
run_cat() { cat "${files[@]}" >/dev/null; }

best_qorvex='' best_grep='' best_cat=''
timed() { # name command
  local var=best_$1 start end
  start=$(now_us)
  "$2"
  end=$(now_us)
  local took=$((end - start))
  if [[ -z ${!var} ]] || ((took < ${!var})); then printf -v "$var" '%s' "$took"; fi
}

run_cat # warm the page cache
for ((r = 1; r <= repeats; r++)); do
  echo "round $r of $repeats ..." >&2
  timed qorvex run_qorvex
  timed grep run_grep
  timed cat run_cat
done

# Peak memory from one more run of its own, so the timed runs carry no wrapper.
# `qorvex --version` maps the same libraries and does nothing else: its peak
# is what the program costs before it reads a line (Qt's libraries, in a build
# with the windows), and the difference is the run's own memory.
peak_rss() {  # prints the peak RSS in KiB of the command given
  if /usr/bin/time -f '%M' -o "$work/rss" true 2>/dev/null; then
    /usr/bin/time -f '%M' -o "$work/rss" "$@" </dev/null >/dev/null 2>&1 ||
      { echo "run_bench.sh: $* failed under /usr/bin/time" >&2; exit 1; }
    tail -n 1 "$work/rss"
  else
    python3 -c '
import resource, subprocess, sys
with open("/dev/null", "rb") as nul_in, open("/dev/null", "wb") as nul_out:
    subprocess.run(sys.argv[1:], stdin=nul_in, stdout=nul_out, stderr=nul_out, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  fi
}
if /usr/bin/time -f '%M' -o "$work/rss" true 2>/dev/null; then
  rss_how='/usr/bin/time'
else
  rss_how='getrusage(RUSAGE_CHILDREN)'
fi
rss_kib=$(peak_rss "$qorvex" --ui=console)
base_kib=$(peak_rss "$qorvex" --version)

# Count the listing's selected lines: everything but the project header and
# total (【), module headers and totals ([) and the one-CR separators.
listing=$(python3 -c '
import sys
try:
    data = open("BENCH.TXT", "rb").read()
except OSError:
    print("none"); sys.exit()
lines = data.split(b"\r\n")[:-1]
print(sum(1 for l in lines if l != b"\r" and not l.startswith((b"\x81\x79", b"["))))')
grep_hits=$(wc -l <"$work/grep.out")
# The console's status lines tell whether the listing needed its second pass,
# which would double the work being timed.
passes=$(python3 -c '
import sys
err = open(sys.argv[1], "rb").read()
second, first = "実行２", "実行中"
if any(second.encode(e) in err for e in ("utf-8", "cp932")):
    print(2)
elif any(first.encode(e) in err for e in ("utf-8", "cp932")):
    print(1)
else:
    print("unknown")' "$work/qorvex.err")

awk -v q="$best_qorvex" -v g="$best_grep" -v c="$best_cat" -v rss="$rss_kib" -v base="$base_kib" \
  -v m="$modules" -v l="$lines" -v b="$bytes" -v r="$repeats" -v how="$rss_how" \
  -v sel="$listing" -v hits="$grep_hits" -v passes="$passes" '
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
  printf "qorvex benchmark: %d modules x %d lines = %d lines, %.1f MB; best of %d, warm cache\n",
    m, l, m * l, b / 1e6, r
  printf "  %-24s %9.3f s\n", "qorvex --ui=console", q / 1e6
  printf "  %-24s %9.3f s\n", "grep -n '\''^Sub '\''", g / 1e6
  printf "  %-24s %9.3f s\n", "cat > /dev/null", c / 1e6
  printf "  %-24s %9.2f     target <= 0.5     %s\n", "qorvex / grep -n", q / g, verdict(q <= 0.5 * g)
  printf "  %-24s %9.2f     target <= 3       %s\n", "qorvex / cat", q / c, verdict(q <= 3 * c)
  printf "  %-24s %9.1f MiB target < 16 MiB  %s   (%s)\n", "qorvex peak RSS", rss / 1024,
    verdict(rss < 16 * 1024), how
  printf "  %-24s %9.1f MiB   (qorvex --version: the libraries alone)\n", "  of it at start", base / 1024
  printf "  %-24s %9.1f MiB   (peak less start)\n", "  the run itself", (rss - base) / 1024
  if (sel == "none")
    printf "  listing BENCH.TXT was not written\n"
  else
    printf "  listing BENCH.TXT holds %d selected lines; grep -n found %d%s\n", sel, hits,
      sel == hits ? "" : "   (they differ)"
  if (passes == "unknown")
    printf "  passes over the project: unknown (qorvex printed no status line)\n"
  else
    printf "  passes over the project: %s%s\n", passes, passes == 1 ? "" : "   (the times include the second pass)"
}'
