#!/usr/bin/env bash
# Two game folders that share one zarvik.ini never run at once: the second start names the
# folder that holds the profile and ends with status 1, and no wealth is lost; once the first
# has quit, the second plays on with the wealth the first left.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup shared_profile "$1" "$2"

second_dir="$e2e_work/second"
e2e_copy_game_folder "$1" "$second_dir"
e2e_write_ini "[Stats]" "Wealth=100000"

e2e_start_game
e2e_standard_deal
e2e_standard_draw
first_pid=$GAME_PID
first_window=$GAME_WINDOW
wealth=$(sed -n 's/^Wealth=//p' "$game_dir/zarvik.journal")

(cd "$second_dir" && exec env SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./zarvik) >"$e2e_work/second.log" 2>&1 &
second_pid=$!
said() { grep -q "already running with your preferences and wealth" "$e2e_work/second.log"; }
e2e_wait_until "$e2e_wait_seconds" said || e2e_abort "the second start never said the profile is in use"
e2e_check "the second start names the first one's folder" grep -qF "game folder $game_dir" "$e2e_work/second.log"
box=$(timeout "$e2e_wait_seconds" xdotool search --sync --onlyvisible --pid "$second_pid" 2>/dev/null | head -n 1)
[ -n "$box" ] || { cat "$e2e_work/second.log"; e2e_abort "the second start showed no box"; }
e2e_wait_until "$e2e_wait_seconds" e2e_window_settled "$box" || true
e2e_shot second-start >/dev/null
e2e_activate "$box"
e2e_key Return
second_gone() { ! kill -0 "$second_pid" 2>/dev/null; }
e2e_wait_until "$e2e_wait_seconds" second_gone || e2e_abort "the second start did not end after its box"
status=0
wait "$second_pid" || status=$?
e2e_check_eq "the second start's exit status" 1 "$status"
e2e_check_eq "the wealth while the first still plays" 100000 "$(e2e_ini Stats Wealth)"

GAME_PID=$first_pid
GAME_WINDOW=$first_window
e2e_request_close
e2e_wait_exit
e2e_check_eq "the wealth the first game saved" "$wealth" "$(e2e_ini Stats Wealth)"

# Now the second folder is free to play with the profile.
game_dir_first=$game_dir
game_dir=$second_dir
e2e_start_game
e2e_request_close
e2e_wait_exit
e2e_check_eq "the second game's exit status once the first has quit" 0 "$GAME_STATUS"
e2e_check_eq "the wealth after both" "$wealth" "$(e2e_ini Stats Wealth)"
game_dir=$game_dir_first
e2e_finish
