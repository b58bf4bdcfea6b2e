#!/usr/bin/env bash
# The strategy trainer from the keyboard: the advice window opened by the menu's mnemonics
# stands right of the table without taking the focus; a deal, the hint by its H key, the
# draw and the session report; the choice is kept in its own section of zarvik.ini.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_screen=1440x900x24  # room for the advice window beside the table
e2e_setup trainer "$1" "$2"

e2e_start_game
e2e_park_pointer
row_y=$standard_card_row_y

e2e_activate
e2e_key alt+t a
advice=$(e2e_wait_window "Zarvik trainer") || e2e_abort "the advice window did not open"
read -r game_x game_y <<<"$(e2e_window_origin "$GAME_WINDOW")"
read -r advice_x advice_y <<<"$(e2e_window_origin "$advice")"
e2e_check "the advice window stands right of the table" test "$advice_x" -ge $((game_x + 640))
e2e_check_eq "the table keeps the keyboard focus" "$GAME_WINDOW" "$(xdotool getactivewindow)"
advice_area() { "$im_import" -window root -crop "360x280+$advice_x+$advice_y" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
e2e_advice_changed() { [ "$(advice_area)" != "$1" ]; }
e2e_shot advice-between-games >/dev/null

before=$(advice_area)
e2e_key_and_wait Return wealth_line
e2e_check "the advice window shows the deal" e2e_wait_until "$e2e_wait_seconds" e2e_advice_changed "$before"
dealt=$(e2e_shot dealt)

# Side by side for the README.
read -r advice_width advice_height <<<"$(e2e_window_size "$advice")"
"$im_convert" "$dealt" -crop "$((advice_x + advice_width + 4 - game_x + 4))x$((CLIENT_Y + 480 - 24 - game_y + 40))+$((game_x - 4))+$((game_y - 36))" \
    +repage "$e2e_shots/table-and-advice.png"

# The hint from two markings, all kept and all thrown away: both times it ends on the one
# best hold, so the table looks the same after both, and at least one of them changed it.
hint() {
    e2e_key h
    e2e_wait_region_steady 0 "$row_y" 640 "$card_height" || e2e_abort "the hint never settled"
}
before=$(advice_area)
hint
hinted_from_all_kept=$(e2e_shot hinted-from-all-kept)
for slot in 0 1 2 3 4; do
    e2e_card_shows_back "$hinted_from_all_kept" "$slot" "$row_y" 0 || e2e_mark_card "$slot" "$row_y" 0
done
all_thrown=$(e2e_shot all-thrown-away)
hint
hinted_from_all_thrown=$(e2e_shot hinted-from-all-thrown)
e2e_check_eq "the hint marks the same cards from either marking" 0 \
    "$(e2e_shots_difference "$hinted_from_all_kept" "$hinted_from_all_thrown" 0 "$row_y" 640 "$card_height")"
changed=$(($(e2e_shots_difference "$dealt" "$hinted_from_all_kept" 0 "$row_y" 640 "$card_height") + \
    $(e2e_shots_difference "$all_thrown" "$hinted_from_all_thrown" 0 "$row_y" 640 "$card_height")))
e2e_check "the H key changed the marking" test "$changed" -gt 0
e2e_check_eq "the table still has the focus after the hint" "$GAME_WINDOW" "$(xdotool getactivewindow)"

e2e_key_and_wait Return game_number_line
e2e_check "the advice window reviews the draw" e2e_wait_until "$e2e_wait_seconds" e2e_advice_changed "$before"
e2e_shot drawn >/dev/null

e2e_activate
e2e_key alt+t s
report=$(e2e_wait_window "Session report") || e2e_abort "the session report did not open"
e2e_shot session-report >/dev/null
e2e_key Return
e2e_check "Return closes the report" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Session report"

e2e_activate
e2e_key alt+F4
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"
e2e_check_eq "the advice window is kept open" 1 "$(e2e_ini Trainer AdviceWindow)"
e2e_check_eq "the warning is kept off" 0 "$(e2e_ini Trainer Warn)"
e2e_check "the window's place is kept" test -n "$(e2e_ini Trainer WindowX)" -a -n "$(e2e_ini Trainer WindowY)"
e2e_check_eq "one game was played" 1 "$(e2e_dat_word "$machine_quarter_jacks" "$word_game_number")"
e2e_finish
