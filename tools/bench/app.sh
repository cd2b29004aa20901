#!/usr/bin/env bash
# Start-up benchmark of the program against a bare QMainWindow, both built
# the same way (Release, no sanitizers) and run the same way (headless unless
# QT_QPA_PLATFORM says otherwise), each five times in a fresh working folder:
# the time from the start of the process to its first painted main window,
# and the resident memory 5 s later. Prints the medians and their ratios.
#   tools/bench/app.sh
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
dir="$root/build-bench"
runs=5
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF >/dev/null
cmake --build "$dir" -j3 --target bench_appstart bench_barewindow >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() { # program -> "startup_us rss_kib" per line
    local program=$1 work out start paint rss
    work=$(mktemp -d)
    mkdir -p "$work/translations"
    printf '[config]\nIP=127.0.0.1\n' >"$work/translations/user.ini"
    (cd "$work" && "$program" >/dev/null 2>&1)
    for _ in $(seq 1 "$runs"); do
        start=$(date +%s%N)
        out=$(cd "$work" && "$program" 2>/dev/null)
        paint=$(sed -n 's/^first_paint_ns=//p' <<<"$out")
        rss=$(sed -n 's/^rss_kib=//p' <<<"$out")
        echo "$(( (paint - start) / 1000 ))" "$rss"
    done
    rm -rf "$work"
}

report() { # name results
    local name=$1 results=$2 t m
    t=$(awk '{ print $1 }' <<<"$results" | median)
    m=$(awk '{ print $2 }' <<<"$results" | median)
    printf '%-12s start-up %8.1f ms   resident %8d KiB\n' "$name" "$(awk -v t="$t" 'BEGIN { print t / 1000 }')" "$m"
    echo "$t $m"
}

bare=$(measure "$dir/tools/bench/bench_barewindow")
app=$(measure "$dir/tools/bench/bench_appstart")
bare_line=$(report "bare window" "$bare")
app_line=$(report "program" "$app")
head -n1 <<<"$bare_line"
head -n1 <<<"$app_line"
read -r bt bm <<<"$(tail -n1 <<<"$bare_line")"
read -r at am <<<"$(tail -n1 <<<"$app_line")"
awk -v at="$at" -v bt="$bt" -v am="$am" -v bm="$bm" 'BEGIN {
    printf "ratio        start-up %.2fx   resident %.2fx   (goal: at most 1.5x each)\n", at / bt, am / bm }'
