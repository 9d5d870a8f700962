#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (when they are
# missing), then configures and builds the given presets (default: release;
# the others are debug, asan, fuzz, windows, nogui, and bench: release and
# nogui with the benchmark's tools).
# A second run installs nothing and rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkgconf
  libgtest-dev libgmock-dev   # unit tests
  qt6-base-dev                # the windows (Qt 6 Widgets, QtTest)
  fonts-ipafont-gothic        # a Japanese gothic font for the dialog
  mandoc                      # the manual page's lint test
  python3                     # the layer check and the documented options test
  libclang-rt-14-dev          # libFuzzer's runtime and FuzzedDataProvider.h (fuzz replay tests)
  dpkg-dev lintian            # tools/package.sh and the package test
  bash-completion zsh fish    # the completions' tests, each in its shell
  strace                      # the sweep that fails each system call of a run in turn
)

presets=("$@")
((${#presets[@]})) || presets=(release)
# The benchmark (bench/run_bench.sh) runs its peers and measures with these,
# on the release build and the build without windows.
if [[ " ${presets[*]} " == *" bench "* ]]; then
  packages+=(ripgrep hyperfine time)
  presets=("${presets[@]/bench/release}" nogui)
fi
# The fuzz targets are built with clang (and the libFuzzer runtime above).
[[ " ${presets[*]} " == *" fuzz "* ]] && packages+=(clang)
# qorvex.exe is cross-built with mingw-w64 and tested under Wine, its windows
# on Xvfb, also in a Japanese locale (made from the definitions of locales),
# its console through a pseudo terminal (Python's pty); GoogleTest comes as
# source and is built for mingw below; zip and unzip make and check the zip
# of tools/package.sh windows.
[[ " ${presets[*]} " == *" windows "* ]] &&
  packages+=(g++-mingw-w64-x86-64 mingw-w64-tools wine wine64 xvfb locales python3 googletest zip unzip)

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

# GoogleTest for mingw, once: Debian has no mingw build of it.
gtest_prefix=build/mingw-googletest
if [[ " ${presets[*]} " == *" windows "* && ! -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
  echo "setup: building GoogleTest for mingw-w64" >&2
  rm -rf build/mingw-googletest-build
  cmake -S /usr/src/googletest -B build/mingw-googletest-build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PWD/$gtest_prefix" >/dev/null
  cmake --build build/mingw-googletest-build >/dev/null
  cmake --install build/mingw-googletest-build >/dev/null
  rm -rf build/mingw-googletest-build
fi

for preset in "${presets[@]}"; do
  [[ -f "build/$preset/CMakeCache.txt" ]] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" | { grep -v '^ninja: no work to do' || true; }
done
