#!/usr/bin/env bash
# A display that cannot be opened, or goes away part-way: --ui=auto falls back
# to the console, --ui=gui ends with a message, and a display lost during the
# run ends it with a message and exit status 2 (never Qt's 1, which means
# Cancel, nor an abort). Usage: display_e2e.sh PROGRAM MODULE
set -uo pipefail
bin=$(realpath "$1")
module=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# A copy of the program with its module and settings, and a project A.MAK
# naming A.BAS, as the current directory.
new_case() {
  start_case "$1"
  dir="$root/$case_name"
  mkdir -p "$dir/bin" "$dir/work"
  cp "$bin" "$module" "$dir/bin/"
  printf '[QORVEX]\r\nSETTEI=0\r\n' >"$dir/bin/QORVEX.INI"
  cd "$dir/work"
  printf 'A.BAS\r\n' >A.MAK
  printf 'Sub Main ()\r\nEnd Sub\r\n' >A.BAS
}

# A display number that no X server answers: no socket of that number.
stale=99
while [[ -e /tmp/.X11-unix/X$stale || -e /tmp/.X$stale-lock ]]; do stale=$((stale + 1)); done

new_case stale_display_auto_uses_the_console
err=$(DISPLAY=:$stale "$dir/bin/qorvex" --yes </dev/null 2>&1 >/dev/null)
status=$?
expect_status 0
[[ $err == *"the console stands in"* ]] || fail "no word of the console standing in: $err"
[[ $err == *":$stale"* ]] || fail "the display is not named: $err"
grep -q 'Main' A.TXT 2>/dev/null || fail "no listing"
finish_case

new_case stale_display_gui_fails
err=$(DISPLAY=:$stale "$dir/bin/qorvex" --ui=gui --yes </dev/null 2>&1 >/dev/null)
status=$?
expect_status 2
[[ $err == *"no window can be opened on the display"* ]] || fail "no message: $err"
[[ ! -e A.TXT ]] || fail "a listing was written"
finish_case

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: display_lost_part_way needs Xvfb"
else
  new_case display_lost_part_way
  # An earlier listing, and a module that is missing: the run stops at its
  # question, with the new listing begun.
  printf 'A.BAS\r\nGONE.BAS\r\n' >A.MAK
  printf '\x81\x79A.MAK\x81\x7a\r\n\r\r\nold\r\n' >"$dir/old"
  cp "$dir/old" A.TXT
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -nolisten tcp -screen 0 640x480x24 >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 20 -u "$displayfd" number || fail "Xvfb gave no display number"
  DISPLAY=:$number "$dir/bin/qorvex" --ui=gui </dev/null 2>"$dir/err" >/dev/null &
  run=$!
  for _ in $(seq 200); do
    compgen -G '.qorvex-*' >/dev/null && break
    sleep 0.1
  done
  compgen -G '.qorvex-*' >/dev/null || fail "the run did not begin the listing"
  sleep 1  # the question's box is up by now
  kill "$xvfb"
  wait "$xvfb"
  for _ in $(seq 200); do
    kill -0 "$run" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$run" 2>/dev/null; then
    fail "the run goes on without its display"
    kill "$run"
  fi
  wait "$run"
  status=$?
  err=$(cat "$dir/err")
  expect_status 2
  [[ $err == *"lost part-way"* ]] || fail "no message: $err"
  cmp -s A.TXT "$dir/old" || fail "the earlier listing changed: $(od -c A.TXT | head -3)"
  ! compgen -G '.qorvex-*' >/dev/null || fail "the listing's new file is left: $(ls -A)"
  finish_case
fi

tally "display e2e"
