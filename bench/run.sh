#!/usr/bin/env bash
# Runs every benchmark of rs_bench once (three repetitions, medians) and
# prints the tables of docs/performance.md from that one run.
#
#   bench/run.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/bench, configured and built when missing:
#   cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DRS_BUILD_TESTS=OFF
#   cmake --build build/bench -j
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
if [[ ! -x $build/bench/rs_bench ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRS_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
fi
"$build/bench/rs_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$build/bench.json" --benchmark_out_format=json >/dev/null
python3 bench/report.py "$build/bench.json"
