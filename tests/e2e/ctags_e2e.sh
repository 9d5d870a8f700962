#!/usr/bin/env bash
# --format=ctags over directories: a sorted tags file of every procedure of
# every project, whatever --procedures and the extraction string say, that
# Vim's :tag jumps from to the right module and line; nothing else on the
# disk changes. Usage: ctags_e2e.sh PROGRAM
set -uo pipefail
bin=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

start_case a_sorted_tags_file_of_every_procedure
dir="$root/work"
mkdir -p "$dir/orders/sub" "$dir/common" "$dir/bin"
cd "$dir"
cp "$bin" bin/qorvex
# The extraction string picks a comment, which is no tag.
printf '[QORVEX]\r\nSETTEI=0\r\nSTRING=TODO\r\n' >bin/QORVEX.INI
printf 'SUB\\UTIL.BAS\r\n..\\COMMON\\COMMON.BAS\r\nGONE.BAS\r\n' >orders/ORDERS.MAK
printf 'VERSION 5.00\r\nClass=clsQty; QTY.CLS\r\n' >orders/Q.vbp
printf "' TODO tidy\r\nSub ClearBoxes (f As Form)\r\nEnd Sub\r\n\r\nPublic Function Total() As Long\r\nEnd Function\r\n" \
  >orders/sub/Util.bas
printf 'x = 1\r\nSub CenterForm (f As Form)\r\nEnd Sub\r\n' >common/Common.bas
printf 'Private mQ As Long\r\nPublic Property Get Qty() As Long\r\nEnd Property\r\n' >orders/qty.cls
bin/qorvex --format=ctags -r -j 2 --vbp --procedures=sub >tags 2>"$root/err"
status=$?
err=$(cat "$root/err")
expect_status 0
grep -q 'GONE.BAS' "$root/err" || fail "the missing module is not reported: $err"
expect_bytes tags '%s\n' '!_TAG_FILE_FORMAT	2	/extended format/' \
  '!_TAG_FILE_SORTED	1	/0=unsorted, 1=sorted, 2=foldcase/' \
  'CenterForm	common/Common.bas	2;"	s' \
  'ClearBoxes	orders/sub/Util.bas	2;"	s' \
  'Qty	orders/qty.cls	2;"	p' \
  'Total	orders/sub/Util.bas	5;"	f'
[[ -z $(find . -newer orders/qty.cls -type f ! -name tags) ]] || fail "files written: $(find . -newer orders/qty.cls)"
if command -v vim >/dev/null; then
  for want in Total:orders/sub/Util.bas:5 CenterForm:common/Common.bas:2 Qty:orders/qty.cls:2; do
    rm -f "$root/at"
    vim -u NONE -i NONE -N -es -c "tag ${want%%:*}" \
      -c "call writefile([expand('%') . ':' . line('.')], '$root/at')" -c 'qa!' </dev/null
    [[ "${want%%:*}:$(cat "$root/at" 2>/dev/null)" == "$want" ]] ||
      fail ":tag ${want%%:*} went to $(cat "$root/at" 2>/dev/null), not ${want#*:}"
  done
else
  echo "SKIP: no vim, so no :tag jump checked"
fi
finish_case

tally ctags_e2e
