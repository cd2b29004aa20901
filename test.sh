#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   build-fuzz/   libFuzzer targets, each run for a bounded time
#   build-tsan/   ThreadSanitizer, the concurrency, link and integration tests
#                 (the program's window against the simulator among them)
#   build/        ASan + UBSan, every target and test, without precompiled
#                 headers, so that a source missing an include fails here
# The fuzz targets run in the background while the other two builds compile.
# JOBS sets the parallelism (default: the number of processors); ccache is
# used when it is installed. New build folders are made with Ninja and clang
# where they are installed (TEST_CXX names another compiler). The exit
# status is non-zero when any ctest run fails.
set -u
cd "$(dirname "$0")"
root=$(pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
. "$root/tools/buildprogress.sh"

"$root/tools/install-deps.sh" || exit 1

export QT_QPA_PLATFORM=offscreen
status=0

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
    # The builds precompile headers: ccache caches what is compiled with a
    # precompiled header only when told that the header's time stamps and
    # the __DATE__ and __TIME__ macros do not matter.
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi

test_cxx=${TEST_CXX:-clang++}

configure_and_build() { # dir, extra cmake args...
    local dir=$1; shift
    # A new build folder gets Ninja, which starts the next compile as soon
    # as one ends, across targets; and clang (TEST_CXX), which with the
    # precompiled Qt headers compiles these builds in well under half of
    # GCC's time. A folder made before keeps its generator and compiler.
    local fresh=()
    if [ ! -e "$root/$dir/CMakeCache.txt" ]; then
        command -v ninja >/dev/null 2>&1 && fresh+=(-G Ninja)
        command -v "$test_cxx" >/dev/null 2>&1 && fresh+=(-DCMAKE_CXX_COMPILER="$test_cxx")
    fi
    logged_configure "$root/$dir.configure.log" \
        cmake -S "$root" -B "$root/$dir" "${fresh[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" \
        || return 1
    logged_build "$root/$dir.build.log" cmake --build "$root/$dir" -j "$jobs"
}

run_ctest() { # dir
    (cd "$root/$1" && ctest --output-on-failure -j "$jobs" --timeout 300) && return 0
    echo "== Tests failed in $1/; the log: $root/$1/Testing/Temporary/LastTest.log"
    return 1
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
    fuzz_status=0
    wait "$fuzz_pid" || fuzz_status=1
    echo "== Fuzz targets"
    cat "$root/build-fuzz.ctest.log"
    [ $fuzz_status -eq 0 ] || { status=1; echo "== Fuzz targets failed; the log: $root/build-fuzz.ctest.log"; }
fi

if [ $tsan_built -eq 1 ]; then
    echo "== ThreadSanitizer tests"
    run_ctest build-tsan || status=1
fi

echo "== Main build (ASan + UBSan, no precompiled headers)"
# A precompiled header brings its Qt classes into every source that uses it:
# only a build without one shows a source that lacks an include.
if configure_and_build build -DSANITIZE=ON -DPRECOMPILE_HEADERS=OFF; then
    run_ctest build || status=1
else
    status=1
fi

exit $status
