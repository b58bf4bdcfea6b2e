#!/usr/bin/env bash
# During a game the window refuses to close, by the window manager's close and by File > Exit:
# "NOT RIGHT NOW!" appears and the game goes on; after the draw File > Exit closes it.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup busy_refusal "$1" "$2"

refusal_title="NOT RIGHT NOW!"
menu_exit() { e2e_activate && e2e_key alt+f e; }

e2e_start_game
e2e_standard_deal
for request in e2e_request_close menu_exit; do
    e2e_activate
    "$request"
    box=$(e2e_wait_window "$refusal_title") || e2e_abort "no \"$refusal_title\" box after $request during a game"
    e2e_shot "refused-by-$request" >/dev/null
    e2e_check "the game keeps running behind the box ($request)" e2e_game_running
    e2e_check "the main window stays ($request)" e2e_window_exists Zarvik
    e2e_activate "$box"
    e2e_key Return
    e2e_check "Return dismisses the box ($request)" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "$refusal_title"
done

e2e_standard_draw
e2e_shot drawn >/dev/null
menu_exit
e2e_wait_exit
e2e_check_eq "File > Exit after the game ends the program with status 0" 0 "$GAME_STATUS"
e2e_check_eq "the game played was saved" 1 "$(e2e_dat_word "$machine_quarter_jacks" "$word_game_number")"
win=$(e2e_dat_word "$machine_quarter_jacks" "$word_win_amount")
e2e_check_eq "the preferences were written with the wealth after the game" $((2000 - 25 + win * 25)) "$(e2e_ini Stats Wealth)"
e2e_finish
