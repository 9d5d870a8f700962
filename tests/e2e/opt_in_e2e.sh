#!/usr/bin/env bash
# The opt-in options, through the built program: directories,
# -r and -j, --vbp, --procedures, --format=grep, the settings for one run. Without them the program behaves as designed, which
# run_e2e.sh checks. Usage: opt_in_e2e.sh QORVEX_BINARY SOURCE_DIR
set -uo pipefail
bin=$(realpath "$1")
src=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# A case: a fresh work directory, the program beside settings of its own
# (SETTEI=0 and whatever the case adds), and the case's function run there.
check() {
  start_case "$1"
  here="$root/$1"
  mkdir -p "$here/bin" "$here/work"
  cp "$bin" "$here/bin/qorvex"
  printf '[QORVEX]\r\nSETTEI=0\r\n%b' "${3:-}" >"$here/bin/QORVEX.INI"
  pushd "$here/work" >/dev/null || return
  "$2"
  popd >/dev/null || return
  finish_case
}

# qorvex ARGS...: stdin from /dev/null, sets $status, $out and $err.
qorvex() {
  out=$(QORVEX_WININI="$here/win.ini" "$here/bin/qorvex" --ui=console "$@" 2>"$here/err" </dev/null)
  status=$?
  err=$(cat "$here/err")
}
want_status() { ((status == $1)) || fail "exit status $status, not $1: $err"; }
same_file() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

# The example project (orders/ and the common/ beside it) in directory $1.
example_in() { mkdir -p "$1" && cp -r "$src/examples/orders" "$src/examples/common" "$1/"; }

usage_errors() {
  local args
  for args in '-j 2' '--jobs 3 .' '-j 0 --yes' '-j x --yes' '-j 257 --yes' '--jobs= --yes' \
    '-j' '-j2x --yes' '--recurse'; do
    printf '' >A.MAK
    # shellcheck disable=SC2086
    qorvex $args
    want_status 2
    [[ "$err" == *$'\nTry \'qorvex --help\' for more information.' && $(grep -c '' <<<"$err") -eq 2 ]] ||
      fail "$args: not a usage error: $err"
    [[ ! -e A.TXT ]] || fail "$args: a listing was written"
  done
}

# -r: the current directory and every directory under it that holds a
# project, in byte order of their paths ("b-c" before "b/c"), never through
# the link back up; the status line names each.
recursive_in_byte_order() {
  printf '' >A.MAK
  example_in x
  mkdir -p b/c b-c docs
  printf '' >b/c/C.MAK
  printf '' >b-c/B.MAK
  ln -s ../.. b/c/up
  qorvex -r --yes
  want_status 0
  local want
  want=$(printf '%s\n' '実行中 A.MAK' '抽出ファイル(A.TXT)を書き込みました: モジュール 0 個、合計 0 行' \
    '実行中 b-c/B.MAK' '抽出ファイル(B.TXT)を書き込みました: モジュール 0 個、合計 0 行' \
    '実行中 b/c/C.MAK' '抽出ファイル(C.TXT)を書き込みました: モジュール 0 個、合計 0 行' \
    '実行中 x/orders/ORDERS.MAK' '実行２ x/orders/ORDERS.MAK' \
    '抽出ファイル(ORDERS.TXT)を書き込みました: モジュール 4 個、合計 502 行')
  [[ "$err" == "$want" ]] || fail "not the directories in order: $err"
  same_file x/orders/ORDERS.TXT "$src/examples/expected/ORDERS.TXT"
  [[ $(find . -name '*.TXT' | wc -l) -eq 4 ]] || fail "listings: $(find . -name '*.TXT')"
}

# -j: the listings that one directory after the other gives, each
# directory's messages whole and behind its path, in the order of the paths.
jobs_side_by_side() {
  local i
  for i in 00 01 02 03 04 05 06 07 08 09 10 11; do example_in "p$i"; done
  printf 'GONE.BAS\r\n' >p05/orders/ORDERS.MAK
  qorvex -r -j 4 --yes
  want_status 0
  for i in 00 01 02 03 04 06 07 08 09 10 11; do
    same_file "p$i/orders/ORDERS.TXT" "$src/examples/expected/ORDERS.TXT"
  done
  # The status line before each directory, then its messages.
  local want='' done='抽出ファイル(ORDERS.TXT)を書き込みました: モジュール'
  for i in 00 01 02 03 04 05 06 07 08 09 10 11; do
    want+="実行中 p$i/orders"$'\n'
    if [[ $i == 05 ]]; then
      want+=$(printf 'p05/orders: %s\n' 'qorvex: プロジェクトファイル(ORDERS.MAK)の' \
        'モジュール（GONE.BAS)がありません。' '' '無視します、よろしいですか？' '→ OK (--yes)' \
        "$done 1 個、合計 0 行")$'\n'
    else
      want+="p$i/orders: $done 4 個、合計 502 行"$'\n'
    fi
  done
  [[ "$err"$'\n' == "$want" ]] || fail "-j: not each directory's lines whole and in order: $err"
  qorvex -r -j 4 --yes --quiet
  want_status 0
  [[ "$err" == 'p05/orders: qorvex: プロジェクトファイル(ORDERS.MAK)の モジュール（GONE.BAS)がありません。 無視します、よろしいですか？ → OK (--yes)' ]] ||
    fail "-j --quiet printed more than the missing module's line: $err"
}

