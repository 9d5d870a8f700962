#!/usr/bin/env bash
# Builds qorvex and runs it on a copy of the bundled example project, then
# shows the listing it wrote (converted from Shift_JIS for the terminal).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh" release

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/." "$work/"
# The settings file lives beside the program: a copy with settings that skip
# the dialog and also pick the lines marked with a star.
mkdir "$work/bin"
cp "$root/build/release/qorvex" "$work/bin/"
printf '[QORVEX]\r\nEXTENSIONS=TXT\r\nAUTO_OPEN=0\r\nSTRING=\x81\x9a\r\nSETTEI=0\r\n' >"$work/bin/QORVEX.INI"

cd "$work/orders"
"$work/bin/qorvex" --ui=console
echo "--- $(ls ./*.TXT) ---"
iconv -f CP932 -t UTF-8 ./*.TXT | tr -d '\r'
