#!/usr/bin/env bash
# qorvex.exe under Wine in temporary directories: answers piped in or typed
# on a terminal, listing bytes compared exactly. Runs in the prefix of the
# test fixture (WINEPREFIX); the associations it adds there are its own
# (extensions named after the process), so that two runs can share it.
#   run_e2e_wine.sh QORVEX_EXE VIEWER_STUB_EXE WINE SOURCE_DIR QORVEXW_EXE HOLD_OPEN_EXE LOCALES
set -uo pipefail
bin=$(realpath "$1")
viewer=$(realpath "$2")
wine=$3
src=$(realpath "$4")
windowed=$(realpath "$5")
hold_open=$(realpath "$6")
# In the locale of the ctest test (C or Japanese), whose code page Wine
# follows (1252 or 932).
E2E_LOCALE=$LC_ALL
source "$src/tests/e2e/common.sh"
# Wine takes the user's UI language, and so the program its texts' language,
# from LC_MESSAGES: Japanese in both, which the cases check, English where a
# case sets it (en_US.UTF-8). LC_ALL would hide it. The fixture made both
# locales in LOCALES.
export LOCPATH=$7 LC_MESSAGES=ja_JP.UTF-8
unset LC_ALL
ext_win_ini="W$(($$ % 100000))"
ext_registry="R$(($$ % 100000))"
# WIN.INI's [extensions] is kept in the registry, by Windows NT as by Wine.
extensions_key='HKCU\Software\Microsoft\Windows NT\CurrentVersion\Extensions'

# A fresh directory with a copy of the program beside its settings file;
# $3 names the program's directory (default bin).
new_case() {
  start_case "$1"
  dir="$root/$case_name"
  program_dir="$dir/${3:-bin}"
  mkdir -p "$program_dir" "$dir/work"
  cp "$bin" "$program_dir/qorvex.exe"
  printf '[QORVEX]\r\nSETTEI=0\r\n%b' "${2:-}" >"$program_dir/QORVEX.INI"
  cd "$dir/work"
}

# Runs qorvex.exe with the given stdin text; sets $status and $err (the
# error stream's bytes, CP932, shown as UTF-8).
run() {
  local input=$1
  shift
  printf '%b' "$input" | "$wine" "$program_dir/qorvex.exe" --ui=console "$@" 2>"$dir/err" >/dev/null
  status=$?
  err=$(iconv -f CP932 -t UTF-8 "$dir/err" 2>/dev/null || cat "$dir/err")
}

wait_for_lines() {  # file, count: the viewers are not waited for
  for _ in $(seq 100); do
    [[ $(wc -l <"$1" 2>/dev/null || echo 0) -ge $2 ]] && return
    sleep 0.1
  done
}

new_case example_project
cp -r "$src/examples/." .
cd orders
run ''
expect_status 0
cmp -s ORDERS.TXT ../expected/ORDERS.TXT || fail "ORDERS.TXT differs from examples/expected"
finish_case

new_case settings_choose_extension_and_string "EXTENSIONS=SUB\r\nSTRING=$(printf '\x81\x9a')\r\n"
cp -r "$src/examples/." .
cd orders
run ''
expect_status 0
cmp -s ORDERS.SUB ../expected/ORDERS-STRING-STAR.TXT || fail "ORDERS.SUB differs from the star listing"
[[ ! -e ORDERS.TXT ]] || fail "a .TXT listing was written"
finish_case

new_case two_projects_and_8.3_traps
printf 'ProjWinShow=2\r\n' >A.MAK
printf '' >b.mak
printf 'not a project\r\n' >c.make  # its short name ends in .MAK
printf '' >nul.mak                  # a device to Windows
run ''
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
expect_bytes b.TXT "$empty_listing" b.mak
[[ ! -e c.TXT && ! -e nul.TXT ]] || fail "c.make or nul.mak taken for a project: $(ls)"
finish_case

