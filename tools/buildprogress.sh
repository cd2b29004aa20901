# Sourced by run.sh and test.sh: a configure or build step whose whole output
# goes to a log, while the terminal shows how far the build has got instead
# of a silent wait, and says where the log is when the step fails.

# The count of what is built, read from the build's output on stdin: Ninja's
# "[n/N] ..." lines, or Make's "[ nn%] ...". On a terminal one line is
# rewritten in place; into a file or a pipe (a CI log) a line is written at
# each tenth of the build.
show_build_progress() {
    local line count percent last_count=-1 next=10 shown=0
    local tty=0 width=100
    if [ -t 1 ]; then
        tty=1
        width=$(tput cols 2>/dev/null || echo 80)
        [ "$width" -gt 1 ] 2>/dev/null || width=80
    fi
    while IFS= read -r line; do
        # A count that goes back is a new one (Ninja regenerated its build
        # files first, say). Ninja counts each step once, as it ends, and its
        # total may shrink as it goes (a step that left its outputs as they
        # were spares those after it); Make gives a share, the same one for
        # several steps.
        if [[ $line =~ ^\[\ *([0-9]+)/([0-9]+)\] ]]; then
            count=${BASH_REMATCH[1]}
            percent=$((100 * count / (BASH_REMATCH[2] > 0 ? BASH_REMATCH[2] : 1)))
            [ "$count" -le "$last_count" ] && next=10
        elif [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
            count=${BASH_REMATCH[1]}
            percent=$count
            [ "$count" -lt "$last_count" ] && next=10
        else
            continue
        fi
        last_count=$count
        if [ $tty -eq 1 ]; then
            printf '\r\033[K%s' "${line:0:$((width - 1))}"
            shown=1
            continue
        fi
        if [ "$percent" -ge "$next" ]; then
            printf '%s\n' "${line:0:$width}"
            next=$(((percent / 10 + 1) * 10))
        fi
    done
    [ $shown -eq 1 ] && printf '\n'
    return 0
}

# logged_configure <log> <command...>
# Runs the configure command into the log; on failure shows the log and
# where it is.
logged_configure() {
    local log=$1; shift
    "$@" >"$log" 2>&1 && return 0
    cat "$log"
    echo "== Configuring failed; the log: $log"
    return 1
}

# logged_build <log> <command...>
# Runs the build command into the log, showing its progress; on failure
# shows the errors and where the whole log is.
logged_build() {
    local log=$1; shift
    "$@" 2>&1 | tee "$log" | show_build_progress
    local status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] && return 0
    grep -E 'error|Error' -A3 "$log" | head -n 80
    echo "== The build failed; the whole log: $log"
    return "$status"
}
