#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (when they are
# missing), then configures and builds the given presets (default: release;
# the others are debug, asan and fuzz).
# A second run installs nothing and rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkgconf
  libgtest-dev libgmock-dev   # unit tests
  qt6-base-dev                # the windows (Qt 6 Widgets, QtTest)
  fonts-ipafont-gothic        # a Japanese gothic font for the dialog
)

presets=("$@")
((${#presets[@]})) || presets=(release)
# The fuzz targets are built with clang and its libFuzzer runtime.
[[ " ${presets[*]} " == *" fuzz "* ]] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo)
  else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: install them as root and run this again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

for preset in "${presets[@]}"; do
  [[ -f "build/$preset/CMakeCache.txt" ]] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" | { grep -v '^ninja: no work to do' || true; }
done
