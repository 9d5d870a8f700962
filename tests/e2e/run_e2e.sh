#!/usr/bin/env bash
# The built program in temporary directories: answers piped in, listing bytes
# compared exactly. Usage: run_e2e.sh QORVEX_BINARY SOURCE_DIR
set -uo pipefail
bin=$(realpath "$1")
src=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# A fresh directory with a copy of the program beside its settings file.
new_case() {
  case_name=$1
  dir="$root/$case_name"
  mkdir -p "$dir/bin" "$dir/work"
  cp "$bin" "$dir/bin/qorvex"
  printf '[QORVEX]\r\nSETTEI=0\r\n%b' "${2:-}" >"$dir/bin/QORVEX.INI"
  cd "$dir/work"
}

# Runs qorvex with the given stdin text; sets $status and $err.
run() {
  local input=$1
  shift
  err=$(printf '%b' "$input" | QORVEX_WININI="$dir/win.ini" "$dir/bin/qorvex" --ui=console "$@" 2>&1 >/dev/null)
  status=$?
}


before=$failures
new_case two_projects
printf 'ProjWinShow=2\r\n' >A.MAK
printf '' >b.mak
run ''
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
expect_bytes b.TXT "$empty_listing" b.mak
finish_case

# A first line that reads like the reader's "no such file" is a foreign file too.
for foreign in 'notes' '[/*error] 53'; do
  before=$failures
  new_case "foreign_file_cancel_${foreign//[^a-z0-9]/_}"
  printf '' >A.MAK
  printf '%s\r\n' "$foreign" >A.TXT
  err=$(QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console </dev/null 2>&1 >/dev/null)
  status=$?
  expect_status 1
  expect_bytes A.TXT '%s\r\n' "$foreign"
  [[ "$err" == *"抽出ファイル(A.TXT)と同名のファイルがあります"$'\n\n'"上書きします、よろしいですか？"* ]] ||
    fail "M1 text not shown: $err"
  finish_case
done

before=$failures
new_case foreign_file_ok
printf '' >A.MAK
printf 'notes\r\n' >A.TXT
run 'ok\n'
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
finish_case

before=$failures
new_case answers_are_asked_again
printf '' >A.MAK
printf 'x\r\n' >A.TXT
run 'maybe\nN\n'
expect_status 1
[[ $(grep -o 'キャンセル: 2/n' <<<"$err" | wc -l) -eq 2 ]] || fail "the question was not asked again: $err"
finish_case

before=$failures
new_case yes_answers_ok
printf '' >A.MAK
printf 'x\r\n' >A.TXT
run '' --yes
expect_status 0
[[ "$err" == *"OK (--yes)"* ]] || fail "the --yes answer is not shown: $err"
finish_case

before=$failures
new_case missing_module_cancel
printf 'GONE.BAS\r\n' >A.MAK
err=$(QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console </dev/null 2>&1 >/dev/null)
status=$?
expect_status 1
expect_bytes A.TXT '\x81\x79A.MAK\x81\x7a\r\n\r\r\n[GONE.BAS]\r\n'
finish_case

# A name that is not a regular file is a foreign file: after OK the listing
# replaces the entry itself, never what a link leads to.
before=$failures
new_case link_to_a_device_is_replaced
printf '' >A.MAK
ln -s /dev/full A.TXT
run '' --yes
expect_status 0
[[ -f A.TXT && ! -L A.TXT && -c /dev/full ]] || fail "A.TXT is not a regular file in place of the link"
expect_bytes A.TXT "$empty_listing" A.MAK
finish_case

before=$failures
new_case dangling_link_creates_nothing
printf 'A.BAS\r\n' >A.MAK
ln -s ../elsewhere.txt A.TXT
err=$(QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console </dev/null 2>&1 >/dev/null)
status=$?
expect_status 1
[[ -L A.TXT && ! -e ../elsewhere.txt ]] || fail "the link or its target changed"
[[ "$err" == *"A.TXT"* ]] || fail "not asked about: $err"
finish_case

before=$failures
new_case fifo_named_like_the_listing
printf '' >A.MAK
mkfifo A.TXT
err=$(QORVEX_WININI=/nonexistent timeout 20 "$dir/bin/qorvex" --ui=console </dev/null 2>&1 >/dev/null)
status=$?
expect_status 1
[[ -p A.TXT ]] || fail "the FIFO was replaced after Cancel"
run '' --yes
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
finish_case