# -j where the system starts fewer threads than asked: each thread's stack
# (300 MB) fits in the address space (1 GB) only a few times. Every directory
# is listed and matched as one after the other does, with one notice and exit
# status 0. The sanitizers reserve far more address space than that.
jobs_under_a_thread_limit() {
  ((sanitized == 0)) || return 0
  local i one
  for i in 0 1 2 3 4 5; do example_in "p$i"; done
  limited() { (ulimit -s 300000 && ulimit -v 1000000 && exec "$here/bin/qorvex" --ui=console "$@" </dev/null); }
  err=$(limited -r -j 6 --yes 2>&1 >/dev/null)
  status=$?
  want_status 0
  for i in 0 1 2 3 4 5; do same_file "p$i/orders/ORDERS.TXT" "$src/examples/expected/ORDERS.TXT"; done
  [[ $(grep -c 'スレッドを開始できません。' <<<"$err") -eq 1 ]] || fail "not one notice: $err"
  one=$("$here/bin/qorvex" --ui=console --format=grep -r </dev/null)
  out=$(limited --format=grep -r -j 6 2>/dev/null)
  status=$?
  want_status 0
  [[ "$out" == "$one" ]] || fail "-j under a thread limit gave other matches: $out"
}

# A file error ends its directory's run, named with the directory; the next
# directory is still handled, and the status is 2. Cancel stops the run.
errors_and_cancel() {
  mkdir a b
  printf '' >a/A.MAK
  mkdir a/A.TXT  # a directory is never replaced by a listing
  printf '' >b/B.MAK
  qorvex --yes a b
  want_status 2
  [[ "$err" == *"qorvex: a: ファイル(A.TXT)を作成できません: "* ]] || fail "no file error: $err"
  [[ -s b/B.TXT ]] || fail "b was not handled after a's error"
  rm -r b/B.TXT a/A.TXT
  printf 'notes\r\n' >a/A.TXT
  qorvex a b nosuch
  want_status 2
  [[ ! -e b/B.TXT && "$err" == *"ディレクトリ(nosuch)がありません"* ]] ||
    fail "Cancel in a did not stop the run, or nosuch was not reported: $err"
  qorvex a b
  want_status 1
}

unreadable_directory() {
  ((EUID != 0)) || return 0  # root reads every directory
  mkdir -p ok locked/in
  printf '' >ok/A.MAK
  printf '' >locked/in/L.MAK
  chmod 0 locked
  qorvex -r --yes
  want_status 2
  [[ "$err" == *"ディレクトリ(locked)を読み込めません: Permission denied"* && -s ok/A.TXT ]] ||
    fail "locked was not reported and passed over: $err"
}

# A project file as an argument: that project alone, in its own directory,
# named in any letter case, by a path from anywhere, beside a directory; a
# file that is no project of the kind in use is a usage error.
project_file_arguments() {
  example_in x
  printf '' >x/orders/OTHER.MAK
  qorvex --yes x/orders/orders.mak
  want_status 0
  same_file x/orders/ORDERS.TXT "$src/examples/expected/ORDERS.TXT"
  [[ ! -e x/orders/OTHER.TXT && ! -e ORDERS.TXT ]] || fail "more than the project named was run"
  rm x/orders/ORDERS.TXT
  cp -r "$src/examples/inventory" .
  qorvex --yes --vbp "$PWD/x/orders/ORDERS.MAK" inventory/inventory.VBP
  want_status 0
  same_file x/orders/ORDERS.TXT "$src/examples/expected/ORDERS.TXT"
  same_file inventory/Inventory.TXT "$src/examples/expected/Inventory.TXT"
  local args
  for args in 'x/orders/Form1.frm' 'inventory/Inventory.vbp' 'x x/orders/ORDERS.MAK x/common/Common.bas'; do
    rm -f x/orders/ORDERS.TXT
    # shellcheck disable=SC2086
    qorvex --yes $args
    want_status 2
    [[ "$err" == "qorvex: '"*"' is neither a directory nor a project file (*.mak)"$'\nTry \'qorvex --help\' for more information.' ]] ||
      fail "$args: not a usage error: $err"
    [[ ! -e x/orders/ORDERS.TXT ]] || fail "$args: a listing was written"
  done
}

