#!/usr/bin/env bash
# Renders the main window and every dialog into PNG files with the offscreen platform, once under an
# English and once under a German locale: <folder>/en_US/*.png and <folder>/de_DE/*.png.
# Usage: scripts/shots.sh [folder]   (default build/shots)
set -euo pipefail
out="$(realpath -m "${1:-$(dirname "$0")/../build/shots}")"
cd "$(dirname "$0")/.."
scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tz6240-ccache}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZ_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target tz6240ii_shots
for locale in en_US.UTF-8 de_DE.UTF-8; do
  LANG="$locale" LC_ALL="$locale" QT_QPA_PLATFORM=offscreen build/release/src/tz6240ii_shots "$out/${locale%%.*}"
done
echo "Pictures in $out"