# A failed run leaves the earlier listing as it was and no new file, and
# says so.
before=$failures
new_case file_error_keeps_the_earlier_listing
printf '' >A.MAK
mkdir -p A.TXT/inside
run '' --yes
expect_status 2
[[ -d A.TXT/inside ]] || fail "the directory changed"
[[ "$err" == *"ファイル(A.TXT)は元のままです"* ]] || fail "the message does not say so: $err"
[[ -z $(ls -A | grep -v -x -e A.MAK -e A.TXT) ]] || fail "files left: $(ls -A)"
finish_case

before=$failures
new_case read_only_directory
printf '' >A.MAK
chmod a-w .
if [[ $(id -u) -ne 0 ]]; then
  run ''
  expect_status 2
  [[ "$err" == *"A.TXT"* ]] || fail "no file named: $err"
fi
chmod u+w .
finish_case

before=$failures
new_case usage_error
run '' --frobnicate
expect_status 2
[[ "$err" == $'qorvex: unknown option \'--frobnicate\'\nTry \'qorvex --help\' for more information.' ]] ||
  fail "not the usage error: $err"
finish_case

before=$failures
new_case example_project
cp -r "$src/examples/." .
cd orders
run ''
expect_status 0
cmp -s ORDERS.TXT ../expected/ORDERS.TXT || fail "ORDERS.TXT differs from examples/expected"
finish_case

before=$failures
new_case settings_choose_extension_and_string "EXTENSIONS=SUB\r\nSTRING=$(printf '\x81\x9a')\r\n"
cp -r "$src/examples/." .
cd orders
run ''
expect_status 0
cmp -s ORDERS.SUB ../expected/ORDERS-STRING-STAR.TXT || fail "ORDERS.SUB differs from the star listing"
[[ ! -e ORDERS.TXT ]] || fail "a .TXT listing was written"
finish_case

before=$failures
new_case viewer_started_per_project 'AUTO_OPEN=999\r\n'
cat >"$dir/viewer.sh" <<'VIEWER'
#!/bin/sh
printf '%s|%s\n' "$#" "$1" >>"$(dirname "$0")/viewer.log"
VIEWER
chmod +x "$dir/viewer.sh"
printf '[Extensions]\r\ntxt=%s ^.txt\r\n' "$dir/viewer.sh" >"$dir/win.ini"
printf '' >A.MAK
printf '' >"my 'odd'; name.mak"
run ''
expect_status 0
for _ in $(seq 50); do [[ $(wc -l <"$dir/viewer.log" 2>/dev/null || echo 0) -ge 2 ]] && break; sleep 0.1; done
expected_log=$(printf "1|./A.TXT\n1|./my 'odd'; name.TXT")
[[ "$(sort "$dir/viewer.log" 2>/dev/null)" == "$expected_log" ]] ||
  fail "viewer calls: $(cat "$dir/viewer.log" 2>/dev/null)"
finish_case

before=$failures
new_case listing_would_be_the_project 'EXTENSIONS=MAK\r\n'
printf 'A.BAS\r\n' >A.MAK
run ''
expect_status 0
expect_bytes A.MAK 'A.BAS\r\n'
[[ "$err" == *"このプロジェクトは処理しません"* ]] || fail "no notice: $err"
finish_case

# The program in a directory named with an accent finds its settings file
# (EXTENSIONS=LST) and its dialog writes there; café.mak gets café.LST, whose
# header shows the accent as "?".
before=$failures
new_case names_with_no_cp932_form 'EXTENSIONS=LST\r\n'
mkdir "$dir/é"
mv "$dir/bin/qorvex" "$dir/bin/QORVEX.INI" "$dir/é/"
printf 'A.BAS\r\n' >café.mak
printf 'Sub Main ()\r\n' >A.BAS
err=$(QORVEX_WININI=/nonexistent "$dir/é/qorvex" --ui=console </dev/null 2>&1 >/dev/null)
status=$?
expect_status 0
expect_bytes café.LST '\x81\x79caf?.mak\x81\x7a\r\n\r\r\n[A.BAS]\r\n%s\r\n[total]       1\r\n\r\r\n\x81\x79total\x81\x7a     1\r\n' \
  'A.BAS(1):           Sub Main ()'
