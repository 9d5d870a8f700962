#!/usr/bin/env bash
# -o FILE: the output for tools in FILE, which a new file beside it replaces
# only when the run ends with status 0; FILE as it was after a failed run, a
# FILE refused before the run, and a stop by Ctrl-C, each with a message that
# names FILE. Usage: output_e2e.sh PROGRAM
set -uo pipefail
bin=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# A directory with one project (A.MAK, two procedures) and an earlier FILE.
new_case() {
  start_case "$1"
  dir="$root/$1"
  mkdir -p "$dir/bin" "$dir/work" && cd "$dir/work" || exit 1
  cp "$bin" "$dir/bin/qorvex"
  printf '[QORVEX]\r\nSETTEI=0\r\n' >"$dir/bin/QORVEX.INI"
  printf 'M.BAS\r\n' >A.MAK
  printf 'Sub One ()\r\nEnd Sub\r\nSub Two ()\r\n' >M.BAS
  printf 'earlier\n' >earlier
}
run() {
  "$dir/bin/qorvex" "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  err=$(cat "$dir/err")
}
new_files() { find "$dir" -name '.qorvex-*'; }
expect_earlier() {  # FILE
  cmp -s "$1" "$dir/work/earlier" || fail "$1 was touched: $(head -c 200 "$1")"
  [[ -z $(new_files) ]] || fail "a new file is left: $(new_files)"
}

new_case grep_lines_replace_the_file_through_a_link_keeping_its_mode
mkdir kept
cp earlier kept/matches
chmod 600 kept/matches
ln -s kept/matches matches
run --format=grep -o matches
expect_status 0
[[ -L matches ]] || fail "the link was replaced"
expect_bytes kept/matches 'M.BAS:1:Sub One ()\nM.BAS:3:Sub Two ()\n'
[[ $(stat -c %a kept/matches) == 600 ]] || fail "mode $(stat -c %a kept/matches)"
[[ ! -s $dir/out && -z $err ]] || fail "stdout or stderr: $(cat "$dir/out") $err"
[[ -z $(new_files) ]] || fail "a new file is left: $(new_files)"
finish_case

# A Japanese name, as the terminal spells it.
new_case tags_of_directories_into_a_new_file
mkdir -p sub/deeper && cp A.MAK M.BAS sub/deeper/
run --format=ctags -r -j 2 --output=タグ
expect_status 0
expect_bytes タグ '%s\n' '!_TAG_FILE_FORMAT	2	/extended format/' \
  '!_TAG_FILE_SORTED	1	/0=unsorted, 1=sorted, 2=foldcase/' \
  'One	M.BAS	1;"	s' 'One	sub/deeper/M.BAS	1;"	s' \
  'Two	M.BAS	3;"	s' 'Two	sub/deeper/M.BAS	3;"	s'
finish_case

# A module of the second directory cannot be read (/proc/self/mem fails
# at its start, even for root): what there is is no whole output.
new_case a_failed_run_leaves_the_file
mkdir broken && ln -s /proc/self/mem broken/M.BAS && cp A.MAK broken/
cp earlier out.json
run --format=json -o out.json . broken
expect_status 2
expect_earlier out.json
[[ $err == *"out.json"* ]] || fail "the message does not name the file: $err"
finish_case

new_case files_refused_before_the_run
ln -s nowhere dangling
mkfifo fifo
for file in . fifo dangling /dev/null no/such/dir/out "$dir/work"; do
  run --format=grep -o "$file"
  expect_status 2
  [[ $err == *"($file)"* ]] || fail "-o $file: the message does not name it: $err"
  if [[ $file == fifo || $file == /dev/null ]]; then
    [[ $err == *"通常のファイルではありません"* ]] || fail "-o $file: the reason is not told: $err"
  fi
done
[[ -p fifo && -L dangling && -c /dev/null ]] || fail "an entry was replaced: $(ls -l)"
[[ -z $(new_files) ]] || fail "a new file is left: $(new_files)"
finish_case

new_case the_listing_takes_no_file
cp earlier out
run -o out
expect_status 2
[[ $err == *"-o writes a --format for tools"* ]] || fail "no usage error: $err"
expect_earlier out
[[ ! -e A.TXT ]] || fail "a listing was written"
finish_case

# The run waits on a full error stream (a FIFO nobody reads) with more than
# a block of matches written; Ctrl-C removes the new file, FILE stays.
new_case stopped_by_ctrl_c_the_file_stays
for ((i = 1; i <= 5000; i++)); do printf 'Sub S%d ()\r\n' "$i"; done >M.BAS
{
  printf 'M.BAS\r\n'
  for ((i = 1; i <= 3000; i++)); do printf 'GONE%d.BAS\r\n' "$i"; done
} >A.MAK
cp earlier out
mkfifo stderr
exec 4<>stderr
env --default-signal=INT "$dir/bin/qorvex" --format=grep -o out >/dev/null 2>stderr &
waiting=$!
for _ in $(seq 100); do
  [[ -n $(new_files) && -s $(new_files | head -1) ]] && break
  sleep 0.1
done
[[ -s $(new_files | head -1) ]] || fail "no new file with bytes"
kill -INT "$waiting"
wait "$waiting"
status=$? err=''
exec 4>&-
expect_status 130
expect_earlier out
finish_case

tally output_e2e
