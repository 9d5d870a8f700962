# What the end-to-end scripts share; sourced after `bin` is set. Each case
# calls start_case NAME and finish_case; fail records a failure. The locale is
# C.UTF-8 unless the script keeps its own (E2E_LOCALE).
export LANG=${E2E_LOCALE:-C.UTF-8} LC_ALL=${E2E_LOCALE:-C.UTF-8}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
passes=0
root=$(mktemp -d)
# A case may leave a directory read-only.
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
# Sanitizers reserve memory of their own: peak figures mean little there.
sanitized=0
readelf -d "$bin" 2>/dev/null | grep -q 'libasan\|libubsan' && sanitized=1

fail() { echo "FAIL: $case_name: $*"; failures=$((failures + 1)); }
start_case() {
  case_name=$1
  before=$failures
}
finish_case() { [[ $failures -eq $before ]] && passes=$((passes + 1)); }
# After a run that set $status and $err.
expect_status() { [[ $status -eq $1 ]] || fail "exit status $status, expected $1 ($err)"; }
expect_bytes() {  # file, then printf format and arguments of the expected bytes
  local file=$1 want
  shift
  want=$(printf "$@" | od -An -tx1)
  [[ "$(od -An -tx1 <"$file")" == "$want" ]] || fail "$file differs: $(od -c <"$file" | head -5)"
}
# Runs a command with descriptor $1 (1 or 2) on a pipe whose reader has
# gone before it starts, SIGPIPE at its default, and answers its status.
closed_pipe() {
  python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
fd = int(sys.argv[1])
sys.exit(subprocess.call(sys.argv[2:], **{("stdout" if fd == 1 else "stderr"): w}))' "$@"
}
# After a run in a copy of examples/ (in orders/) whose ORDERS.TXT was a
# foreign file, answered '3\n2\n\nok\n' (the settings form's box 3 set to its
# second choice, the star; then OK): the star listing is written, the
# settings file ($1) holds what it held after the first such run, and $err
# is in the language $2 (en or ja).
expect_run_in_language() {
  local ini
  cmp -s ORDERS.TXT ../expected/ORDERS-STRING-STAR.TXT || fail "ORDERS.TXT differs from the star listing"
  ini=$(od -An -tx1 "$1")
  [[ -n ${first_run_ini:-} ]] || first_run_ini=$ini
  [[ $ini == "$first_run_ini" ]] || fail "the settings file differs: $(cat "$1")"
  if [[ $2 == en ]]; then
    [[ "$err" == *"QORVEX Settings"*"A file named like the listing (ORDERS.TXT) exists"* &&
       "$err" == *"Listing file (ORDERS.TXT) written: 4 modules, 502 lines in all"* ]] ||
      fail "not in English: $err"
  else
    [[ "$err" == *"QORVEX 設定"*"抽出ファイル(ORDERS.TXT)と同名のファイルがあります"* &&
       "$err" == *"抽出ファイル(ORDERS.TXT)を書き込みました"* ]] || fail "not in Japanese: $err"
  fi
}
# The listing of a project (%s) without modules.
empty_listing='\x81\x79%s\x81\x7a\r\n\r\r\n\x81\x79total\x81\x7a     0\r\n'
# Prints the tally as "NAME: P passed, F failed" and answers whether all passed.
tally() {
  echo "$1: $passes passed, $failures failed"
  [[ $failures -eq 0 ]]
}
