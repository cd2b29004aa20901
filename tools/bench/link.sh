#!/usr/bin/env bash
# Device-link benchmark against the simulated device over loopback UDP, in a
# non-sanitized Release build:
#   tools/bench/link.sh
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" -j3 --target linkbench >/dev/null
"$dir/tools/linkbench/linkbench"
