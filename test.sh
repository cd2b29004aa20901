#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   build/        ASan + UBSan, every test
#   build-tsan/   ThreadSanitizer, the concurrency tests only
#   build-fuzz/   libFuzzer targets, each run for a bounded time
# The exit status is non-zero when any ctest run fails.
set -u
cd "$(dirname "$0")"
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/tools/install-deps.sh" || exit 1

export QT_QPA_PLATFORM=offscreen
status=0

configure_and_build() { # dir, extra cmake args...
    local dir=$1; shift
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$root/$dir.configure.log" 2>&1 \
        || { cat "$root/$dir.configure.log"; return 1; }
    cmake --build "$root/$dir" -j "$jobs" >"$root/$dir.build.log" 2>&1 \
        || { grep -E 'error|Error' -A3 "$root/$dir.build.log" | head -n 80; return 1; }
}

run_ctest() { # dir
    (cd "$root/$1" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== ThreadSanitizer build"
if configure_and_build build-tsan -DTHREAD_SANITIZE=ON; then
    run_ctest build-tsan || status=1
else
    status=1
fi

echo "== Fuzz targets"
if configure_and_build build-fuzz -DBUILD_FUZZERS=ON -DCMAKE_CXX_COMPILER=clang++; then
    run_ctest build-fuzz || status=1
else
    status=1
fi

echo "== Main build (ASan + UBSan)"
if configure_and_build build -DSANITIZE=ON; then
    run_ctest build || status=1
else
    status=1
fi

exit $status
