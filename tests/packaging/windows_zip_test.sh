#!/usr/bin/env bash
# The zip that `tools/package.sh windows` builds from this build: its files,
# both programs' subsystems, symbols, version resources and manifests
# (mingw-w64's objdump and windres), the README's line ends, and the unpacked
# programs run under Wine on the example project.
# Usage: windows_zip_test.sh BUILD_DIR SOURCE_DIR VERSION WINE
set -uo pipefail
build=$1 src=$2 version=$3 wine=$4
bin=/dev/null
source "$src/tests/e2e/common.sh"
tmp=$root
name=qorvex-$version-win64
objdump=x86_64-w64-mingw32-objdump windres=x86_64-w64-mingw32-windres
start_case windows_zip

"$src/tools/package.sh" windows "$build" "$tmp/out" >/dev/null ||
  { fail "tools/package.sh windows"; tally "windows zip"; exit; }
zip=$tmp/out/$name.zip
[[ -f "$zip" ]] || { fail "no $name.zip: $(ls "$tmp/out")"; tally "windows zip"; exit; }
listed=$(unzip -Z1 "$zip")
for want in qorvex.exe qorvexw.exe README.txt examples/orders/ORDERS.MAK examples/expected/ORDERS.TXT \
  examples/inventory/Inventory.vbp; do
  grep -qxF "$name/$want" <<<"$listed" || fail "the zip lacks $name/$want"
done
unzip -q "$zip" -d "$tmp/unpacked" || fail "unzip"
dir=$tmp/unpacked/$name

# The programs: subsystem, no symbols or debug information, version, manifest.
declare -A subsystem=([qorvex.exe]="(Windows CUI)" [qorvexw.exe]="(Windows GUI)")
numbers="${version//./, }, 0"
for exe in qorvex.exe qorvexw.exe; do
  headers=$("$objdump" -p "$dir/$exe")
  [[ "$(grep '^Subsystem' <<<"$headers")" == *"${subsystem[$exe]}" ]] ||
    fail "$exe subsystem: $(grep '^Subsystem' <<<"$headers")"
  "$objdump" -h "$dir/$exe" | grep -q '\.debug' && fail "$exe has debug sections"
  [[ "$("$objdump" -t "$dir/$exe" | grep -c '^\[')" -eq 0 ]] || fail "$exe has a symbol table"
  resources=$("$windres" -i "$dir/$exe" -O rc 2>&1)
  for want in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" 'VALUE "ProductName", "QORVEX"' \
    "VALUE \"ProductVersion\", \"$version\"" "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"OriginalFilename\", \"$exe\"" 'VALUE "FileDescription", "QORVEX: ' \
    'longPathAware xmlns=""http://schemas.microsoft.com/SMI/2016/WindowsSettings"">true<' \
    '>PerMonitorV2' 'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""'; do
    grep -qF -- "$want" <<<"$resources" || fail "$exe resources lack: $want"
  done
done

# The README: plain ASCII text with CR LF, for Notepad and `type`.
readme=$dir/README.txt
[[ $(grep -c $'\r$' "$readme") -eq $(wc -l <"$readme") ]] || fail "README.txt has lines without CR LF"
LC_ALL=C grep -qP '[^\x00-\x7f]' "$readme" && fail "README.txt is not ASCII"
for want in "QORVEX $version" "qorvexw.exe" "%APPDATA%\\qorvex\\QORVEX.INI" "[extensions]"; do
  grep -qF -- "$want" "$readme" || fail "README.txt does not say $want"
done

# Each unpacked program on the unpacked example, its settings beside it.
for exe in qorvex.exe qorvexw.exe; do
  copy=$tmp/run-$exe
  cp -r "$dir" "$copy"
  printf '[QORVEX]\r\nSETTEI=0\r\n' >"$copy/QORVEX.INI"
  (cd "$copy/examples/orders" && "$wine" "$copy/$exe" --ui=console --yes </dev/null >/dev/null 2>"$copy/err")
  status=$? err=$(cat "$copy/err")
  expect_status 0
  cmp -s "$copy/examples/orders/ORDERS.TXT" "$src/examples/expected/ORDERS.TXT" ||
    fail "$exe: ORDERS.TXT differs from examples/expected"
done

finish_case
tally "windows zip"
