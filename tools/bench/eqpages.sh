#!/usr/bin/env bash
# Equalizer page benchmarks (a parametric band drag step and a graphic fader
# step, each from the widget to the controller's frame) in a non-sanitized
# Release directory, headless; reports the medians of five repetitions.
#   tools/bench/eqpages.sh [extra benchmark arguments]
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" -j3 --target bench_pages >/dev/null
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="dsp.*.debug=false" "$dir/tests/bench/bench_pages" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
