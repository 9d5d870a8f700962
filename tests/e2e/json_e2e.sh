#!/usr/bin/env bash
# --format=json read by a real JSON parser (Python's, which takes no raw
# control character in a string): every line of the output is one object
# true to its module, whatever bytes the module holds (every control byte,
# bytes CP932 cannot read), a line far longer than the scan's pieces
# included; nothing on the disk changes, and a missing module is reported on
# stderr.
# Usage: json_e2e.sh PROGRAM
set -uo pipefail
bin=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }

start_case every_line_parses_and_is_true_to_its_module
dir="$root/work"
mkdir -p "$dir/sub" && cd "$dir"
printf 'SUB\\UTIL.BAS\r\nGONE.BAS\r\n' >P.MAK
{
  printf 'Sub Main ()\r\n'
  # Quotes, backslashes, controls, ソ (its second byte is '\'), a lead byte
  # before a quote, a byte CP932 leaves unassigned.
  printf 'Sub Q () \x27 "a\\b"\t\x1b\x01\x83\x5c\x81"\xa0\r\n'
  printf 'x = 1\r\n'
  # A line of 3 MiB whose double-byte characters start at odd offsets.
  printf 'Public Function Big() \x27 x'
  head -c 3145728 /dev/zero | tr '\0' '\101' | sed 's/A/\x8e\xf3/g'
  printf '\r\n'
  printf 'Property Get \x8e\xf3\x92\x8d()\r\n'
  # Every control byte but LF (NUL and a lone CR among them), DEL, and a
  # lead byte with no second byte at the line's end.
  printf 'Sub C () \x27'
  for ((c = 0; c < 32; c++)); do ((c == 10)) || printf "\\x$(printf %02x "$c")"; done
  printf '\x7f\x81\r\n'
} >sub/Util.bas
"$bin" --format=json --procedures=all >"$root/out" 2>"$root/err"
status=$?
err=$(cat "$root/err")
expect_status 0
grep -q 'GONE.BAS' "$root/err" || fail "the missing module is not reported: $err"
[[ -z $(find . -newer P.MAK -type f ! -path ./sub/Util.bas) ]] || fail "files written: $(ls -R)"
python3 - "$root/out" <<'PY' || fail "the output is not as its module"
import json, sys
lines = open(sys.argv[1], "rb").read().decode("utf-8").split("\n")
assert lines[-1] == "", "no line end at the end"
objects = [json.loads(line) for line in lines[:-1]]
common = {"project": "P.MAK", "module": "SUB\\UTIL.BAS", "path": "sub/Util.bas"}
want = [
    dict(common, line=1, text="Sub Main ()", kind="sub", name="Main"),
    dict(common, line=2, text="Sub Q () ' \"a\\b\"\t\x1b\x01\u30bd\ufffd\"\ufffd",
         kind="sub", name="Q"),
    dict(common, line=4, text="Public Function Big() ' x" + "\u53d7" * 3145728,
         kind="function", name="Big"),
    dict(common, line=5, text="Property Get \u53d7\u6ce8()", kind="property",
         name="\u53d7\u6ce8"),
    dict(common, line=6, text="Sub C () '" + "".join(chr(c) for c in range(32) if c != 10)
         + "\x7f\ufffd", kind="sub", name="C"),
]
for got, expected in zip(objects, want):
    if got != expected:
        print("got", repr(got)[:300], "\nwant", repr(expected)[:300])
        sys.exit(1)
assert len(objects) == len(want), len(objects)
PY
finish_case

tally json_e2e
