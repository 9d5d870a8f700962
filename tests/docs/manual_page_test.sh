#!/usr/bin/env bash
# The manual page docs/qorvex.1: no warnings from mandoc's lint (nor from
# groff's, where groff is installed), the version of the build, no text run
# into the example above it, and installed by cmake --install. Its options
# are checked against --help by documented_options_test.py.
# Usage: manual_page_test.sh QORVEX_BINARY SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
bin=$1 page=$2/docs/qorvex.1 build=$3 version=$4
source "$2/tests/e2e/common.sh"
start_case manual_page

lint=$(mandoc -Tlint "$page" 2>&1) || fail "mandoc -Tlint: exit status $?"
[[ -z "$lint" ]] || fail "mandoc -Tlint reports: $lint"
if command -v groff >/dev/null; then
  warnings=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
  [[ -z "$warnings" ]] || fail "groff -ww reports: $warnings"
fi

th=$(grep -m1 '^\.TH ' "$page")
[[ "$th" == *"\"qorvex $version\""* ]] || fail "the page is not of version $version: $th"

# Text right after an indented example's .RE continues its paragraph, so a
# caption would stand on the line below the example with no blank between;
# a font macro (.B AUTO_OPEN) starts such text as well as a plain line does.
# Only a macro that starts a paragraph or a section may follow.
run_on=$(awk 'prev == ".RE" && $0 !~ /^\.(PP|P|LP|TP|IP|HP|SH|SS|RS|RE)( |$)/ {print FNR ": " $0}
  {prev = $0}' "$page")
[[ -z "$run_on" ]] || fail "text runs into the example above it (no .PP after .RE): $run_on"

prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
cmp -s "$page" "$prefix/share/man/man1/qorvex.1" || fail "not installed as share/man/man1/qorvex.1"

finish_case
tally manual_page
