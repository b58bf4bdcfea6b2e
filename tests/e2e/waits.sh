# Waits fit for a machine that other work loads many times over, and what a program under test
# was doing when one was slow or ran out: its threads with their states, kernel wait channels
# and stacks, and the windows of the display it runs on. Sourced by lib.sh, the crash-safety
# rounds and the install test; every report goes to standard error.

# A wait that has run this long says so once, and goes on.
wait_slow_seconds=${E2E_SLOW_SECONDS:-10}

# How a wait speaks; a script may define its own, with a prefix of its own.
wait_say() { echo "$*" >&2; }

# A descriptor that never delivers anything: read -t on it pauses in the shell itself, which
# costs no process on a loaded machine and leaves none behind when a timer is killed.
wait_fifo=$(mktemp -u "${TMPDIR:-/tmp}/zarvik-wait.XXXXXX")
mkfifo -m 600 "$wait_fifo"
exec {wait_quiet_fd}<>"$wait_fifo"
rm -f "$wait_fifo"
wait_pause() { read -r -t "$1" -u "$wait_quiet_fd" _ || true; }

# Runs a command in the background after $1 seconds; leaves the timer's process id in
# wait_timer. The timer is killed with SIGKILL (wait_cancel), so that none of the script's traps
# run in it.
wait_after() {
    local seconds="$1"
    shift
    ( wait_pause "$seconds"; "$@" ) &
    wait_timer=$!
    # Its end is no job for the shell to report.
    disown "$wait_timer"
}
# A timer that has already run is gone, and that is no failure of the caller.
wait_cancel() { kill -KILL "$1" 2>/dev/null || true; }

# Polls a command until it succeeds, for at most $1 seconds; returns 1 when they have passed.
# $2 names what is waited for. Past wait_slow_seconds, the function named $3 (if any) reports
# what the program is doing.
wait_until() {
    local seconds="$1" what="$2" report="$3"
    shift 3
    local started=$SECONDS note
    # The note has a timer of its own, so that it comes on time even while a probe is held up
    # (on a thrashing machine one X request can take a minute).
    wait_after "$wait_slow_seconds" wait_note "$what" "$report"
    note=$wait_timer
    until "$@"; do
        if [ $((SECONDS - started)) -ge "$seconds" ]; then
            wait_cancel "$note"
            wait_say "gave up after ${seconds}s waiting for $what"
            return 1
        fi
        wait_pause 0.1
    done
    wait_cancel "$note"
    return 0
}

wait_note() {
    wait_say "still waiting after ${wait_slow_seconds}s (load $(diagnostics_load)) for $1"
    [ -n "$2" ] && "$2"
}

# The machine's load, as the kernel counts runnable and waiting tasks.
diagnostics_load() { cut -d' ' -f1-3 /proc/loadavg; }

# Lines of a thread each: id, name, state and the kernel function it sleeps in.
diagnostics_threads() {
    local pid="$1" task stat
    for task in /proc/"$pid"/task/*; do
        stat=$(cat "$task/stat" 2>/dev/null) || continue
        # The name in stat may hold spaces and parentheses; the state follows the last ")".
        stat=${stat##*) }
        printf '    thread %s "%s": state %s, waiting in %s\n' "${task##*/}" "$(cat "$task/comm" 2>/dev/null)" \
            "${stat%% *}" "$(cat "$task/wchan" 2>/dev/null || echo '?')" >&2
    done
}

# Every thread's stack, where gdb is installed and may attach; bounded, so a wedged program
# cannot hold the report up.
diagnostics_stacks() {
    local pid="$1"
    command -v gdb >/dev/null 2>&1 || { echo "    (gdb is not installed: no stacks)" >&2; return 0; }
    timeout 60 gdb -batch -nx -p "$pid" -ex "thread apply all bt 25" 2>&1 </dev/null |
        grep -E '^(Thread |#)' | sed 's/^/    /' >&2
}

# The state of process $1, named $2 in the report; with "stacks" as $3, its threads' stacks too.
diagnostics_process() {
    local pid="$1" name="$2" detail="${3:-}"
    if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "  $name: not running" >&2
        return 0
    fi
    echo "  $name (pid $pid):" >&2
    diagnostics_threads "$pid"
    [ "$detail" = stacks ] && diagnostics_stacks "$pid"
    return 0
}

# Whether the X server answers a new client at once; a server that is resetting, grabbed or
# starved holds every new client in its connection set-up.
diagnostics_server_answers() { timeout 5 xdpyinfo >/dev/null 2>&1; }

# The named top-level windows of the display with their map state (a window that asked to be
# shown and was not stays unmapped), the window manager's list and the active window.
diagnostics_display() {
    if ! diagnostics_server_answers; then
        echo "  the X server on $DISPLAY does not answer a new client within 5 s" >&2
        return 0
    fi
    echo "  named windows on $DISPLAY (id, name, class, size and place, map state):" >&2
    local id line
    while read -r id line; do
        printf '    %s %s, %s\n' "$id" "$line" "$(timeout 10 xwininfo -id "$id" 2>/dev/null | awk '/Map State/ {print $3}')" >&2
    done < <(timeout 10 xwininfo -root -children 2>/dev/null | grep -E '^ +0x' | grep -v '(has no name)')
    echo "  managed by the window manager:" >&2
    timeout 10 wmctrl -lG 2>/dev/null | sed 's/^/    /' >&2
    echo "  active window: $(timeout 10 xdotool getactivewindow 2>/dev/null || echo none)" >&2
}
