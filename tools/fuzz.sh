#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`, clang) and runs each of them for
# the given number of seconds (default 60), all at once, one core each. Prints
# the executions and the findings of every target; exits 1 when there is one.
#
# Usage: tools/fuzz.sh [seconds] [target...]   (targets: line_reader line_scan profile run)
# New corpus entries collect in build/fuzz/corpus/<target> (the seeds in
# fuzz/corpus/<target> are only read); findings (crash-*, timeout-*, oom-*,
# leak-*) go to build/fuzz/findings/<target> (only this run's are counted); the
# full logs to build/fuzz/logs.
# Reproduce one with: build/fuzz/fuzz/fuzz_<target> <finding file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(line_reader line_scan profile run)

# Installs clang and its libFuzzer runtime when missing, then builds.
tools/setup.sh fuzz

# The longest input of each target: the reader gets lines longer than its
# 256 KiB buffer; the block scan, whose blocks are small, many blocks; a run
# gets room for a project with a few real modules.
declare -A max_len=([line_reader]=320000 [line_scan]=8192 [profile]=4096 [run]=16384)

out=build/fuzz
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
pids=()
for t in "${targets[@]}"; do
  [[ -x $out/fuzz/fuzz_$t ]] || { echo "fuzz: no target $t" >&2; exit 2; }
  mkdir -p "$out/corpus/$t" "$out/findings/$t" "$out/logs"
  "$out/fuzz/fuzz_$t" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len="${max_len[$t]:-4096}" \
    -dict="fuzz/dict/$t.dict" -artifact_prefix="$out/findings/$t/" -print_final_stats=1 \
    "$out/corpus/$t" "fuzz/corpus/$t" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-12s %12s %10s %9s  %s\n' target executions exec/s findings result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  log="$out/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  findings=$(find "$out/findings/$t" -type f -newer "$stamp" \( -name 'crash-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  result=ok
  if ((rc != 0 || findings != 0)); then
    result="FINDING (exit $rc): $(grep -m1 -E 'ERROR: libFuzzer|invariant broken|ERROR: AddressSanitizer|runtime error' "$log" || true)"
    status=1
  fi
  printf '%-12s %12s %10s %9s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$findings" "$result"
done
exit $status
