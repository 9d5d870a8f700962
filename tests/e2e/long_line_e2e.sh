#!/usr/bin/env bash
# Memory bounded for any line length: a module that is one 64 MiB line,
# picked twice (it begins with "Sub " and holds the extraction string), is
# listed byte for byte while the run's peak memory stays that of a small
# module; and where memory does run out, the run ends with a message and exit
# status 2, not an abort. Usage: long_line_e2e.sh PROGRAM PEAK_RSS
set -uo pipefail
bin=$(realpath "$1")
peak_rss=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

new_case() {
  start_case "$1"
  dir="$root/$case_name"
  mkdir -p "$dir/bin" "$dir/work"
  cp "$bin" "$dir/bin/qorvex"
  printf '[QORVEX]\r\nSETTEI=0\r\nSTRING=END\r\n' >"$dir/bin/QORVEX.INI"
  cd "$dir/work"
}

# A module line: "Sub ", N bytes x, "END", no line end.
module_line() { printf 'Sub '; head -c "$1" /dev/zero | tr '\0' x; printf 'END'; }

# The listing of M.MAK naming M.BAS whose one line is picked twice.
expected_listing() {
  local copy
  printf '\x81\x79M.MAK\x81\x7a\r\n\r\r\n[M.BAS]\r\n'
  for copy in 1 2; do
    printf 'M.BAS(1):%11s' ''
    module_line "$1"
    printf '\r\n'
  done
  printf '[total]       1\r\n\r\r\n\x81\x79total\x81\x7a     1\r\n'
}

peak_of_run() {  # N: the peak RSS in KiB of a run over a module line of N bytes
  module_line "$1" >M.BAS
  printf 'M.BAS\r\n' >M.MAK
  "$peak_rss" "$dir/rss" "$dir/bin/qorvex" --ui=console --yes </dev/null >/dev/null 2>"$dir/err"
  status=$?
  [[ $status -eq 0 ]] || fail "exit status $status: $(cat "$dir/err")"
  cmp -s M.TXT <(expected_listing "$1") || fail "the listing of a $1-byte line differs"
  cat "$dir/rss"
}

new_case one_64_mib_line_costs_no_more_than_a_short_one
small=$(peak_of_run 1000)
large=$(peak_of_run $((64 * 1024 * 1024)))
# The line is twice the size of every buffer of the run together; the
# sanitizers' own memory grows with what is allocated, but not by the line.
((large - small < 8 * 1024)) || fail "peak $large KiB against $small KiB for a short line"
((sanitized == 1 || large < 16 * 1024)) || fail "peak $large KiB, not below 16 MiB"
finish_case

# -j: a directory whose turn has not come holds a few MiB of its output at
# most and then waits, the one in turn holds nothing; two directories that
# each select a line of 64 MiB cost about what short lines do, and the
# matches are byte for byte those of one directory after the other.
new_case held_output_of_jobs_stays_flat
peak_of_jobs() {  # N: the peak RSS in KiB of -j 2 over two modules of an N-byte line
  local d
  for d in a b; do
    mkdir -p "$d"
    module_line "$1" >"$d/M.BAS"
    printf 'M.BAS\r\n' >"$d/M.MAK"
  done
  "$dir/bin/qorvex" --ui=console --format=grep -r </dev/null >"$dir/one" 2>"$dir/err"
  "$peak_rss" "$dir/rss" "$dir/bin/qorvex" --ui=console --format=grep -r -j 2 </dev/null \
    >"$dir/side" 2>"$dir/err"
  status=$?
  [[ $status -eq 0 ]] || fail "exit status $status: $(cat "$dir/err")"
  cmp -s "$dir/one" "$dir/side" || fail "-j 2 over $1-byte lines gave other matches"
  rm -f "$dir/one" "$dir/side"
  cat "$dir/rss"
}
small=$(peak_of_jobs 1000)
large=$(peak_of_jobs $((64 * 1024 * 1024)))
# The sanitizers keep what the matches' pieces freed (their quarantine), as
# much with one directory as with two: only the bytes count there.
((sanitized == 1 || large - small < 24 * 1024)) || fail "peak $large KiB against $small KiB for short lines"
finish_case

# The project file is read a line at a time, and its one line of 64 MiB does
# not fit in 40 MiB of address space (the sanitizers need far more, so the
# case runs without them).
new_case memory_running_out_ends_with_a_message
if ((sanitized == 0)); then
  module_line $((64 * 1024 * 1024)) >BIG.MAK
  err=$(ulimit -v $((40 * 1024)) && "$dir/bin/qorvex" --ui=console --yes </dev/null 2>&1 >/dev/null)
  status=$?
  [[ $status -eq 2 ]] || fail "exit status $status, expected 2 ($err)"
  [[ "$err" == *"プロジェクトファイル(BIG.MAK)の処理中にメモリが足りなくなりました。"* ]] ||
    fail "no message: $err"
fi
finish_case

tally "long line e2e"
