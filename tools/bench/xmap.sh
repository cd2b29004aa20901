#!/usr/bin/env bash
# Start-up on an X display: the time from a program's start to its first
# mapped window, for the program, a bare QMainWindow and Qt Linguist, taking
# turns, five times each on a private Xvfb; prints the medians. The map
# events are read from the display (xev on the root window), each stamped as
# it arrives.
#   tools/bench/xmap.sh [display number, default 93]
# Needs Xvfb, xev and linguist; builds the benchmark programs as app.sh does.
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
# BENCH_BUILD names a ready Release build folder to measure instead (e.g.
# one of an earlier revision, for figures before and after); it is not built.
dir="${BENCH_BUILD:-$root/build-bench}"
runs=5
display=":${1:-93}"
for tool in Xvfb xev xdpyinfo linguist; do
    command -v "$tool" >/dev/null || { echo "xmap.sh needs $tool"; exit 1; }
done
[ -n "${BENCH_BUILD:-}" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
[ -n "${BENCH_BUILD:-}" ] || cmake --build "$dir" -j3 --target bench_appstart bench_barewindow >/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now_us() { echo "${EPOCHREALTIME/./}"; }

work=$(mktemp -d)
server=""
reader=""
trap '[ -n "$reader" ] && kill "$reader" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/translations" "$work/home"
printf '[config]\nIP=127.0.0.1\n' >"$work/translations/user.ini"

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work/home"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start on $display"; exit 1; }
    sleep 0.05
done

# Every window mapped on the display, stamped (microseconds) as it arrives.
maps="$work/maps"
: >"$maps"
stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case "$line" in MapNotify*) now_us >>"$maps" ;; esac
done &
reader=$!

mapped_after() { # program... -> microseconds from its start to the next map
    local before start pid
    before=$(wc -l <"$maps")
    start=$(now_us)
    (cd "$work" && exec "$@" >/dev/null 2>&1) &
    pid=$!
    while [ "$(wc -l <"$maps")" -le "$before" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "$1 ended without a window" >&2; return 1; }
        sleep 0.005
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(( $(sed -n "$((before + 1))p" "$maps") - start ))
}

app="$dir/tools/bench/bench_appstart"
bare="$dir/tools/bench/bench_barewindow"
# Warm the caches; the first map seen also shows that the reader listens.
until mapped_after "$bare" >/dev/null 2>&1; do :; done
mapped_after "$app" >/dev/null
mapped_after linguist >/dev/null
app_runs=""
bare_runs=""
linguist_runs=""
for _ in $(seq 1 "$runs"); do
    app_runs+="$(mapped_after "$app")"$'\n'
    bare_runs+="$(mapped_after "$bare")"$'\n'
    linguist_runs+="$(mapped_after linguist)"$'\n'
done
for name in bare program linguist; do
    case "$name" in
    bare) values=$bare_runs; label="bare window" ;;
    program) values=$app_runs; label="program" ;;
    linguist) values=$linguist_runs; label="Qt Linguist" ;;
    esac
    m=$(awk 'NF' <<<"$values" | median)
    printf '%-12s first mapped window %8.1f ms   (median of %d; runs: %s)\n' "$label" \
        "$(awk -v t="$m" 'BEGIN { print t / 1000 }')" "$runs" \
        "$(awk 'NF { printf "%s%.0f", sep, $1 / 1000; sep = " " }' <<<"$values")"
done
echo "goal: the program's window no later than Qt Linguist's"
