#!/usr/bin/env bash
# The one wineserver of a test run, in a fresh prefix ($WINEPREFIX).
#   wine_session.sh start WINESERVER WINE LOCALES
#       removes the prefix, makes it anew and leaves its server running; makes
#       the locales ja_JP.UTF-8 and en_US.UTF-8 in the directory LOCALES (for
#       LOCPATH)
#   wine_session.sh stop WINESERVER         ends the server and every program
#                                           still running in the prefix
set -euo pipefail
action=$1
wineserver=$2
: "${WINEPREFIX:?}"
unset DISPLAY WAYLAND_DISPLAY

case $action in
  start)
    wine=$3
    locales=$4
    mkdir -p "$locales"
    for locale in ja_JP en_US; do
      [[ -d $locales/$locale.UTF-8 ]] || localedef -i $locale -f UTF-8 "$locales/$locale.UTF-8"
    done
    # A server left by an interrupted run would keep the old prefix alive.
    [[ -d $WINEPREFIX ]] && { "$wineserver" -k 2>/dev/null || true; }
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Persistent, so that it outlives each test; it still ends by itself two
    # minutes after the last program if the stop step never comes. Its
    # descriptors are not ctest's, or ctest would wait for it to close them.
    "$wineserver" -p120 </dev/null >/dev/null 2>&1
    # The prefix is made by the first program started in it.
    "$wine" wineboot -i </dev/null >/dev/null 2>&1
    # Wine starts what serves a new console when the first program asks for
    # one; the tests then start several at once (a viewer in a console of its
    # own among them), so one is started here first, while nothing else runs.
    "$wine" cmd /c "start /wait cmd /c exit" </dev/null >/dev/null 2>&1 || true
    ;;
  stop)
    "$wineserver" -k 2>/dev/null || true
    ;;
esac