# --vbp: the VB6 example gives its expected listing, found with -r too; a
# .mak and a .vbp of one stem write one listing, and the second is refused.
vbp_projects() {
  cp -r "$src/examples/inventory" .
  qorvex --yes inventory
  want_status 0
  [[ ! -e inventory/Inventory.TXT ]] || fail "a .vbp was handled without --vbp"
  qorvex --yes --vbp -r
  want_status 0
  same_file inventory/Inventory.TXT "$src/examples/expected/Inventory.TXT"
  printf '' >inventory/INVENTORY.MAK
  qorvex --yes --vbp inventory
  want_status 0
  [[ "$err" == *"抽出ファイル(Inventory.TXT)は、プロジェクトファイル(INVENTORY.MAK)の抽出ファイルです。このプロジェクトは処理しません。"* ]] ||
    fail "the .vbp was not refused: $err"
  [[ "$(head -n 1 inventory/Inventory.TXT | iconv -f CP932 -t UTF-8)" == "【INVENTORY.MAK】"$'\r' ]] ||
    fail "the .mak's listing was replaced"
}

# --procedures=all with --vbp: the VB6 example's whole outline; with the
# default rule, or --procedures=sub, the listing of the built-in rule.
procedures_all() {
  cp -r "$src/examples/inventory" .
  qorvex --yes --vbp --procedures=all inventory
  want_status 0
  same_file inventory/Inventory.TXT "$src/examples/expected/Inventory-ALL.TXT"
  qorvex --yes --vbp --procedures=all --procedures=sub inventory
  want_status 0
  same_file inventory/Inventory.TXT "$src/examples/expected/Inventory.TXT"
  local args
  for args in '--procedures=' '--procedures=ALL' '--procedures'; do
    qorvex --yes --vbp "$args" inventory
    want_status 2
    [[ "$err" == "qorvex: "*"'--procedures'"*$'\nTry \'qorvex --help\''* ]] || fail "$args: no usage error: $err"
  done
}

# A listing of every file below the current directory with its checksum.
tree_sums() { find . -type f -print0 | sort -z | xargs -0 md5sum; }

# --format=grep: the selected lines as PATH:LINE:TEXT, in the terminal's
# encoding, nothing on the disk changed, even with no settings file (whose
# dialog would store one); missing modules on stderr, status 0.
grep_format() {
  cp -r "$src/examples/." .
  rm "$here/bin/QORVEX.INI"
  printf 'GONE.BAS\r\n' >orders/extra.mak
  local before
  before=$(tree_sums)
  qorvex --format=grep orders
  want_status 0
  [[ "$(tree_sums)" == "$before" && ! -e "$here/bin/QORVEX.INI" ]] || fail "the disk changed"
  [[ "$err" == "qorvex: プロジェクトファイル(orders/extra.mak)のモジュール（GONE.BAS)がありません。" ]] ||
    fail "not the one report: $err"
  [[ "$(head -n 2 <<<"$out")" == $'orders/Form1.frm:80:Sub Command1_Click ()\norders/Form1.frm:87:Sub Command2_Click ()' &&
    "$(grep -c '' <<<"$out")" -eq 19 && "$out" == *$'\ncommon/Common.bas:27:Sub CenterForm (f As Form)\n'* &&
    "$out" == *$'\norders/sub/util.bas:29:Sub PrintOrders ()' ]] || fail "not the lines of ORDERS.MAK: $out"
  # The extraction string's line, converted to UTF-8.
  printf '[QORVEX]\r\nSETTEI=0\r\nSTRING=%s\r\n' "$(printf '★' | iconv -f UTF-8 -t CP932)" >"$here/bin/QORVEX.INI"
  qorvex --format=grep orders
  [[ "$out" == *$'\norders/sub/util.bas:23:    \' ★ 消費税率を変えるときは TAX_RATE と一緒にここも見直す\n'* ]] ||
    fail "the ★ line is not in UTF-8: $out"
  # Side by side the same lines in the same order, with every kind of
  # procedure and the VB6 project; no --yes needed, since nothing is asked.
  qorvex --format=grep -r --vbp --procedures=all
  local one=$out
  qorvex --format=grep -r -j 4 --vbp --procedures=all
  want_status 0
  [[ "$out" == "$one" && "$(grep -c '^inventory/' <<<"$out")" -eq 25 ]] || fail "-j gave other lines: $out"
  [[ "$(tree_sums)" == "$before" ]] || fail "the disk changed with -r"
  if command -v vim >/dev/null; then
    # Vim's quickfix list takes every line, and the 14th leads to its place.
    printf '%s\n' "$one" >"$here/quickfix"
    vim -u NONE -i NONE -es -q "$here/quickfix" -c 'silent cc 14' \
      -c "call writefile([len(filter(getqflist(), 'v:val.valid')), expand('%') . ':' . line('.')], '$here/vim.out')" \
      -c 'qa!' </dev/null >/dev/null 2>&1
    [[ "$(cat "$here/vim.out" 2>/dev/null)" == "$(grep -c '' <<<"$one")"$'\n'"$(sed -n 14p <<<"$one" | cut -d: -f1,2)" ]] ||
      fail "vim -q: $(cat "$here/vim.out")"
  fi
  # Lines that cannot reach the standard output are a failure, with a word
  # of it, plainly and side by side.
  if [[ -w /dev/full ]]; then
    for args in 'orders' '-r -j 2'; do
      # shellcheck disable=SC2086
      QORVEX_WININI="$here/win.ini" "$here/bin/qorvex" --ui=console --format=grep $args \
        >/dev/full 2>"$here/err" </dev/null
      status=$?
      err=$(cat "$here/err")
      want_status 2
      [[ "$err" == *"the standard output could not be written"* ]] || fail "no word of /dev/full: $err"
    done
  fi
  # A reader that has gone ends the run quietly, as ripgrep does; an output
  # the program was started without is a failure, with a word.
  for args in 'orders' '-r -j 2'; do
    # shellcheck disable=SC2086
    QORVEX_WININI="$here/win.ini" closed_pipe 1 "$here/bin/qorvex" --ui=console --format=grep $args \
      2>"$here/err" </dev/null
    status=$?
    err=$(cat "$here/err")
    want_status 0
    [[ "$err" != *"could not be written"* ]] || fail "a word on a closed pipe: $err"
    # shellcheck disable=SC2086
    QORVEX_WININI="$here/win.ini" "$here/bin/qorvex" --ui=console --format=grep $args >&- \
      2>"$here/err" </dev/null
    status=$?
    err=$(cat "$here/err")
    want_status 2
    [[ "$err" == *"the standard output could not be written (Bad file descriptor)"* ]] ||
      fail "no word of the closed output: $err"
  done
  # | head -c1 over more lines than a pipe holds.
  mkdir many
  { printf 'M.BAS\r\n' >many/MANY.MAK; }
  yes $'Sub S ()\r' | head -n 200000 >many/M.BAS
  QORVEX_WININI="$here/win.ini" "$here/bin/qorvex" --ui=console --format=grep many 2>"$here/err" \
    </dev/null | head -c1 >/dev/null
  status=${PIPESTATUS[0]}
  err=$(cat "$here/err")
  want_status 0
  [[ -z "$err" ]] || fail "a word after head: $err"
  rm -r many
  for args in '--format=grep --ui=gui' '--format=xml'; do
    # shellcheck disable=SC2086
    qorvex $args orders
    want_status 2
  done
}

