#!/usr/bin/env bash
# Builds the program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tz6240-ccache}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZ_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target tz6240ii
exec build/release/src/tz6240ii "$@"
