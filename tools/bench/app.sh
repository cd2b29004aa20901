#!/usr/bin/env bash
# Start-up benchmark of the program against a bare QMainWindow, both built
# the same way (Release, no sanitizers) and run the same way (headless unless
# QT_QPA_PLATFORM says otherwise), each five times in a fresh working folder,
# taking turns: the time from the start of the process to its first painted
# main window, and the resident memory 5 s later. Prints the medians and
# their ratios. Then the connection: the program's own work from the last
# byte of the device's dump to its connected look, against the simulator.
#   tools/bench/app.sh [--instructions]
# --instructions also counts the instructions up to the first paint of both
# (valgrind's callgrind; unlike times, they do not depend on the machine's load).
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
# BENCH_BUILD names a ready Release build folder to measure instead (e.g.
# one of an earlier revision, for figures before and after); it is not built.
dir="${BENCH_BUILD:-$root/build-bench}"
runs=5
instructions=0
[ "${1:-}" = "--instructions" ] && instructions=1
[ -n "${BENCH_BUILD:-}" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
[ -n "${BENCH_BUILD:-}" ] || cmake --build "$dir" -j3 --target bench_appstart bench_barewindow bench_appconnect devicesim >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 1000 }'; }

work=$(mktemp -d)
simlog=$(mktemp)
sim=""
trap 'rm -rf "$work" "$simlog"; [ -n "$sim" ] && kill "$sim" 2>/dev/null || true' EXIT
mkdir -p "$work/translations"
printf '[config]\nIP=127.0.0.1\n' >"$work/translations/user.ini"

bare="$dir/tools/bench/bench_barewindow"
app="$dir/tools/bench/bench_appstart"
(cd "$work" && FIRST_PAINT_EXIT=1 "$bare" >/dev/null 2>&1 && FIRST_PAINT_EXIT=1 "$app" >/dev/null 2>&1) # warm caches
bare_runs=""
app_runs=""
run() { # program -> "startup_us rss_kib"
    local start out paint rss
    start=$(date +%s%N)
    out=$(cd "$work" && "$1" 2>/dev/null)
    paint=$(sed -n 's/^first_paint_ns=//p' <<<"$out")
    rss=$(sed -n 's/^rss_kib=//p' <<<"$out")
    echo "$(( (paint - start) / 1000 )) $rss"
}
for _ in $(seq 1 "$runs"); do
    bare_runs+="$(run "$bare")"$'\n'
    app_runs+="$(run "$app")"$'\n'
done
bt=$(awk 'NF { print $1 }' <<<"$bare_runs" | median)
bm=$(awk 'NF { print $2 }' <<<"$bare_runs" | median)
at=$(awk 'NF { print $1 }' <<<"$app_runs" | median)
am=$(awk 'NF { print $2 }' <<<"$app_runs" | median)
printf '%-12s start-up %8s ms   resident %8d KiB\n' "bare window" "$(ms "$bt")" "$bm"
printf '%-12s start-up %8s ms   resident %8d KiB\n' "program" "$(ms "$at")" "$am"
awk -v at="$at" -v bt="$bt" -v am="$am" -v bm="$bm" 'BEGIN {
    printf "ratio        start-up %.2fx   resident %.2fx   (goal: at most 2.5x and 2x; stretch 1.5x both)\n",
        at / bt, am / bm }'

if [ "$instructions" = 1 ]; then
    count() { # program -> instructions up to its first paint
        (cd "$work" && FIRST_PAINT_EXIT=1 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null) |
            sed -n 's/.*Collected : *//p'
    }
    bi=$(count "$bare")
    ai=$(count "$app")
    printf '%-12s start-up %8.1f M instructions\n' "bare window" "$(awk -v i="$bi" 'BEGIN { print i / 1e6 }')"
    printf '%-12s start-up %8.1f M instructions\n' "program" "$(awk -v i="$ai" 'BEGIN { print i / 1e6 }')"
    awk -v a="$ai" -v b="$bi" 'BEGIN { printf "ratio        instructions %.2fx\n", a / b }'
fi

# Connection: rounds of disconnect and connect against the simulator on
# loopback UDP, medians; and the start-up's own connection, the first in
# which the pages show the device's settings.
rounds=20
# The simulator answers after 100 ms, as a device over a real link does
# not answer at once: the dump comes when the start-up's own work is done.
"$dir/tools/devicesim/devicesim" --port 0 --meter-ms 0 --delay 100 </dev/null >"$simlog" 2>&1 &
sim=$!
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on udp .*:\([0-9][0-9]*\)$/\1/p' "$simlog")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the simulator did not start"; cat "$simlog"; exit 1; }
out=$(cd "$work" && DSP_DEVICE_PORT="$port" "$dir/tools/bench/bench_appconnect" "$rounds" 2>/dev/null)
connect_us=$(sed -n 's/^connect_us=//p' <<<"$out" | median)
hub_us=$(sed -n 's/^hub_us=//p' <<<"$out" | median)
work_us=$(sed -n 's/^work_us=//p' <<<"$out" | median)
cpu_us=$(sed -n 's/^gui_cpu_us=//p' <<<"$out" | median)
first_work_us=$(sed -n 's/^first_work_us=//p' <<<"$out")
first_cpu_us=$(sed -n 's/^first_gui_cpu_us=//p' <<<"$out")
[ -n "$connect_us" ] && [ -n "$work_us" ] || { echo "the connection benchmark failed"; exit 1; }
printf '%-12s connect  %8s ms   (from the click to the data-is-in box, the device answering after 100 ms)\n' \
    "program" "$(ms "$connect_us")"
printf '%-12s dump end to connected look %6s ms   (of it up to the box: %s ms; goal: at most 16 ms)\n' \
    "reconnect" "$(ms "$work_us")" "$(ms "$hub_us")"
printf '%-12s window thread busy meanwhile %5s ms   (processor time)\n' "reconnect" "$(ms "$cpu_us")"
printf '%-12s dump end to connected look %6s ms   (window thread busy %s ms)\n' \
    "first" "$(ms "$first_work_us")" "$(ms "$first_cpu_us")"