rm "$dir/é/QORVEX.INI"
err=$(printf '2\n2\n\n' | QORVEX_WININI=/nonexistent "$dir/é/qorvex" --ui=console 2>&1 >/dev/null)
status=$?
expect_status 0
grep -q 'AUTO_OPEN=999' "$dir/é/QORVEX.INI" 2>/dev/null || fail "the dialog did not store beside the program: $(ls "$dir" "$dir/é")"
[[ "$(ls "$dir")" == "$(printf 'bin\nwork\né')" ]] || fail "stray files: $(ls "$dir")"
finish_case

before=$failures
new_case closing_line_names_the_listing
cp -r "$src/examples/." .
cd orders
run '' --yes
expect_status 0
# Its long module names need a second pass; the counts are of the listing.
[[ "$err" == "実行中 ORDERS.MAK"$'\n'"実行２ ORDERS.MAK"$'\n'"抽出ファイル(ORDERS.TXT)を書き込みました: モジュール 4 個、合計 502 行" ]] ||
  fail "not the status lines and the closing line: $err"
finish_case

# The texts' language follows the locale variables in gettext's order, the C
# locale keeping the default's, Japanese; the listing and what the settings
# form stores (box 3 set to its second choice, the star) are the same bytes
# in every language.
while read -r name language variables; do
  before=$failures
  new_case "language_$name"
  rm "$dir/bin/QORVEX.INI"
  cp -r "$src/examples/." .
  cd orders
  printf 'notes\r\n' >ORDERS.TXT
  # shellcheck disable=SC2086 # the variables are words of env
  err=$(printf '3\n2\n\nok\n' | env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $variables \
    QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console 2>&1 >/dev/null)
  status=$?
  expect_status 0
  expect_run_in_language "$dir/bin/QORVEX.INI" "$language"
  help=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $variables "$dir/bin/qorvex" --help)
  [[ "$help" == "Usage: qorvex "* ]] || fail "--help: $help"
  finish_case
done <<'CASES'
c_locale ja LC_ALL=C.UTF-8
nothing_set ja
lang_english en LANG=en_US.UTF-8
lc_messages_english en LANG=C.UTF-8 LC_MESSAGES=en_GB.UTF-8
lc_all_over_lc_messages ja LC_ALL=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8
language_ignored_in_the_c_locale ja LC_ALL=C.UTF-8 LANGUAGE=en
language_list en LANG=de_DE.UTF-8 LANGUAGE=fr:en
lang_japanese ja LANG=ja_JP.UTF-8
CASES

before=$failures
new_case quiet_keeps_questions_and_errors
printf '' >A.MAK
printf 'notes\r\n' >A.TXT
run '' --quiet --yes
expect_status 0
# The foreign file replaced needs attention: one line.
[[ "$err" == "qorvex: 抽出ファイル(A.TXT)と同名のファイルがあります 上書きします、よろしいですか？ → OK (--yes)" ]] ||
  fail "--quiet --yes printed other than the overwrite's line: $err"
printf 'notes\r\n' >A.TXT
run 'ok\n' --quiet
expect_status 0
[[ "$err" == "qorvex: 抽出ファイル(A.TXT)と同名のファイルがあります"* && "$err" != *"書き込みました"* &&
  "$err" != *"実行中"* ]] || fail "--quiet: the question asked, nothing else: $err"
mkdir B.TXT  # a directory cannot be replaced: a file error
printf '' >B.MAK
run '' --quiet --yes
expect_status 2
[[ "$err" == *"B.TXT"* ]] || fail "--quiet dropped the error: $err"
finish_case

# Control characters of names reach the terminal escaped: a module named with
# an ESC in a question, a listing named with one in the message at the end.
before=$failures
new_case control_characters_in_names
printf 'x\033[2J.BAS\r\n' >a.mak
printf '' >"e$(printf '\033').mak"
mkdir "e$(printf '\033').TXT"
run '' --yes
expect_status 2
[[ "$err" == *'x^[[2J.BAS'* && "$err" == *'(e^[.TXT)'* ]] || fail "names not escaped: $(od -c <<<"$err" | head)"
[[ "$err" != *$'\033'* ]] || fail "an ESC reached the terminal: $(od -c <<<"$err" | head)"
finish_case

before=$failures
new_case gui_without_a_display
run '' --ui=gui
expect_status 2
[[ "$err" == *"no display"* || "$err" == *"no windows"* ]] || fail "no message: $err"
finish_case

