#!/usr/bin/env bash
# The Debian packages that tools/package.sh builds from this build, checked
# without installing them: their files and dependencies (dpkg-deb), lintian,
# and the unpacked program run on the example project.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1 src=$2 version=$3
bin=$build/qorvex
source "$src/tests/e2e/common.sh"
unset QORVEX_WININI
arch=$(dpkg --print-architecture)
tmp=$root
start_case debian_packages

"$src/tools/package.sh" "$build" "$tmp/out" >/dev/null || { fail "tools/package.sh"; tally packages; exit; }
cli=$tmp/out/qorvex_${version}_${arch}.deb
gui=$tmp/out/qorvex-gui_${version}_${arch}.deb
[[ -f "$cli" && -f "$gui" ]] || { fail "not both packages: $(ls "$tmp/out")"; tally packages; exit; }

# Files.
files() { dpkg-deb --contents "$1" | awk '{print $NF}'; }
for want in ./usr/bin/qorvex ./usr/share/man/man1/qorvex.1.gz ./usr/share/doc/qorvex/README.md.gz \
  ./usr/share/doc/qorvex/CHANGELOG.md.gz ./usr/share/doc/qorvex/docs/usage.md.gz \
  ./usr/share/doc/qorvex/copyright ./usr/share/doc/qorvex/examples/orders/ORDERS.MAK \
  ./usr/share/doc/qorvex/examples/expected/ORDERS.TXT ./usr/share/bash-completion/completions/qorvex \
  ./usr/share/zsh/vendor-completions/_qorvex ./usr/share/fish/vendor_completions.d/qorvex.fish; do
  files "$cli" | grep -qxF "$want" || fail "qorvex lacks $want"
done
files "$cli" | grep -q 'qorvex-qt' && fail "qorvex holds the windows module"
for want in ./usr/lib/qorvex/qorvex-qt.so ./usr/share/doc/qorvex-gui/copyright; do
  files "$gui" | grep -qxF "$want" || fail "qorvex-gui lacks $want"
done
files "$gui" | grep -q '/bin/' && fail "qorvex-gui holds a program"

# Control fields and dependencies.
field() { dpkg-deb --field "$1" "$2"; }
[[ "$(field "$cli" Package) $(field "$cli" Version) $(field "$cli" Architecture)" == "qorvex $version $arch" ]] ||
  fail "qorvex control: $(field "$cli" Package Version Architecture)"
cli_depends=$(field "$cli" Depends)
[[ "$cli_depends" == *libc6* ]] || fail "qorvex does not depend on the C library: $cli_depends"
[[ "${cli_depends,,}" != *qt* ]] || fail "qorvex depends on Qt: $cli_depends"
gui_depends=$(field "$gui" Depends)
for want in "qorvex (= $version)" libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic; do
  [[ "$gui_depends" == *"$want"* ]] || fail "qorvex-gui does not depend on $want: $gui_depends"
done

# lintian: neither an error nor a warning.
complaints=$(lintian "$cli" "$gui" 2>/dev/null | grep -E '^[EW]: ')
[[ -z "$complaints" ]] || fail "lintian: $complaints"

# The unpacked program, its settings beside it (the directory is the test's).
dpkg-deb -x "$cli" "$tmp/root"
printf '[QORVEX]\r\nSETTEI=0\r\n' >"$tmp/root/usr/bin/QORVEX.INI"
run_example() {  # a name for the copy, then the options
  local copy=$tmp/$1
  shift
  cp -r "$tmp/root/usr/share/doc/qorvex/examples" "$copy"
  (cd "$copy/orders" && "$tmp/root/usr/bin/qorvex" "$@" </dev/null >/dev/null 2>"$copy/err") ||
    fail "$*: exit status $? ($(cat "$copy/err"))"
  cmp -s "$copy/orders/ORDERS.TXT" "$src/examples/expected/ORDERS.TXT" ||
    fail "$*: ORDERS.TXT differs from examples/expected"
}
run_example console --ui=console --yes

# With qorvex-gui unpacked beside it, the program finds its module in
# ../lib/qorvex and shows its windows (offscreen).
dpkg-deb -x "$gui" "$tmp/root"
QT_QPA_PLATFORM=offscreen run_example windows --ui=gui --yes

finish_case
tally packages
