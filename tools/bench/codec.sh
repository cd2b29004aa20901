#!/usr/bin/env bash
# Frame-cutter benchmark: builds bench_codec in an optimised, unsanitised
# build directory and runs it. Extra arguments go to Google Benchmark
# (for example --benchmark_repetitions=5).
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" --target bench_codec -j3 >/dev/null
exec "$dir/tests/bench/bench_codec" "$@"
