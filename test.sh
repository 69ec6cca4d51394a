#!/usr/bin/env bash
# Builds everything in a debug build with AddressSanitizer and UBSan (in unity batches: a clean build
# takes a third of the time), compiles every header on its own and the benchmarks (bench.sh runs
# them), checks the includes against the layer order, and runs every test. Everything but the user
# interface is built twice more: every source on its own, and with clang.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tz6240-ccache}"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTZ_SANITIZE=ON -DTZ_BUILD_TESTS=ON \
      -DTZ_CHECK_HEADERS=ON -DTZ_BUILD_BENCH=ON -DTZ_UNITY=ON >/dev/null
cmake --build build/test
# Everything but the user interface builds on its own (libraries and tests), and none of it includes
# from src/ui. Without unity batches here: each source compiles alone, so an include that a batch
# neighbour supplied shows. Its tests are the same as above and run once, there, so only the parse
# and the link count: no debug info, no sanitizers.
cmake -S . -B build/core -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-g0 -DTZ_BUILD_TESTS=ON \
      -DTZ_UNITY=OFF -DTZ_BUILD_UI=OFF >/dev/null
cmake --build build/core
# The same with clang, in unity batches, built and linked but not run: code only one of the two
# compilers takes, and symbols only one of them emits, show.
if command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-g0 \
        -DTZ_BUILD_TESTS=ON -DTZ_UNITY=ON -DTZ_BUILD_UI=OFF >/dev/null
  cmake --build build/clang
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
