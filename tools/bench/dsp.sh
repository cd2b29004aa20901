#!/usr/bin/env bash
# Builds the response-maths benchmarks in a non-sanitized Release directory,
# runs them, then times the same curves with scipy.
#   tools/bench/dsp.sh [extra benchmark arguments]
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" -j3 --target bench_dsp >/dev/null
"$dir/tests/bench/bench_dsp" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
if /usr/bin/python3 -c 'import scipy, numpy' 2>/dev/null; then
    /usr/bin/python3 "$root/tools/reference/make_tables.py" --no-tables --timing
else
    echo "scipy timing skipped: /usr/bin/python3 lacks python3-scipy or python3-numpy"
fi
