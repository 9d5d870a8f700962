#!/usr/bin/env bash
# Builds the two Debian packages from the release build:
#   qorvex_<version>_<arch>.deb      the program, its manual page, the shells'
#                                    completions, the README, the changelog,
#                                    docs/*.md and the example project; no Qt
#   qorvex-gui_<version>_<arch>.deb  the windows module, with Qt 6 and a
#                                    Japanese gothic font
#   tools/package.sh [BUILD_DIR OUT_DIR]
#   tools/package.sh windows [BUILD_DIR OUT_DIR]
#                                    the Windows zip instead, from the windows
#                                    build (tools/package_windows.sh)
# Without directories it runs tools/setup.sh release (or windows) first and writes to
# build/packages/; given a build directory it packages that one as it is (the
# package test does so from inside its own build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=debian preset=release
if [[ ${1:-} == windows ]]; then
  kind=windows preset=windows
  shift
fi
if (($# == 0)); then
  "$root/tools/setup.sh" "$preset"
  build=$root/build/$preset out=$root/build/packages
elif (($# == 2)); then
  build=$(realpath "$1") out=$2
else
  echo "usage: tools/package.sh [windows] [BUILD_DIR OUT_DIR]" >&2
  exit 2
fi
[[ $kind == windows ]] && exec "$root/tools/package_windows.sh" "$build" "$out"
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null ||
    { echo "package: $tool is missing; tools/setup.sh installs it (dpkg-dev)" >&2; exit 1; }
done
[[ -f "$build/qorvex-qt.so" ]] ||
  { echo "package: $build has no windows module (a build with -DQORVEX_GUI=OFF?)" >&2; exit 1; }

version=$("$build/qorvex" --version | cut -d' ' -f2)
arch=$(dpkg --print-architecture)
maintainer="QORVEX maintainers <maintainers@qorvex.example.org>"
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022

# The install as cmake lays it out under /usr, then one tree per package.
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
cli=$work/qorvex gui=$work/qorvex-gui
install -D -m 0755 "$work/staged/usr/bin/qorvex" "$cli/usr/bin/qorvex"
install -d "$cli/usr/share/man/man1" "$cli/usr/share/doc/qorvex"
gzip -9n <"$work/staged/usr/share/man/man1/qorvex.1" >"$cli/usr/share/man/man1/qorvex.1.gz"
# The README, and what its links lead to beside it.
install -d "$cli/usr/share/doc/qorvex/docs"
for text in "$root/README.md" "$root/CHANGELOG.md" "$root"/docs/*.md; do
  gzip -9n <"$text" >"$cli/usr/share/doc/qorvex/${text#"$root/"}.gz"
done
cp -r "$root/examples" "$cli/usr/share/doc/qorvex/examples"
rm -f "$cli/usr/share/doc/qorvex/examples/.gitattributes"
# The examples are the program's data, Shift_JIS as Visual Basic saved them;
# lintian takes those without CR LF line ends for text in a national encoding.
install -D -m 0644 /dev/stdin "$cli/usr/share/lintian/overrides/qorvex" <<'OVERRIDES'
qorvex: national-encoding [usr/share/doc/qorvex/examples/*]
OVERRIDES
# The shells' completions; zsh's where Debian's zsh looks for a package's.
completions=$work/staged/usr/share
install -D -m 0644 "$completions/bash-completion/completions/qorvex" \
  "$cli/usr/share/bash-completion/completions/qorvex"
install -D -m 0644 "$completions/zsh/site-functions/_qorvex" "$cli/usr/share/zsh/vendor-completions/_qorvex"
install -D -m 0644 "$completions/fish/vendor_completions.d/qorvex.fish" \
  "$cli/usr/share/fish/vendor_completions.d/qorvex.fish"
install -D -m 0644 "$work/staged/usr/lib/qorvex/qorvex-qt.so" "$gui/usr/lib/qorvex/qorvex-qt.so"
# As dh_strip does: no symbol table, no build notes.
strip --remove-section=.comment --remove-section=.note --strip-unneeded \
  "$cli/usr/bin/qorvex" "$gui/usr/lib/qorvex/qorvex-qt.so"

# The packages' dates are the last commit's, so that two builds of one tree
# give the same files (dpkg-deb takes its times from SOURCE_DATE_EPOCH).
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
changelog_date=$(date -R -u -d "@$SOURCE_DATE_EPOCH")
year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)

# Every package has its copyright and changelog in its own doc directory.
for package in qorvex qorvex-gui; do
  doc=$work/$package/usr/share/doc/$package
  install -d "$doc"
  cat >"$doc/copyright" <<EOF
QORVEX: lists the Sub procedures of Visual Basic projects saved as text.

Copyright $year the QORVEX developers

No licence has been chosen for QORVEX yet; until one is, all rights are
reserved.
EOF
  gzip -9n >"$doc/changelog.gz" <<EOF
qorvex ($version) unstable; urgency=medium

  * Built from the QORVEX source tree by tools/package.sh.

 -- $maintainer  $changelog_date
EOF
done

# The dependencies the libraries call for, as dpkg-shlibdeps finds them; it
# wants a debian/control of a source package to work in.
shlib_depends() {
  local dir=$work/shlibdeps
  mkdir -p "$dir/debian"
  printf 'Source: qorvex\n\nPackage: qorvex\nArchitecture: any\n' >"$dir/debian/control"
  (cd "$dir" && dpkg-shlibdeps -O "$@" 2>/dev/null) | sed -n 's/^shlibs:Depends=//p'
}
cli_depends=$(shlib_depends "$cli/usr/bin/qorvex")
gui_depends="qorvex (= $version), $(shlib_depends "$gui/usr/lib/qorvex/qorvex-qt.so")"
gui_depends+=", qt6-qpa-plugins, fonts-ipafont-gothic"

write_control() {  # package, depends, summary, description lines
  local package=$1 depends=$2 summary=$3
  shift 3
  install -d "$work/$package/DEBIAN"
  (cd "$work/$package" && find usr -type f -exec md5sum {} +) >"$work/$package/DEBIAN/md5sums"
  {
    echo "Package: $package"
    echo "Version: $version"
    echo "Architecture: $arch"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$work/$package" | cut -f1)"
    echo "Depends: $depends"
    echo "Section: devel"
    echo "Priority: optional"
    echo "Description: $summary"
    printf ' %s\n' "$@"
  } >"$work/$package/DEBIAN/control"
}
write_control qorvex "$cli_depends" "lists the Sub procedures of Visual Basic projects" \
  "For every Visual Basic project file (*.mak) in the current directory, qorvex" \
  "writes a listing of its modules' Sub lines (and, when set, of the lines that" \
  "hold an extraction string), each behind the module's name and line number," \
  "with module and project line counts. Its texts are Japanese and its data" \
  "Shift_JIS, as the projects are. This package holds the program with its" \
  "console front end; qorvex-gui adds the windows."
write_control qorvex-gui "$gui_depends" "Qt windows for qorvex" \
  "The settings dialog, the progress window and the questions of qorvex as" \
  "Qt 6 windows, in a module that qorvex opens when a display is available."

for package in qorvex qorvex-gui; do
  dpkg-deb --root-owner-group -Zxz --build "$work/$package" \
    "$out/${package}_${version}_${arch}.deb" >/dev/null
  echo "$out/${package}_${version}_${arch}.deb"
done