# A project whose first module fills the writer's buffer and whose second
# is missing, so that a run waits at its question with its new file written.
waiting_project() {
  for ((i = 1; i <= 20000; i++)); do printf 'Sub S%d ()\r\n' "$i"; done >BIG.BAS
  printf 'BIG.BAS\r\nGONE.BAS\r\n' >A.MAK
}
# The new files of run $1 (all runs' without it) in the current directory.
new_files() { ls -A | grep -E "^\.qorvex-${1:+$(printf %010d "$1")}" ; }
# Starts qorvex in the background, answering from the FIFO "answers" through
# descriptor 3; waits until its new file holds bytes. A background job of a
# script starts with SIGINT ignored, which the program keeps: it gets the
# default, as a job of a terminal has it.
start_waiting_run() {
  mkfifo answers
  env --default-signal=INT QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console <answers \
    >/dev/null 2>&1 &
  waiting=$!
  exec 3>answers
  for _ in $(seq 100); do
    [[ -s $(new_files "$waiting" | head -1) ]] && return 0
    sleep 0.1
  done
  fail "no new file of run $waiting"
}

before=$failures
new_case killed_run_leaves_the_earlier_listing
waiting_project
printf '\x81\x79A.MAK\x81\x7a\r\nearlier\r\n' >A.TXT
cp A.TXT ../earlier
start_waiting_run
kill -9 "$waiting"
wait "$waiting" 2>/dev/null
exec 3>&-
cmp -s A.TXT ../earlier || fail "the earlier listing was touched"
[[ -n $(new_files "$waiting") ]] || fail "no file of the killed run is left"
run '' --yes
expect_status 0
[[ -z $(new_files) ]] || fail "the killed run's file is still there: $(ls -A)"
grep -q 'BIG.BAS(5000):' A.TXT || fail "the next run did not write the listing"
finish_case

# Ctrl-C, SIGTERM or SIGHUP part-way: the new file goes, the earlier listing
# stays whole, and the run ends by the signal (128 + its number).
for signal in INT TERM HUP; do
  before=$failures
  new_case "stopped_by_sig$signal"
  waiting_project
  printf '\x81\x79A.MAK\x81\x7a\r\nearlier\r\n' >A.TXT
  cp A.TXT ../earlier
  start_waiting_run
  kill -"$signal" "$waiting"
  wait "$waiting"
  status=$?
  exec 3>&-
  expect_status $((128 + $(kill -l "$signal")))
  cmp -s A.TXT ../earlier || fail "the earlier listing was touched"
  [[ -z $(new_files) ]] || fail "the new file is left: $(ls -A)"
  finish_case
done

# A run started with SIGHUP ignored (nohup) keeps it ignored.
before=$failures
new_case nohup_keeps_sighup_ignored
waiting_project
mkfifo answers
(trap '' HUP && exec env QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console <answers >/dev/null 2>&1) &
waiting=$!
exec 3>answers
for _ in $(seq 100); do
  [[ -s $(new_files "$waiting" | head -1) ]] && break
  sleep 0.1
done
kill -HUP "$waiting"
printf 'ok\n' >&3
exec 3>&-
wait "$waiting"
status=$?
expect_status 0
grep -q 'BIG.BAS(5000):' A.TXT || fail "no listing"
finish_case

# A listing whose name is 80 Japanese characters (244 bytes on the disk)
# is written: its new file's name has a length of its own.
before=$failures
new_case listing_with_a_long_name
long=$(printf 'あ%.0s' $(seq 80))
printf '' >"$long.MAK"
run '' --yes
expect_status 0
[[ -f "$long.TXT" ]] || fail "no listing: $(ls -A)"
[[ -z $(new_files) ]] || fail "files left: $(ls -A)"
finish_case

before=$failures
new_case two_runs_at_once
waiting_project
start_waiting_run
run '' --yes
expect_status 0
cp A.TXT ../second
printf 'ok\n' >&3
exec 3>&-
wait "$waiting"
status=$?
expect_status 0
cmp -s A.TXT ../second || fail "the listings of the two runs differ"
[[ $(grep -c 'A.MAK' A.TXT) -eq 1 ]] || fail "not one header: $(grep -c A.MAK A.TXT)"
[[ -z $(new_files) ]] || fail "files left: $(ls -A)"
finish_case

# Standard descriptors that are closed at the start are opened on /dev/null,
# so no file the program opens takes their place.
before=$failures
new_case closed_stdin_is_end_of_input
printf '' >A.MAK
{
  printf 'notes\r\n'
  yes $'\r' | head -n 350000
} >A.TXT
cp A.TXT ../foreign
QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console <&- >/dev/null 2>&1
status=$?
expect_status 1
cmp -s A.TXT ../foreign || fail "the foreign file was replaced"
finish_case

