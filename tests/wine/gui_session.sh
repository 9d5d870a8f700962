#!/usr/bin/env bash
# The Windows build's tests of its windows, on a display of their own: Xvfb,
# and a wineserver in a fresh prefix of their own, since Wine opens no window
# in a prefix whose desktop started without a display (the other tests').
#   gui_session.sh WINESERVER WINE PREFIX LOCALES TEST_PROGRAM QORVEX_EXE SOURCE_DIR
# Runs TEST_PROGRAM once in the C locale and once in the Japanese one of
# LOCALES (made by wine_session.sh), its measures of the drawn texts again in
# both at 144 dpi, then QORVEX_EXE with its windows on the
# example project (--yes answers, the progress window shows), in Japanese and
# in English, whose listing must be byte for byte the expected one. Exit status 77 (skipped) without
# xvfb-run.
set -uo pipefail
wineserver=$1 wine=$2 prefix=$3 locales=$4 program=$5 exe=$6 src=$7

if [[ ${GUI_SESSION_INSIDE:-} != 1 ]]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "gui_session: xvfb-run is missing (apt-get install xvfb); the windows are not tested"
    exit 77
  fi
  # 96 dpi, so that a twip is 1/15 pixel as the layout assumes.
  exec env GUI_SESSION_INSIDE=1 xvfb-run -a -s "-screen 0 800x600x24 -dpi 96 -nolisten tcp" \
    bash "$0" "$@"
fi

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset WAYLAND_DISPLAY
"$wineserver" -k 2>/dev/null
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$wineserver" -p120 </dev/null >/dev/null 2>&1
"$wine" wineboot -i </dev/null >/dev/null 2>&1
# No window manager runs on this display: Wine draws the frames itself, and
# does not wait for a manager to take each window away.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
trap '"$wineserver" -k 2>/dev/null' EXIT

status=0
LC_ALL=C.UTF-8 "$wine" "$program" || status=1
LC_ALL=ja_JP.UTF-8 LOCPATH=$locales "$wine" "$program" || status=1
# The density Windows reports to a program that scales for itself.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
LC_ALL=C.UTF-8 "$wine" "$program" --gtest_filter='*Drawn*' || status=1
LC_ALL=ja_JP.UTF-8 LOCPATH=$locales "$wine" "$program" --gtest_filter='*Drawn*' || status=1
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

# In Japanese and in English (the UI language from LC_MESSAGES): the same
# listing.
for messages in ja_JP en_US; do
  work=$(mktemp -d)
  mkdir -p "$work/bin"
  cp "$exe" "$work/bin/qorvex.exe"
  printf '[QORVEX]\r\nSETTEI=0\r\n' >"$work/bin/QORVEX.INI"
  cp -r "$src/examples/." "$work/"
  (cd "$work/orders" && LC_ALL= LANG=ja_JP.UTF-8 LC_MESSAGES=$messages.UTF-8 LOCPATH=$locales \
    "$wine" "$work/bin/qorvex.exe" --ui=gui --yes --quiet </dev/null)
  run_status=$?
  if [[ $run_status -ne 0 ]] || ! cmp -s "$work/orders/ORDERS.TXT" "$work/expected/ORDERS.TXT"; then
    echo "FAIL: qorvex.exe with its windows ($messages): exit status $run_status, listing as expected: \
$(cmp -s "$work/orders/ORDERS.TXT" "$work/expected/ORDERS.TXT" && echo yes || echo no)"
    status=1
  else
    echo "qorvex.exe with its windows ($messages): the example's listing as expected"
  fi
  rm -rf "$work"
done
exit $status
