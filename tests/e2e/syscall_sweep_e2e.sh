#!/usr/bin/env bash
# Every system call of a small real run failing in turn, by strace's fault
# injection: for each kind of call the run makes and each of its occurrences
# (all of them, or an even sample of a kind that occurs often), the run is
# made again with that one call failing (EIO; ENOSPC too for writes). No run
# may end with exit status 0 unless the listing and the standard output are
# those of the run without a failure, nor end by a signal, nor leave a cut or
# mixed listing: a run that fails leaves the earlier listing whole (or, when
# only a message after the listing failed, the finished one).
# Skipped (77) where strace is missing or may not trace, and on a sanitized
# build, whose runtime makes system calls of its own that are not the
# program's. Usage: syscall_sweep_e2e.sh PROGRAM [MAX_PER_KIND]
set -uo pipefail
bin=$(realpath "$1")
max_per_kind=${2:-40}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
strace -f -o /dev/null true 2>/dev/null || { echo "strace may not trace here"; exit 77; }
((sanitized == 0)) || { echo "a sanitized build"; exit 77; }

dir="$root/sweep"
mkdir -p "$dir/bin" "$dir/clean/sub"
cp "$bin" "$dir/bin/qorvex"
printf '[QORVEX]\r\nSETTEI=0\r\nSTRING=STAR\r\n' >"$dir/bin/QORVEX.INI"
export QORVEX_WININI=/nonexistent

# A project whose second module's prefix widens the column, so the listing is
# written twice; M.BAS's second line is longer than the scan's block and
# holds the extraction string, so it is read again; the second module is
# found by its letter case; an earlier listing is replaced.
cd "$dir/clean"
printf 'M.BAS\r\nSUB\\LONGER_NAME.BAS\r\n' >A.MAK
long_line() { printf "' "; head -c 300000 /dev/zero | tr '\0' x; printf ' STAR'; }
{ printf 'Sub A ()\r\n'; long_line; printf '\r\nSub B ()\r\n'; } >M.BAS
printf 'Sub C ()\r\n' >sub/Longer_Name.bas
earlier=$'\x81\x79A.MAK\x81\x7a\r\nearlier\r\n'
printf '%s' "$earlier" >A.TXT

expected_listing() {  # the extraction string's lines with $1 = 1, without them with 0
  printf '\x81\x79A.MAK\x81\x7a\r\n\r\r\n[M.BAS]\r\n'
  printf 'M.BAS(1):%17sSub A ()\r\n' ''
  if (($1)); then
    printf 'M.BAS(2):%17s' ''
    long_line
    printf '\r\n'
  fi
  printf 'M.BAS(3):%17sSub B ()\r\n[total]       3\r\n\r\r\n' ''
  printf '[SUB\\LONGER_NAME.BAS]\r\nSUB\\LONGER_NAME.BAS(1):   Sub C ()\r\n[total]       1\r\n'
  printf '\r\r\n\x81\x79total\x81\x7a     4\r\n'
}
expected_listing 1 >"$dir/listing"
# A settings file that cannot be read leaves the built-in values, silently,
# as the design has it: the listing then lacks the extraction string's lines.
expected_listing 0 >"$dir/fallback_listing"
expected_grep() {
  printf 'M.BAS:1:Sub A ()\nM.BAS:2:'
  long_line
  printf '\nM.BAS:3:Sub B ()\nsub/Longer_Name.bas:1:Sub C ()\n'
}
expected_grep >"$dir/grep"
{
  printf 'M.BAS:1:Sub A ()\nM.BAS:3:Sub B ()\nsub/Longer_Name.bas:1:Sub C ()\n'
} >"$dir/fallback_grep"

# Runs mode $1 (listing or grep) in a fresh copy of the project, under strace
# with the rest of the arguments; sets $status, and leaves the copy in $work.
run_mode() {
  local mode=$1
  shift
  work="$dir/work"
  rm -rf "$work"
  cp -r "$dir/clean" "$work"
  local args=(--ui=console)
  [[ $mode == grep ]] && args+=(--format=grep)
  (cd "$work" && strace -f -qq -y -o "$dir/trace" "$@" "$dir/bin/qorvex" "${args[@]}" \
    </dev/null >"$dir/out" 2>"$dir/err")
  status=$?
}

# Only calls the program itself makes are failed: those with a frame of it
# on their stack (strace -k) in a run without a failure. The loader's own
# calls before the program starts are not its to handle.
program_calls() {  # from a trace with stacks: "KIND N" for each such call
  # strace pads a short process id with blanks.
  awk -v prog="$dir/bin/qorvex" '
    /^[0-9]+ +<\.\.\. [a-z_0-9]+ resumed>/ { current = pending[$1]; next }
    /^[0-9]+ +[a-z_0-9]+\(/ {
      name = $2; sub(/\(.*/, "", name)
      current = name " " (++seen[$1, name])
      if ($0 ~ /<unfinished \.\.\.>$/) pending[$1] = current
      next
    }
    /^ > / { if (index($0, prog)) mine[current] = 1 }
    END { for (call in mine) print call }' "$1" | sort -k1,1 -k2,2n | uniq
}

# The kernel never fails these, or fails them only by a result a program
# cannot tell from success (brk gives the old break back).
never_failed='^(exit_group|exit|brk|rseq|set_robust_list|set_tid_address|getpid|gettid|getuid|geteuid|getgid|getegid|getppid|futex)$'

# The error a kind fails with as a system under pressure would.
error_of() {
  case $1 in
    mmap | mprotect | munmap | mremap | madvise) echo ENOMEM ;;
    clone | clone3) echo EAGAIN ;;
    *) echo EIO ;;
  esac
}

