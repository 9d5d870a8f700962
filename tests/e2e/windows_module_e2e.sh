#!/usr/bin/env bash
# The windows as a module: the program links and maps no Qt library unless it
# shows windows, finds its module beside itself or in the installed layout,
# and falls back or fails with a message when the module is missing or
# broken. Usage:
#   windows_module_e2e.sh PROGRAM PEAK_RSS STALE_MODULE SOURCE_DIR BUILD_DIR [MODULE]
# MODULE is absent in a build without the windows.
set -uo pipefail
bin=$(realpath "$1")
peak_rss=$(realpath "$2")
stale=$(realpath "$3")
src=$(realpath "$4")
build=$(realpath "$5")
module=${6:+$(realpath "$6")}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# A copy of the program in "$dir/bin" (a name with a blank, since a copy must
# work wherever it lies) beside its settings file, and the example project
# as the current directory.
new_case() {
  start_case "$1"
  dir="$root/$case_name"
  progdir="$dir/bin dir"
  mkdir -p "$progdir" "$dir/work"
  cp "$bin" "$progdir/qorvex"
  printf '[QORVEX]\r\nSETTEI=0\r\n' >"$progdir/QORVEX.INI"
  cp -r "$src/examples/." "$dir/work"
  cd "$dir/work/orders"
}

# Runs the copy with the arguments given, no input; sets $status, $err and
# $libs (the libraries the dynamic loader mapped).
run() {
  err=$(LD_DEBUG=libs LD_DEBUG_OUTPUT="$dir/ld" "$progdir/qorvex" "$@" </dev/null 2>&1 >/dev/null)
  status=$?
  libs=$(cat "$dir"/ld.* 2>/dev/null | grep 'calling init' || true)
  rm -f "$dir"/ld.*
}

expect_listing() {
  cmp -s ORDERS.TXT ../expected/ORDERS.TXT || fail "ORDERS.TXT differs from examples/expected"
}
expect_qt() {  # yes or no
  local mapped=no
  grep -q 'libQt6' <<<"$libs" && mapped=yes
  [[ $mapped == "$1" ]] || fail "Qt mapped: $mapped, expected $1"
}
expect_err() { [[ "$err" == *"$1"* ]] || fail "no '$1' in: $err"; }

new_case program_needs_no_qt_library
needed=$(readelf -d "$bin" | grep NEEDED)
[[ -n $needed ]] || fail "readelf shows no NEEDED entries"
grep -q 'libQt' <<<"$needed" && fail "the program links Qt: $needed"
finish_case

new_case console_run_maps_no_qt
[[ -n $module ]] && cp "$module" "$progdir/"
run --ui=console --yes
expect_status 0
expect_listing
expect_qt no
finish_case

new_case console_run_peak_memory
"$peak_rss" "$dir/rss" "$progdir/qorvex" --ui=console --yes </dev/null >/dev/null 2>&1
status=$?
expect_status 0
expect_listing
if ((sanitized == 0)); then
  kib=$(cat "$dir/rss")
  ((kib <= 6 * 1024)) || fail "peak memory $kib KiB, more than 6 MiB"
fi
finish_case

new_case auto_without_a_module_uses_the_console
QT_QPA_PLATFORM=offscreen run --yes
expect_status 0
expect_listing
expect_qt no
[[ "$err" != *module* ]] || fail "a missing module is not worth a word: $err"
finish_case

new_case gui_without_a_module_fails
QT_QPA_PLATFORM=offscreen run --ui=gui --yes
expect_status 2
expect_err "qorvex-qt.so"
expect_err "not found in $progdir"
[[ ! -e ORDERS.TXT ]] || fail "a listing was written"
finish_case

# A file that is no module (dlopen fails) and a module of another build
# (dlopen works, the version does not fit).
for kind in garbage stale; do
  new_case "gui_with_a_${kind}_module_fails"
  if [[ $kind == garbage ]]; then printf 'not a module\n' >"$progdir/qorvex-qt.so"; else cp "$stale" "$progdir/qorvex-qt.so"; fi
  QT_QPA_PLATFORM=offscreen run --ui=gui --yes
  expect_status 2
  expect_err "$progdir/qorvex-qt.so"
  [[ $kind == stale ]] && expect_err "built for qorvex 0.0.0"
  [[ ! -e ORDERS.TXT ]] || fail "a listing was written"
  finish_case

  new_case "auto_with_a_${kind}_module_uses_the_console"
  if [[ $kind == garbage ]]; then printf 'not a module\n' >"$progdir/qorvex-qt.so"; else cp "$stale" "$progdir/qorvex-qt.so"; fi
  QT_QPA_PLATFORM=offscreen run --yes
  expect_status 0
  expect_listing
  expect_err "the console stands in"
  finish_case
done

if [[ -n $module ]]; then
  new_case gui_through_the_module_beside_the_copy
  cp "$module" "$progdir/"
  QT_QPA_PLATFORM=offscreen run --yes
  expect_status 0
  expect_listing
  expect_qt yes
  finish_case

  new_case installed_program_finds_its_module
  cmake --install "$build" --prefix "$dir/prefix" >/dev/null || fail "cmake --install failed"
  progdir=$dir/prefix/bin
  printf '[QORVEX]\r\nSETTEI=0\r\n' >"$progdir/QORVEX.INI"
  [[ -f $dir/prefix/lib/qorvex/qorvex-qt.so ]] || fail "no module in lib/qorvex"
  QT_QPA_PLATFORM=offscreen run --ui=gui --yes
  expect_status 0
  expect_listing
  expect_qt yes
  finish_case
fi

tally "windows module e2e"
