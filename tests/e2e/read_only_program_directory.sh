#!/usr/bin/env bash
# An installed copy: the program in a directory the user cannot write to, and
# no settings file beside it. The settings chosen in the form must go to
# $XDG_CONFIG_HOME/qorvex/QORVEX.INI and be found by the next start.
# Usage: read_only_program_directory.sh QORVEX_BINARY
#
# Root passes over permission bits, so as root the program directory is made
# read-only by a read-only bind mount inside a private mount namespace (which
# the kernel drops with the process, also when a check fails); failing that,
# the program runs as the user nobody. Another user simply gets a directory
# without write permission. Exit status 77 (skipped) when none of these works.
set -uo pipefail
bin=$(realpath "$1")
source "$(dirname "$0")/common.sh"
unset QORVEX_WININI
mkdir "$root/bin" "$root/work" "$root/cfg"
cp "$bin" "$root/bin/qorvex"
printf '' >"$root/work/A.MAK"
export XDG_CONFIG_HOME="$root/cfg"

# Runs qorvex in work/ with bin/ read-only; stdin is the answers.
if [[ $(id -u) -ne 0 ]]; then
  how="a directory without write permission"
  chmod a-w "$root/bin"
  run_read_only() { (cd "$root/work" && "$root/bin/qorvex" --ui=console); }
elif unshare --mount --propagation private true 2>/dev/null; then
  how="a read-only bind mount in a private mount namespace"
  run_read_only() {
    unshare --mount --propagation private sh -c \
      'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && cd "$2" && exec "$3" --ui=console' \
      sh "$root/bin" "$root/work" "$root/bin/qorvex"
  }
elif command -v setpriv >/dev/null && setpriv --reuid=nobody --regid=nogroup --clear-groups true; then
  how="the user nobody"
  chmod 755 "$root" && chmod 555 "$root/bin"
  chown -R nobody:nogroup "$root/work" "$root/cfg"
  run_read_only() {
    (cd "$root/work" &&
      setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent \
        XDG_CONFIG_HOME="$root/cfg" "$root/bin/qorvex" --ui=console)
  }
else
  echo "SKIP: as root, neither a mount namespace nor setpriv is available to make a directory read-only"
  exit 77
fi
echo "read-only program directory: $how"
start_case settings_beside_a_read_only_program

# First start: no settings file anywhere, so the form comes; box 1 gets LST
# typed, box 4 its second entry (" なし ": no form at the next start).
err=$(printf '1\nLST\n4\n2\n\n' | run_read_only 2>&1 >/dev/null)
status=$?
[[ $status -eq 0 ]] || fail "first start: exit status $status ($err)"
[[ "$err" == *"QORVEX 設定"* ]] || fail "first start: no settings form: $err"
[[ ! -e "$root/bin/QORVEX.INI" ]] || fail "a settings file appeared beside the program"
ini="$root/cfg/qorvex/QORVEX.INI"
want=$(printf '[option]\r\nEXTENSIONS1=LST\r\n[QORVEX]\r\nEXTENSIONS=LST\r\nSETTEI=0\r\n' | od -An -tx1)
[[ -f "$ini" && "$(od -An -tx1 <"$ini")" == "$want" ]] || fail "settings file: $(od -c "$ini" 2>&1 | head -5)"
[[ -f "$root/work/A.LST" ]] || fail "the listing does not have the chosen extension"

# Second start: the settings are found, so no form reads stdin.
rm -f "$root/work/A.LST"
err=$(run_read_only </dev/null 2>&1 >/dev/null)
status=$?
[[ $status -eq 0 ]] || fail "second start: exit status $status ($err)"
[[ "$err" != *"QORVEX 設定"* ]] || fail "second start: the settings form came back: $err"
[[ -f "$root/work/A.LST" ]] || fail "second start: no A.LST"

finish_case
tally read_only_program_directory