# What a settings file that cannot be found or read touches: its own name,
# the program's directory, the program's path.
settings_call() {
  [[ $1 == *QORVEX.INI* || $1 == *"$dir/bin>"* || $1 == *"$dir/bin/\""* || $1 == */proc/self/exe* ]]
}

# The matches without the modules that stderr reports as missing.
matches_without_missing() {
  local drop='^$'
  grep -q 'M.BAS)' "$dir/err" && drop+='|^M\.BAS:'
  grep -q 'LONGER_NAME.BAS)' "$dir/err" && drop+='|^sub/'
  grep -Ev "$drop" "$dir/grep"
}

for mode in listing grep; do
  start_case "clean_$mode"
  run_mode "$mode" -k
  expect_status 0
  if [[ $mode == listing ]]; then
    cmp -s "$work/A.TXT" "$dir/listing" || fail "the listing differs without a failure"
    [[ ! -s "$dir/out" ]] || fail "output on stdout"
  else
    cmp -s "$work/A.TXT" <(printf '%s' "$earlier") || fail "--format=grep wrote the listing"
    cmp -s "$dir/out" "$dir/grep" || fail "the matches differ without a failure"
  fi
  program_calls "$dir/trace" | grep -Ev "^${never_failed:1:-1} " >"$dir/calls_$mode"
  [[ -s "$dir/calls_$mode" ]] || fail "no call of the program's own seen"
  finish_case

  start_case "every_call_failing_$mode"
  runs=0
  for kind in $(cut -d' ' -f1 "$dir/calls_$mode" | uniq); do
    occurrences=($(awk -v k="$kind" '$1 == k { print $2 }' "$dir/calls_$mode"))
    # All of them, or an even sample that keeps the first and the last.
    count=${#occurrences[@]}
    step=$(((count + max_per_kind - 1) / max_per_kind))
    picked=()
    for ((i = 0; i < count; i += step)); do picked+=("${occurrences[i]}"); done
    ((count % step == 1 || step == 1)) || picked+=("${occurrences[count - 1]}")
    errors=("$(error_of "$kind")")
    [[ $kind == write || $kind == pwrite64 || $kind == writev ]] && errors+=(ENOSPC)
    for error in "${errors[@]}"; do
      for n in "${picked[@]}"; do
        run_mode "$mode" -e trace="$kind" -e inject="$kind:error=$error:when=$n"
        runs=$((runs + 1))
        what="$kind #$n ($error)"
        injected=$(grep -m1 'INJECTED' "$dir/trace")
        [[ -n $injected ]] || continue  # a thread's call, counted on its own
        if ((status >= 128)); then
          fail "$what: ended by signal $((status - 128)): $injected"
        elif ((status == 0)); then
          ok=0
          if [[ $mode == listing ]]; then
            cmp -s "$work/A.TXT" "$dir/listing" && ok=1
            settings_call "$injected" && cmp -s "$work/A.TXT" "$dir/fallback_listing" && ok=1
            [[ -s "$dir/out" ]] && ok=0
          else
            cmp -s "$dir/out" "$dir/grep" && ok=1
            # Reported on stderr, as a run answered with --yes would.
            cmp -s "$dir/out" <(matches_without_missing) && ok=1
            settings_call "$injected" && cmp -s "$dir/out" "$dir/fallback_grep" && ok=1
          fi
          ((ok)) || fail "$what: exit status 0 with another listing or output: $injected"
        elif ((status == 1)); then
          # Cancel, at the end of the input, of a question the failure
          # raised: the design keeps what was written so far.
          grep -q "$(printf '\xe5\x85\xa5\xe5\x8a\x9b\xe3\x81\xae\xe7\xb5\x82\xe3\x82\x8f\xe3\x82\x8a')" "$dir/err" ||
            fail "$what: exit status 1 without a question: $injected"
        else
          # A failure: the earlier listing whole, or the finished one when
          # what failed came after it was in place (a closing line, say).
          cmp -s "$work/A.TXT" <(printf '%s' "$earlier") ||
            { [[ $mode == listing ]] && cmp -s "$work/A.TXT" "$dir/listing"; } ||
            fail "$what: exit status $status and a cut or mixed listing: $injected"
          # Without a word only when the word itself could not be written.
          [[ -s "$dir/err" || $injected == *'(2<'* || $injected == *'(2,'* ]] ||
            fail "$what: exit status $status without a word: $injected"
        fi
      done
    done
  done
  echo "$mode: $runs runs"
  finish_case
done

# A directory whose reading fails in a letter-case look-up is read again by
# the next look-up, not kept as one without entries: the first such reading
# of the project's directory failing (at the check of the modules against the
# listing's name) leaves the run's own look-ups of the module to find it.
start_case "a_failed_look_up_is_not_kept"
run_mode listing -k
n=$(awk -v work="$dir/work>" '
  function judge() { if (kind == "getdents64" && index(line, work) && through) { print seen; exit } }
  /^[0-9]+ +[a-z_0-9]+\(/ {
    judge()
    kind = $2; sub(/\(.*/, "", kind); line = $0; through = 0
    if (kind == "getdents64") seen++
    next
  }
  /^ > .*FindFolded/ { through = 1 }
  END { judge() }' "$dir/trace" | head -n 1)
if [[ -z $n ]]; then
  fail "no look-up read the project's directory"
else
  run_mode listing -e trace=getdents64 -e inject="getdents64:error=EIO:when=$n"
  err=$(cat "$dir/err")
  expect_status 0
  cmp -s "$work/A.TXT" "$dir/listing" || fail "the listing differs after getdents64 #$n failed"
fi
finish_case

tally "system call sweep"
