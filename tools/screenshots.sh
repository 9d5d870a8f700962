#!/usr/bin/env bash
# Regenerates the pictures in docs/: the settings dialog (as on a first run),
# the progress window and a question, shown under Xvfb and grabbed from the
# screen, once as the Qt windows (settings-dialog.png, progress-window.png,
# question.png) and once as the Win32 windows of qorvex.exe under Wine, on a
# Japanese desktop (windows-*.png; tools/setup.sh windows first); each in
# Japanese and again in English (*-en.png).
#   tools/screenshots.sh [BUILD_DIR]   (default build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/screenshots}

if ! command -v xvfb-run >/dev/null; then
  echo "screenshots: xvfb-run is missing; install it with: apt-get install -y xvfb" >&2
  exit 1
fi
[[ -f "$build/CMakeCache.txt" ]] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEX_GUI=ON >/dev/null
cmake --build "$build" --target qorvex_screenshots | { grep -v '^ninja: no work to do' || true; }

mkdir -p docs
# 96 dpi, so that a twip is 1/15 pixel as the layout assumes. Japanese in
# the C locale, English in an English one, whose definition this system need
# not have: the texts are the program's.
for locale in C.UTF-8 en_US.UTF-8; do
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96 -nolisten tcp" \
    env -u WAYLAND_DISPLAY -u LANGUAGE QT_QPA_PLATFORM=xcb LC_ALL=$locale \
    "$build/qorvex_screenshots" docs
done

# The Win32 windows: in a prefix of their own, Wine drawing the frames itself
# since no window manager runs (as in tests/wine/gui_session.sh), and IPA
# Gothic standing in for the Japanese desktop's fonts, which Wine lacks, in
# the texts that Windows itself draws (message boxes, title bars).
cmake --build build/windows --target qorvex_win32_screenshots |
  { grep -v '^ninja: no work to do' || true; }
wine=$(sed -n 's/^QORVEX_WINE:FILEPATH=//p' build/windows/CMakeCache.txt)
wineserver=$(sed -n 's/^QORVEX_WINESERVER:FILEPATH=//p' build/windows/CMakeCache.txt)
export WINEPREFIX=$PWD/build/windows/wineprefix-screenshots WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX" build/windows/locale
for locale in ja_JP en_US; do
  [[ -d build/windows/locale/$locale.UTF-8 ]] ||
    localedef -i $locale -f UTF-8 build/windows/locale/$locale.UTF-8
done
xvfb-run -a -s "-screen 0 800x600x24 -dpi 96 -nolisten tcp" bash -c '
  "$1" wineboot -i </dev/null >/dev/null 2>&1
  "$1" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
  for face in "MS UI Gothic" "MS Shell Dlg" Tahoma; do
    "$1" reg add "HKCU\\Software\\Wine\\Fonts\\Replacements" /v "$face" /d IPAGothic /f \
      >/dev/null 2>&1
  done
  # The UI language, and with it the texts, from LC_MESSAGES; the code page
  # stays Japanese.
  status=0
  for messages in ja_JP en_US; do
    LC_ALL= LANG=ja_JP.UTF-8 LC_MESSAGES=$messages.UTF-8 LOCPATH=build/windows/locale \
      "$1" build/windows/qorvex_win32_screenshots.exe docs || status=1
  done
  "$2" -k
  exit $status' screenshots "$wine" "$wineserver"