new_case japanese_and_unconvertible_names
printf '' >受注.MAK
printf '' >café.mak
run ''
expect_status 0
expect_bytes 受注.TXT "$empty_listing" "$(printf '\x8e\xf3\x92\x8d.MAK')"
# café has no CP932 form: the project goes by its short name.
short=$(ls | grep -v -e '\.mak$' -e '\.MAK$' -e '^受注' || true)
[[ $short == *"~"*.TXT ]] || fail "no listing under the short name: $(ls)"
[[ -n $short ]] && expect_bytes "$short" "$empty_listing" "${short%.TXT}.MAK"
finish_case

new_case settings_beside_a_program_in_a_directory_without_cp932_form "EXTENSIONS=SUB\r\n" bïn
printf '' >A.MAK
run ''
expect_status 0
[[ -e A.SUB ]] || fail "the settings file was not found: $(ls)"
finish_case

new_case foreign_file_cancel
printf '' >A.MAK
printf 'notes\r\n' >A.TXT
run ''
expect_status 1
expect_bytes A.TXT 'notes\r\n'
[[ "$err" == *"抽出ファイル(A.TXT)と同名のファイルがあります"*"上書きします、よろしいですか？"* ]] ||
  fail "M1 text not shown: $err"
finish_case

# The UI language picks the texts' language; the listing's bytes and what the
# settings form stores (box 3 set to its second choice, the star) are the
# same in both.
for messages in ja_JP en_US; do
  new_case "ui_language_$messages"
  rm "$program_dir/QORVEX.INI"
  cp -r "$src/examples/." .
  cd orders
  printf 'notes\r\n' >ORDERS.TXT
  LC_MESSAGES=$messages.UTF-8 run '3\n2\n\nok\n'
  expect_status 0
  expect_run_in_language "$program_dir/QORVEX.INI" "${messages%_*}"
  help=$(LC_MESSAGES=$messages.UTF-8 "$wine" "$program_dir/qorvex.exe" --help </dev/null 2>"$dir/err")
  [[ "$help" == "Usage: qorvex "* ]] || fail "--help: $help"
  finish_case
done

new_case foreign_file_ok
printf '' >A.MAK
printf 'notes\r\n' >A.TXT
run 'ok\r\n'
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
finish_case

new_case missing_module_cancel
printf 'GONE.BAS\r\n' >A.MAK
run ''
expect_status 1
expect_bytes A.TXT '\x81\x79A.MAK\x81\x7a\r\n\r\r\n[GONE.BAS]\r\n'
finish_case

new_case viewer_from_win_ini "AUTO_OPEN=999\r\nEXTENSIONS=$ext_win_ini\r\n"
cp "$viewer" "$dir/viewer.exe"
viewer_dos=$("$wine" winepath -w "$dir/viewer.exe" 2>/dev/null | tr -d '\r')
"$wine" reg add "$extensions_key" /v "$ext_win_ini" /d "$viewer_dos ^.$ext_win_ini" /f >/dev/null 2>&1
printf '' >A.MAK
printf '' >"my 'odd' name.mak"
run ''
expect_status 0
wait_for_lines "$dir/viewer.log" 2
[[ "$(sort "$dir/viewer.log" 2>/dev/null)" == "1|.\\A.$ext_win_ini"$'\n'"1|.\\my 'odd' name.$ext_win_ini" ]] ||
  fail "viewer calls: $(cat "$dir/viewer.log" 2>/dev/null)"
"$wine" reg delete "$extensions_key" /v "$ext_win_ini" /f >/dev/null 2>&1
finish_case

new_case viewer_from_the_registry "AUTO_OPEN=1\r\nEXTENSIONS=$ext_registry\r\n"
mkdir -p "$dir/Program Files"
cp "$viewer" "$dir/Program Files/view er.exe"
viewer_dos=$("$wine" winepath -w "$dir/Program Files/view er.exe" 2>/dev/null | tr -d '\r')
"$wine" reg add "HKCR\\.$ext_registry" /ve /d "qorvex.e2e.$ext_registry" /f >/dev/null 2>&1
"$wine" reg add "HKCR\\qorvex.e2e.$ext_registry\\shell\\open\\command" /ve \
  /d "\"$viewer_dos\" \"%1\"" /f >/dev/null 2>&1
printf '' >A.MAK
printf '' >B.MAK
run ''
expect_status 0
wait_for_lines "$dir/Program Files/viewer.log" 1
[[ "$(cat "$dir/Program Files/viewer.log" 2>/dev/null)" == "1|.\\A.$ext_registry" ]] ||
  fail "viewer calls: $(cat "$dir/Program Files/viewer.log" 2>/dev/null)"
