#!/usr/bin/env bash
# Regenerates docs/settings-dialog.png and docs/progress-window.png: the
# settings dialog (as on a first run) and the progress window, shown under
# Xvfb and grabbed from the X server.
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
# 96 dpi, so that a twip is 1/15 pixel as the layout assumes.
xvfb-run -a -s "-screen 0 800x600x24 -dpi 96 -nolisten tcp" \
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  "$build/qorvex_screenshots" docs