# --ext, --string, --auto-open, --no-dialog: used for the run in place of the
# settings file's, the dialog skipped (it would store), the file byte for byte
# as it was, or still absent; a setting the option does not take is a usage
# error.
settings_for_one_run() {
  cp -r "$src/examples/." .
  rm "$here/bin/QORVEX.INI"
  qorvex --ext=LST --string=★ --auto-open=0 orders
  want_status 0
  same_file orders/ORDERS.LST "$src/examples/expected/ORDERS-STRING-STAR.TXT"
  [[ ! -e "$here/bin/QORVEX.INI" && ! -e orders/ORDERS.TXT ]] || fail "a settings file or a .TXT was written"
  local stored=$'[QORVEX]\r\nSETTEI=1\r\nEXTENSIONS=SUB\r\n'
  printf '%s' "$stored" >"$here/bin/QORVEX.INI"
  cp "$here/bin/QORVEX.INI" "$here/stored"
  qorvex --no-dialog orders
  want_status 0
  same_file orders/ORDERS.SUB "$src/examples/expected/ORDERS.TXT"
  qorvex --string=★ --string= --ext=TXT orders
  want_status 0
  same_file orders/ORDERS.TXT "$src/examples/expected/ORDERS.TXT"
  local args
  for args in --auto-open=all --auto-open=-1 --ext= --ext=../x "--string=$(printf '\xff')"; do
    qorvex "$args" orders
    want_status 2
    [[ "$err" == "qorvex: invalid argument "*$'\nTry \'qorvex --help\' for more information.' ]] ||
      fail "$args: not a usage error: $err"
  done
  same_file "$here/bin/QORVEX.INI" "$here/stored"
}

check usage_errors usage_errors
check recursive_in_byte_order recursive_in_byte_order
check jobs_side_by_side jobs_side_by_side
check jobs_under_a_thread_limit jobs_under_a_thread_limit
check errors_and_cancel errors_and_cancel
check unreadable_directory unreadable_directory
check project_file_arguments project_file_arguments
check vbp_projects vbp_projects
check procedures_all procedures_all
check grep_format grep_format
check settings_for_one_run settings_for_one_run

tally "beyond e2e"
