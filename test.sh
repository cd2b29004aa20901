#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   build-fuzz/   libFuzzer targets, each run for a bounded time
#   build-tsan/   ThreadSanitizer, the concurrency, link and integration tests
#   build/        ASan + UBSan, every test
# The fuzz targets run in the background while the other two builds compile.
# JOBS sets the parallelism (default: the number of processors); ccache is
# used when it is installed. The exit status is non-zero when any ctest run
# fails.
set -u
cd "$(dirname "$0")"
root=$(pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

"$root/tools/install-deps.sh" || exit 1

export QT_QPA_PLATFORM=offscreen
status=0

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi

configure_and_build() { # dir, extra cmake args...
    local dir=$1; shift
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" \
        >"$root/$dir.configure.log" 2>&1 \
        || { cat "$root/$dir.configure.log"; return 1; }
    cmake --build "$root/$dir" -j "$jobs" >"$root/$dir.build.log" 2>&1 \
        || { grep -E 'error|Error' -A3 "$root/$dir.build.log" | head -n 80; return 1; }
}

run_ctest() { # dir
    (cd "$root/$1" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== Fuzz targets (running in the background)"
fuzz_pid=
if configure_and_build build-fuzz -DBUILD_FUZZERS=ON -DCMAKE_CXX_COMPILER=clang++; then
    run_ctest build-fuzz >"$root/build-fuzz.ctest.log" 2>&1 &
    fuzz_pid=$!
else
    status=1
fi

echo "== ThreadSanitizer build"
tsan_built=0
configure_and_build build-tsan -DTHREAD_SANITIZE=ON && tsan_built=1 || status=1

# The fuzzers are done before any test that measures time starts.
if [ -n "$fuzz_pid" ]; then
    wait "$fuzz_pid" || status=1
    echo "== Fuzz targets"
    cat "$root/build-fuzz.ctest.log"
fi

if [ $tsan_built -eq 1 ]; then
    echo "== ThreadSanitizer tests"
    run_ctest build-tsan || status=1
fi

echo "== Main build (ASan + UBSan)"
if configure_and_build build -DSANITIZE=ON; then
    run_ctest build || status=1
else
    status=1
fi

exit $status
