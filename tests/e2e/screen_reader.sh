#!/usr/bin/env bash
# The game read through the desktop's accessibility bus as a screen reader reads it: a private
# session bus and the AT-SPI bus started here, accessibility switched on as a screen reader
# switches it on, and the tree and the announcements of a refused deal, a hand, a win collected
# and a double-up read with pyatspi. The report (the
# tree, every announcement with its delay from the key) stays beside the screenshots.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

sr_launcher=/usr/libexec/at-spi-bus-launcher
sr_python=/usr/bin/python3
if ! command -v dbus-daemon >/dev/null || [ ! -x "$sr_launcher" ] || ! "$sr_python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: dbus, at-spi2-core or python3-pyatspi is missing (run scripts/setup.sh's package list)"
    exit 77
fi

sr_bus_pid=""
sr_launcher_pid=""
# Every process below the one given, deepest first, by their ids.
sr_descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        sr_descendants "$child"
        echo "$child"
    done
}
sr_cleanup() {
    local status=$? pid
    for pid in $([ -n "$sr_launcher_pid" ] && sr_descendants "$sr_launcher_pid") $sr_launcher_pid $sr_bus_pid; do
        kill "$pid" 2>/dev/null
    done
    (exit "$status")
    e2e_cleanup
}

e2e_setup screen_reader "$1" "$2"
trap sr_cleanup EXIT

dbus-daemon --session --nofork --print-address=3 3>"$e2e_work/bus-address" >"$e2e_work/bus.log" 2>&1 &
sr_bus_pid=$!
e2e_wait_until "$e2e_wait_seconds" test -s "$e2e_work/bus-address" || e2e_abort "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
"$sr_launcher" --launch-immediately >"$e2e_work/at-spi.log" 2>&1 &
sr_launcher_pid=$!
sr_bus_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
e2e_wait_until "$e2e_wait_seconds" sr_bus_ready || e2e_abort "the AT-SPI bus did not start"
# What a screen reader does when it starts: the desktop's applications then serve the bus.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || e2e_abort "accessibility could not be switched on"

sr_read() {
    "$sr_python" "$(dirname "${BASH_SOURCE[0]}")/screen_reader.py" "$GAME_WINDOW" "$e2e_shots" "$e2e_wait_seconds" "$1" ||
        e2e_failures=$((e2e_failures + 1))
}
sr_quit() {
    e2e_activate
    e2e_key alt+F4
    e2e_wait_exit
    e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"
}

# Five coins of a quarter cost more than the wealth: the first deal is refused.
e2e_write_ini "[Prefs]" "BetSize=4" "[Stats]" "Wealth=100"
e2e_start_game
e2e_wait_region_steady 0 "$standard_card_row_y" 640 "$card_height"
e2e_shot start >/dev/null
sr_read first
e2e_shot first-hand >/dev/null
sr_quit

# Hands on a double-up machine, with the advice shown, until a win is collected and another
# doubled.
e2e_write_ini "[Prefs]" "Double=4294967295" "[Stats]" "Wealth=2000" "[Trainer]" "AdviceWindow=1"
e2e_start_game
sr_read double
e2e_shot double-up >/dev/null
sr_quit
e2e_finish