"$wine" reg delete "HKCR\\.$ext_registry" /f >/dev/null 2>&1
"$wine" reg delete "HKCR\\qorvex.e2e.$ext_registry" /f >/dev/null 2>&1
finish_case

# On a terminal, Wine's console: the texts arrive as UTF-16 (shown in the
# terminal's UTF-8 here), the answers are typed, and one status line is
# redrawn in place.
new_case console_question_and_status_line
printf '' >A.MAK
printf 'notes\r\n' >A.TXT
printf 'maybe\nok\n' >"$dir/typed"
python3 "$src/tests/wine/on_terminal.py" "$dir/typed" "$wine" "$program_dir/qorvex.exe" --ui=console \
  >"$dir/terminal"
status=$?
err=$(cat "$dir/terminal")
expect_status 0
[[ "$err" == *"抽出ファイル(A.TXT)と同名のファイルがあります"* ]] || fail "M1 text not shown: $err"
[[ $(grep -o 'キャンセル: 2/n' <<<"$err" | wc -l) -eq 2 ]] || fail "not asked again: $err"
[[ "$err" == *"実行中"*"A.MAK"* ]] || fail "no status line: $err"
expect_bytes A.TXT "$empty_listing" A.MAK
finish_case

new_case redirected_error_stream_has_no_status_line
printf '' >A.MAK
run ''
expect_status 0
[[ "$err" != *$'\e'* && "$(head -1 <<<"$err")" == "実行中 A.MAK" ]] || fail "unexpected error stream: $err"
finish_case

new_case no_display_means_the_console
printf '' >A.MAK
run '' --ui=auto
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
"$wine" "$program_dir/qorvex.exe" --ui=gui </dev/null >/dev/null 2>"$dir/err"
status=$?
err=$(cat "$dir/err")
expect_status 2
[[ "$err" == *"no windows can be opened"* ]] || fail "no message: $err"
finish_case

new_case usage_error
printf '' >A.MAK
run '' --frobnicate
expect_status 2
[[ "$err" == "qorvex: unknown option '--frobnicate'"*"Try 'qorvex --help' for more information."* ]] ||
  fail "not the usage error: $err"
# "/?" asks for help, as on Windows it does; no listing is written.
help=$("$wine" "$program_dir/qorvex.exe" '/?' </dev/null 2>"$dir/err")
status=$?
[[ $status -eq 0 && "$help" == "Usage: qorvex "* && ! -e A.TXT ]] || fail "/?: exit status $status: $help"
finish_case

# The arguments arrive as UTF-16: a name that the process's code page lacks
# (受注 under code page 1252) or that CP932 lacks (café, by its short name)
# leads to that very directory, never to a look-alike (cafe).
new_case directories_by_their_wide_names
mkdir 受注 café cafe
printf '' >受注/A.MAK
printf '' >café/B.MAK
printf '' >cafe/B.MAK
run '' --yes 受注 café
expect_status 0
expect_bytes 受注/A.TXT "$empty_listing" A.MAK
expect_bytes café/B.TXT "$empty_listing" B.MAK
[[ ! -e cafe/B.TXT ]] || fail "the look-alike cafe was written: $(ls cafe)"
finish_case

new_case a_directory_with_neither_a_cp932_nor_a_short_name
mkdir A
printf '' >A/A.MAK
run '' --yes A nowhere-é
expect_status 2
[[ "$err" == *"nowhere-"*"no short (8.3) name"* ]] || fail "no message: $err"
[[ ! -e A/A.TXT ]] || fail "the run began: $(ls A)"
finish_case

