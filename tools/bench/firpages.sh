#!/usr/bin/env bash
# Builds the FIR page benchmark in a non-sanitized Release directory and runs
# it headless: the coefficient import of a 513-line file up to the redrawn
# response, then its parts. The goal is a median of at most 10 ms.
#   tools/bench/firpages.sh [extra benchmark arguments]
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" -j3 --target bench_firpages >/dev/null
QT_QPA_PLATFORM=offscreen "$dir/tests/bench/bench_firpages" --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true "$@"