before=$failures
new_case closed_stderr_keeps_questions_out_of_the_listing
printf 'GONE.BAS\r\nM.BAS\r\n' >A.MAK
printf 'Sub S ()\r\n' >M.BAS
printf 'ok\n' | QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console >/dev/null 2>&-
status=$?
expect_status 0
expect_bytes A.TXT '%s\r\n\r\r\n[GONE.BAS]\r\n[total]       0\r\n\r\r\n[M.BAS]\r\n%s\r\n[total]       1\r\n\r\r\n%s     1\r\n' \
  $'\x81\x79A.MAK\x81\x7a' 'M.BAS(1):           Sub S ()' $'\x81\x79total\x81\x7a'
finish_case

# The viewer inherits them too: it starts with an output and an error output.
# (The case name is short: the viewer's path must fit a profile value.)
before=$failures
new_case closed_outputs_reach_the_viewer 'AUTO_OPEN=1\r\n'
cat >"$dir/viewer.sh" <<'VIEWER'
#!/bin/sh
seen=
for fd in 1 2; do
  if [ -e /proc/$$/fd/$fd ]; then seen="$seen$fd:open "; else seen="$seen$fd:closed "; fi
done
printf '%s' "$seen" >>"$(dirname "$0")/viewer.log"
VIEWER
chmod +x "$dir/viewer.sh"
printf '[Extensions]\r\ntxt=%s ^.txt\r\n' "$dir/viewer.sh" >"$dir/win.ini"
printf '' >A.MAK
QORVEX_WININI="$dir/win.ini" "$dir/bin/qorvex" --ui=console </dev/null >&- 2>&-
status=$?
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
for _ in $(seq 50); do [[ -s "$dir/viewer.log" ]] && break; sleep 0.1; done
[[ "$(cat "$dir/viewer.log" 2>/dev/null)" == "1:open 2:open " ]] ||
  fail "the viewer's descriptors: $(cat "$dir/viewer.log" 2>/dev/null)"
finish_case

# Every write to the error stream is checked: on a full disk the run ends
# there with status 2, no listing taking the place of the earlier one; a pipe
# whose reader has gone takes the log as /dev/null would, and the run goes on.
if [[ -w /dev/full ]]; then
  before=$failures
  new_case error_stream_on_a_full_disk
  printf '' >A.MAK
  printf 'notes\r\n' >A.TXT
  printf 'ok\n' | QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console 2>/dev/full
  status=$?
  expect_status 2
  expect_bytes A.TXT 'notes\r\n'
  finish_case
fi
before=$failures
new_case error_stream_whose_reader_has_gone
printf '' >A.MAK
printf '' >B.MAK
QORVEX_WININI=/nonexistent closed_pipe 2 "$dir/bin/qorvex" --ui=console --yes </dev/null >/dev/null
status=$?
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
expect_bytes B.TXT "$empty_listing" B.MAK
finish_case

# --help and --version likewise: a full disk is a failure, with a word; a
# reader gone ends quietly, as ripgrep does.
for option in --help --version; do
  before=$failures
  new_case "standard_output_of_${option#--}"
  if [[ -w /dev/full ]]; then
    err=$("$dir/bin/qorvex" "$option" 2>&1 >/dev/full)
    status=$?
    expect_status 2
    [[ "$err" == "qorvex: the standard output could not be written ("*"); what it got is incomplete" ]] ||
      fail "no word of the full disk: $err"
  fi
  err=$("$dir/bin/qorvex" "$option" 2>&1 >&-)
  status=$?
  expect_status 2
  [[ "$err" == *"standard output could not be written"* ]] || fail "no word of the closed output: $err"
  err=$(closed_pipe 1 "$dir/bin/qorvex" "$option" 2>&1)
  status=$?
  expect_status 0
  [[ "$err" == "" ]] || fail "a word on a closed pipe: $err"
  finish_case
done

