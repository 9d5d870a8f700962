#!/usr/bin/env bash
# Builds the zip that Windows users download from the windows build:
#   qorvex-<version>-win64.zip, one folder qorvex-<version>-win64\ with
#   qorvex.exe and qorvexw.exe (stripped), README.txt (CR LF) and examples\
#   tools/package_windows.sh BUILD_DIR OUT_DIR
# tools/package.sh windows runs it, with build/windows and build/packages
# unless it is given other directories.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1") out=$2
strip=x86_64-w64-mingw32-strip
for tool in zip "$strip"; do
  command -v "$tool" >/dev/null ||
    { echo "package: $tool is missing; tools/setup.sh windows installs it" >&2; exit 1; }
done
for exe in qorvex.exe qorvexw.exe; do
  [[ -f "$build/$exe" ]] || { echo "package: $build has no $exe (not the windows build?)" >&2; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "package: no project version in $build/CMakeCache.txt" >&2; exit 1; }

name=qorvex-$version-win64
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022
folder=$work/$name
mkdir -p "$folder"
# The executables carry their symbols and debug information until here.
for exe in qorvex.exe qorvexw.exe; do
  "$strip" --strip-all -o "$folder/$exe" "$build/$exe"
done
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$root/docs/windows-readme.txt" >"$folder/README.txt"
cp -r "$root/examples" "$folder/examples"
rm -f "$folder/examples/.gitattributes"

# The file times are the last commit's, and the files go in in byte order,
# so that two runs on one tree give the same zip.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$out/$name.zip"
(cd "$work" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$out/$name.zip")
echo "$out/$name.zip"