# A listing that another program holds open: replaced when the holder shares
# writing (here by a copy in place, Wine having no rename over an open file),
# else refused with a message that says so, the old listing whole.
new_case a_listing_another_program_holds_open
printf 'M.BAS\r\n' >A.MAK
printf 'Sub One ()\r\n' >M.BAS
run '' --yes
printf 'Sub One ()\r\nSub Two ()\r\n' >M.BAS
for share in rwd r; do
  cp A.TXT "$dir/before"
  "$wine" "$hold_open" A.TXT "$share" &
  holder=$!
  # Wine may take seconds to start a program on a busy machine.
  for _ in $(seq 600); do [[ -e A.TXT.held ]] && break; sleep 0.1; done
  [[ -e A.TXT.held ]] || fail "$share: the holder did not open A.TXT"
  run '' --yes
  rm -f A.TXT.held
  wait "$holder"
  if [[ $share == rwd ]]; then
    expect_status 0
    grep -q 'Sub Two' A.TXT || fail "$share: the listing was not replaced"
  else
    expect_status 2
    [[ "$err" == *"ほかのプログラムがこのファイルを開いています"* ]] || fail "$share: no message: $err"
    cmp -s A.TXT "$dir/before" || fail "$share: the old listing changed"
  fi
  [[ $(ls | grep -c qorvex-) -eq 0 ]] || fail "$share: a new file was left: $(ls)"
done
finish_case

new_case a_read_only_listing_stays
printf '' >A.MAK
printf '\x81\x79A.MAK\x81\x7a\r\nearlier\r\n' >A.TXT
"$wine" attrib +r A.TXT >/dev/null 2>&1
run '' --yes
expect_status 2
[[ "$err" == *"A.TXT"*"読み取り専用のファイルです"* ]] || fail "no message: $err"
# Each message that ends the run on a line of its own, on a pipe and on the
# console alike.
[[ "$err" == *$'\n'"qorvex: ファイル(A.TXT)は元のままです"* && "$err" != *"^J"* ]] ||
  fail "the messages not on lines of their own: $err"
printf '' >"$dir/typed"
python3 "$src/tests/wine/on_terminal.py" "$dir/typed" "$wine" "$program_dir/qorvex.exe" --ui=console \
  --yes >"$dir/terminal"
status=$?
err=$(cat "$dir/terminal")
expect_status 2
[[ "$err" == *"qorvex: ファイル(A.TXT)は元のままです"* && "$err" != *"^J"* ]] ||
  fail "on the console, the messages not on lines of their own: $err"
# The reason is the program's own wording, in the run's language too.
LC_MESSAGES=en_US.UTF-8 run '' --yes
expect_status 2
[[ "$err" == *"(A.TXT): the file is read-only (attrib -r makes it writable)."* ]] ||
  fail "the reason not in English: $err"
expect_bytes A.TXT '\x81\x79A.MAK\x81\x7a\r\nearlier\r\n'
[[ "$(stat -c %a A.TXT)" != *[2367]* ]] || fail "no longer read-only: $(stat -c %a A.TXT)"
chmod u+w A.TXT
finish_case

# Every form of a directory's path: "\\?\", which Windows passes on without
# resolving '/', "." or ".." (the example's ..\COMMON\COMMON.BAS), and a
# drive's current directory (Z:orders); the listing the same as from inside.
new_case every_form_of_a_path
cp -r "$src/examples/." .
dos=$("$wine" winepath -w "$PWD/orders" 2>/dev/null | tr -d '\r')
for form in "\\\\?\\$dos" "\\\\?\\${dos//\\//}" "${dos:0:2}orders"; do
  rm -f orders/ORDERS.TXT
  run '' --yes "$form"
  expect_status 0
  cmp -s orders/ORDERS.TXT expected/ORDERS.TXT || fail "$form: ORDERS.TXT differs from examples/expected"
done
"$wine" "$program_dir/qorvex.exe" --format=grep "\\\\?\\$dos" </dev/null >"$dir/out" 2>"$dir/err"
status=$? err=$(cat "$dir/err")
expect_status 0
grep -qF "\\\\?\\$dos\\Form1.frm:" "$dir/out" || fail "--format=grep paths: $(head -3 "$dir/out")"
finish_case

