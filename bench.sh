#!/usr/bin/env bash
# Builds the benchmarks in a release build and runs them all (or those named as arguments), then
# prints the rows of the summary table that they gave (lines starting with "| "), each a figure
# against its fair baseline measured in the same run.
#   ./bench.sh [--cores N] [name...]
# --cores N runs every benchmark on N CPUs only (the first N this shell may use, through taskset):
# the processes it starts, the program and its baselines alike, inherit the same CPUs.
set -euo pipefail
cd "$(dirname "$0")"
pin=()
if [ "${1:-}" = "--cores" ]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "--cores needs a number of CPUs" >&2; exit 2; }
  allowed=()
  IFS=, read -ra ranges <<< "$(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status)"
  for r in "${ranges[@]}"; do
    if [[ $r == *-* ]]; then for ((c = ${r%-*}; c <= ${r#*-}; c++)); do allowed+=("$c"); done; else allowed+=("$r"); fi
  done
  if ((${#allowed[@]} < $2)); then echo "--cores $2: this shell may use only ${#allowed[@]} CPUs" >&2; exit 2; fi
  pin=(taskset -c "$(IFS=,; echo "${allowed[*]:0:$2}")")
  shift 2
fi
scripts/deps.sh
# The JSON import's baseline parser (the benchmark says so and takes Qt's parser when it is missing).
if ! dpkg-query -W -f='${Status}' libsimdjson-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends libsimdjson-dev >/dev/null ||
    echo "note: libsimdjson-dev could not be installed; the JSON baseline will be Qt's parser"
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tz6240-ccache}"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTZ_BUILD_TESTS=OFF -DTZ_BUILD_BENCH=ON >/dev/null
cmake --build build/bench
export QT_QPA_PLATFORM=offscreen

# The benchmarks behind the summary rows first, in the table's order; then the rest.
first=(bench_startup bench_main_window bench_files bench_json bench_csv bench_memory bench_legacy_files)
benches=("${first[@]/#/build/bench/bench/}")
for b in build/bench/bench/bench_*; do
  [[ " ${first[*]} " == *" $(basename "$b") "* ]] || benches+=("$b")
done

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for b in "${benches[@]}"; do
  # Skip the build's own folders (bench_*_autogen): only executable files are benchmarks.
  [ -f "$b" ] && [ -x "$b" ] || continue
  if (($#)); then match=0; for n in "$@"; do [[ "$(basename "$b")" == *"$n"* ]] && match=1; done; ((match)) || continue; fi
  echo "== $(basename "$b")"
  "${pin[@]}" "$b" 2> >(grep -v -e "^This plugin does not support" -e "XDG_RUNTIME_DIR" >&2) | tee -a "$rows"
done

if grep -q '^| ' "$rows"; then
  echo
  echo "== summary: each figure against its fair baseline, measured alternately in the same run"
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'); $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc --all) CPUs;" \
       "${pin[*]:-all CPUs}; load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "| operation | now | baseline | ratio | aim |"
  echo "|---|---|---|---|---|"
  order=("start-up to the first window" "resident memory at the first window" "File > Open + grid refill"
         "File > Open, file only" "first open of a process" "IsDataChanged" "JSON import" "CSV import"
         "save, CPU side" "resident memory kept" "export in the older sibling")
  for o in "${order[@]}"; do grep -F "| $o" "$rows" || true; done
  # Rows of a benchmark added later, not named above.
  grep '^| ' "$rows" | grep -v -F "${order[@]/#/-e| }" || true
fi
