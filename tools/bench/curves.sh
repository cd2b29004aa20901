#!/usr/bin/env bash
# Builds the curve-view benchmarks in a non-sanitized Release directory and
# runs them headless.
#   tools/bench/curves.sh [extra benchmark arguments]
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" -j3 --target bench_curves >/dev/null
QT_QPA_PLATFORM=offscreen "$dir/tests/bench/bench_curves" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
