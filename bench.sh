#!/usr/bin/env bash
# Builds the benchmarks in a release build and runs them all (or those named as arguments).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tz6240-ccache}"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTZ_BUILD_TESTS=OFF -DTZ_BUILD_BENCH=ON >/dev/null
cmake --build build/bench
export QT_QPA_PLATFORM=offscreen
for b in build/bench/bench/bench_*; do
  # Skip the build's own folders (bench_*_autogen): only executable files are benchmarks.
  [ -f "$b" ] && [ -x "$b" ] || continue
  if (($#)); then match=0; for n in "$@"; do [[ "$(basename "$b")" == *"$n"* ]] && match=1; done; ((match)) || continue; fi
  echo "== $(basename "$b")"; "$b"
done