# qorvexw.exe, of the windows subsystem: started as Explorer starts it (no
# console), it runs as qorvex.exe does; what its parent redirected stays its
# own; from a console it writes there.
new_case windowed_program
cp "$windowed" "$program_dir/qorvexw.exe"
printf '' >A.MAK
"$wine" start /wait '..\bin\qorvexw.exe' --ui=console --yes </dev/null >/dev/null 2>&1
status=$? err=
expect_status 0
expect_bytes A.TXT "$empty_listing" A.MAK
"$wine" start /wait '..\bin\qorvexw.exe' --ui=console --yes nowhere-é </dev/null >/dev/null 2>&1
status=$?
expect_status 2
"$wine" "$program_dir/qorvexw.exe" --ui=console --yes nowhere-é </dev/null >/dev/null 2>"$dir/err"
status=$? err=$(cat "$dir/err")
expect_status 2
[[ "$err" == *"no short (8.3) name"* ]] || fail "redirected stderr lost: $err"
python3 "$src/tests/wine/on_terminal.py" /dev/null "$wine" cmd /c '..\bin\qorvexw.exe' --version \
  >"$dir/terminal"
[[ "$(cat "$dir/terminal")" == *"qorvex "[0-9]* ]] || fail "nothing on the console: $(cat "$dir/terminal")"
finish_case

# The standard streams checked: a full disk is a failure (with a word when
# it is the standard output's), a pipe whose reader has gone ends quietly.
new_case lost_standard_streams
printf 'M.BAS\r\n' >A.MAK
printf 'Sub S ()\r\n' >M.BAS
if [[ -w /dev/full ]]; then
  "$wine" "$program_dir/qorvex.exe" --ui=console --format=grep </dev/null >/dev/full 2>"$dir/err"
  status=$? err=$(cat "$dir/err")
  expect_status 2
  [[ "$err" == *"the standard output could not be written"* ]] || fail "no word of the full disk: $err"
  "$wine" "$program_dir/qorvex.exe" --ui=console --yes </dev/null >/dev/null 2>/dev/full
  status=$? err=
  expect_status 2
  [[ ! -e A.TXT ]] || fail "the run went on after its log was lost"
fi
closed_pipe 1 "$wine" "$program_dir/qorvex.exe" --ui=console --format=grep </dev/null 2>"$dir/err"
status=$? err=$(cat "$dir/err")
expect_status 0
[[ -z "$err" ]] || fail "a word on a closed pipe: $err"
finish_case

# -o FILE, the Windows user's way to a file (PowerShell 5's > writes what it
# gets as UTF-16): the bytes stdout would get, in FILE's place only after a
# run that ended well; FILE held open by a program that shares no writing,
# a read-only FILE and a name with no CP932 or short form fail, naming FILE,
# with FILE as it was.
new_case output_into_a_file
cp -r "$src/examples/." .
cd orders
"$wine" "$program_dir/qorvex.exe" --format=ctags -r </dev/null >"$dir/stdout" 2>/dev/null
printf 'earlier\r\n' >tags
cp tags "$dir/earlier"
run '' --format=ctags -r -o tags
expect_status 0
cmp -s tags "$dir/stdout" || fail "tags differ from what stdout gets: $(head -3 tags)"
grep -q '^ClearTextBoxes	sub/util.bas	' tags || fail "no tag of util.bas: $(head -5 tags)"
cp "$dir/earlier" tags
"$wine" "$hold_open" tags r &
holder=$!
for _ in $(seq 600); do [[ -e tags.held ]] && break; sleep 0.1; done
[[ -e tags.held ]] || fail "the holder did not open tags"
run '' --format=json -o tags
rm -f tags.held
wait "$holder"
expect_status 2
[[ "$err" == *"(tags)"* ]] || fail "held open: the message does not name tags: $err"
cmp -s tags "$dir/earlier" || fail "held open: tags changed"
"$wine" attrib +r tags >/dev/null 2>&1
run '' --format=grep -o tags
expect_status 2
[[ "$err" == *"tags"*"読み取り専用のファイルです"* ]] || fail "read-only: no message: $err"
chmod u+w tags
cmp -s tags "$dir/earlier" || fail "read-only: tags changed"
run '' --format=grep -o 'nowhere-é/out'
expect_status 2
[[ "$err" == *"nowhere-"*"no short (8.3) name"* ]] || fail "no CP932 form: no message: $err"
[[ $(ls -A | grep -c qorvex-) -eq 0 ]] || fail "a new file was left: $(ls -A)"
finish_case

tally "e2e (Wine, $LANG)"
