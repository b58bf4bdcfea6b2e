#!/usr/bin/env bash
# One game per game folder: a second start there brings the minimized game back to the front,
# says that Zarvik already runs there and ends with status 1, touching no file; once the first
# game is killed, its folder is free again at once.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup single_game "$1" "$2"

e2e_window_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

e2e_start_game
e2e_standard_deal
e2e_standard_draw
xdotool windowminimize --sync "$GAME_WINDOW" || e2e_abort "the game window could not be minimized"
e2e_wait_until "$e2e_wait_seconds" e2e_not e2e_window_viewable "$GAME_WINDOW" || e2e_abort "the game window stayed on screen"
cp "$dat_file" "$e2e_work/before.dat"
cp "$ini_file" "$e2e_work/before.ini" 2>/dev/null || true

(cd "$game_dir" && exec env SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./zarvik) >>"$e2e_work/second.log" 2>&1 &
second_pid=$!
box=$(timeout "$e2e_wait_seconds" xdotool search --sync --onlyvisible --pid "$second_pid" 2>/dev/null | head -n 1)
[ -n "$box" ] || { cat "$e2e_work/second.log"; e2e_abort "the second start showed no box"; }
e2e_wait_until "$e2e_wait_seconds" e2e_window_viewable "$GAME_WINDOW"
e2e_shot second-start >/dev/null
e2e_check "the running game came back from being minimized" e2e_window_viewable "$GAME_WINDOW"
e2e_check "the second start's box has the game's name as its title" test "$(xdotool getwindowname "$box")" = Zarvik
e2e_check "the second start said the game runs there" grep -q "already running in this game folder: $game_dir" \
    "$e2e_work/second.log"
e2e_activate "$box"
e2e_key Return
second_gone() { ! kill -0 "$second_pid" 2>/dev/null; }
e2e_wait_until "$e2e_wait_seconds" second_gone || e2e_abort "the second start did not end after its box"
second_status=0
wait "$second_pid" || second_status=$?
e2e_check_eq "the second start's exit status" 1 "$second_status"
e2e_check "the first game still runs" e2e_game_running
e2e_check "ZARVIK.DAT untouched by the second start" cmp -s "$e2e_work/before.dat" "$dat_file"
# The journal of the game played is the first game's; the second start adds nothing.
e2e_check "no file was added to the game folder" test "$(ls -A "$game_dir" | grep -vx zarvik.journal | sort | tr '\n' ' ')" = \
    "$(ls -A "$1" | sort | tr '\n' ' ')"

# A crash leaves the folder free; the start after it brings back the game played.
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
e2e_start_game_after_kill
e2e_check "a start after the first was killed brings up the table" e2e_game_running
e2e_request_close
e2e_wait_exit
e2e_check_eq "the exit status after the crash and a new start" 0 "$GAME_STATUS"
e2e_finish