# On a terminal the status line is redrawn in place, unless TERM names a dumb
# one. script(1) gives the program a terminal and keeps what it showed.
for term in xterm dumb; do
  before=$failures
  new_case "status_line_on_a_${term}_terminal"
  printf 'M.BAS\r\n' >A.MAK
  printf 'Sub S ()\r\n' >M.BAS
  TERM=$term QORVEX_WININI=/nonexistent script -qefc "'$dir/bin/qorvex' --ui=console" \
    "$dir/typescript" </dev/null >/dev/null 2>&1
  status=$?
  expect_status 0
  shown=$(cat "$dir/typescript")
  if [[ $term == dumb ]]; then
    [[ "$shown" != *$'\e'* ]] || fail "a dumb terminal got an escape sequence: $shown"
    [[ "$shown" == *"実行中 A.MAK"* ]] || fail "no status on its own line: $shown"
  else
    [[ "$shown" == *$'\r\e[K実行中 A.MAK  [1/1] M.BAS'* ]] || fail "no status line redrawn: $shown"
  fi
  finish_case
done

# A directory that may be read but not searched, named directly or met by -r:
# it is named with its reason, exit status 2, and the other directory runs;
# started in it, the run names it as ".", which it cannot open.
# Root searches every directory, so root runs the case as nobody where it can.
before=$failures
new_case unsearchable_directory
mkdir -p top/ro/sub top/ok
: >top/ro/R.MAK
: >top/ro/sub/S.MAK
: >top/ok/K.MAK
as=()
if [[ $(id -u) -eq 0 ]]; then
  if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    chmod 755 "$root" "$dir" "$dir/bin"
    chown -R nobody:nogroup "$dir/work"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent)
  else
    as=(skip)
  fi
fi
chmod 444 top/ro
if [[ ${as[0]:-} != skip ]]; then
  for args in "-r top" "top/ro top/ok"; do
    rm -f top/ok/K.TXT
    # shellcheck disable=SC2086
    err=$(QORVEX_WININI="$dir/win.ini" "${as[@]}" "$dir/bin/qorvex" --ui=console --yes $args 2>&1 >/dev/null)
    status=$?
    expect_status 2
    [[ "$err" == *"ディレクトリ(top/ro)を読み込めません: "* ]] || fail "$args: the directory is not named: $err"
    [[ -f top/ok/K.TXT ]] || fail "$args: the other directory did not run"
  done
  err=$(cd top/ro && QORVEX_WININI="$dir/win.ini" "${as[@]}" "$dir/bin/qorvex" --ui=console --yes 2>&1 >/dev/null)
  status=$?
  expect_status 2
  [[ "$err" == *"ディレクトリ(.)を読み込めません: "* ]] || fail "the directory is not named: $err"
fi
chmod 755 top/ro
finish_case

# In a 60-column terminal the status line is cut to fit, so each redraw
# takes the row it stands on and leaves none behind, and it counts the
# project's modules.
before=$failures
new_case status_line_in_60_columns
for i in 1 2 3 4; do
  module=a_module_with_a_name_long_enough_to_wrap_a_narrow_terminal_$i.BAS
  printf '%s\r\n' "$module" >>A.MAK
  printf 'Sub S%d ()\r\n' "$i" >"$module"
done
shown=$(TERM=xterm QORVEX_WININI=/nonexistent python3 "$src/tests/e2e/terminal_screen.py" 60 \
  "$dir/bin/qorvex" --ui=console)
status=$?
expect_status 0
[[ "$(grep -c '^実行中' <<<"$shown")" == 1 && "$shown" == "実行中 A.MAK  [4/4] a_module_with_a_name_long_enough_to_wra"$'\n'* ]] ||
  fail "not one status row, cut to 59 columns: $shown"
finish_case

# The manual page's cron job: --quiet --yes still logs, a line each, what
# needs attention (a module missing), and a run without a project says so.
before=$failures
new_case quiet_cron_job_logs_what_needs_attention
printf 'GONE.BAS\r\nM.BAS\r\n' >A.MAK
printf 'Sub S ()\r\n' >M.BAS
QORVEX_WININI=/nonexistent "$dir/bin/qorvex" --ui=console --yes --quiet 2>>qorvex.log </dev/null
status=$?
expect_status 0
[[ "$(cat qorvex.log)" == "qorvex: プロジェクトファイル(A.MAK)の モジュール（GONE.BAS)がありません。 無視します、よろしいですか？ → OK (--yes)" ]] ||
  fail "not the missing module's line alone: $(cat qorvex.log)"
mkdir empty
cd empty || exit 1
run '' --yes --quiet
expect_status 0
[[ "$err" == "qorvex: プロジェクトファイル(*.mak)が見つかりません。" && -z "$(ls)" ]] ||
  fail "no project was not told: $err"
finish_case

tally "e2e"
