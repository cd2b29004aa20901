#!/usr/bin/env bash
# Builds the program (Release, no sanitizers) into build-release/ and starts it.
#   ./run.sh              the program, in build-release/run/
#   ./run.sh --simulator  also the device simulator on loopback UDP; the
#                         program runs in build-release/run-simulator/, whose
#                         settings name 127.0.0.1, and the simulator ends
#                         with it
# Further arguments go to the program. JOBS=n limits the parallel build.
set -u
cd "$(dirname "$0")"
root=$(pwd)
dir="$root/build-release"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
. "$root/tools/buildprogress.sh"

simulator=0
if [ "${1:-}" = "--simulator" ]; then
    simulator=1
    shift
fi

"$root/tools/install-deps.sh" || exit 1

mkdir -p "$dir"
echo "== Building into build-release/ (the log: build-release/build.log)"
# A new build folder gets Ninja, which counts what it has built; one made
# before keeps its generator. Precompiled headers halve the build's time,
# also in a folder made before without them.
generator=()
if [ ! -e "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
logged_configure "$dir/configure.log" \
    cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF -DPRECOMPILE_HEADERS=ON || exit 1
logged_build "$dir/build.log" cmake --build "$dir" -j "$jobs" --target dspconsole devicesim || exit 1

program="$dir/dspconsole"

if [ "$simulator" -eq 0 ]; then
    mkdir -p "$dir/run"
    cd "$dir/run" && exec "$program" "$@"
fi

work="$dir/run-simulator"
settings="$work/translations/user.ini"
mkdir -p "$work/translations"
# The program's own settings file there names the simulator's address.
if [ ! -f "$settings" ]; then
    printf '[config]\nIP=127.0.0.1\n' >"$settings"
elif grep -q '^IP=' "$settings"; then
    sed -i 's/^IP=.*/IP=127.0.0.1/' "$settings"
elif grep -q '^\[config\]' "$settings"; then
    sed -i 's/^\[config\]$/[config]\nIP=127.0.0.1/' "$settings"
else
    printf '\n[config]\nIP=127.0.0.1\n' >>"$settings"
fi

# The simulator takes any free port and says which; the program is pointed
# at it with DSP_DEVICE_PORT.
log="$work/devicesim.log"
"$dir/tools/devicesim/devicesim" --port 0 </dev/null >"$log" 2>&1 &
sim=$!
app=""
stop() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    kill "$sim" 2>/dev/null
    wait "$sim" 2>/dev/null
}
trap stop EXIT
trap 'exit 130' INT TERM HUP
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on udp .*:\([0-9][0-9]*\)$/\1/p' "$log")
    [ -n "$port" ] && break
    kill -0 "$sim" 2>/dev/null || { cat "$log"; exit 1; }
    sleep 0.1
done
[ -n "$port" ] || { echo "the simulator did not start"; cat "$log"; exit 1; }
echo "== Simulator on 127.0.0.1:$port (log: build-release/run-simulator/devicesim.log)"

cd "$work" || exit 1
DSP_DEVICE_PORT="$port" "$program" "$@" &
app=$!
wait "$app"
status=$?
app=""
exit $status
