#!/usr/bin/env bash
# Builds and runs every test: the release build, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows
# build (qorvex.exe, cross-built with mingw-w64) with its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release asan windows
ctest --preset release -j "$(nproc)"
ctest --preset asan -j "$(nproc)"
ctest --preset windows -j "$(nproc)"
