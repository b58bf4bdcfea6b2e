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
e2e_standard_deal  # deal/draw: Return once keyboard play is merged
e2e_check "the advice window shows the deal" e2e_wait_until "$e2e_wait_seconds" e2e_advice_changed "$before"
dealt=$(e2e_shot dealt)

before=$(advice_area)
e2e_key h
e2e_wait_region_steady "${card_x[0]}" "$row_y" 640 "$card_height" || e2e_abort "the hint never settled"
hinted=$(e2e_shot hinted)
e2e_check_eq "the table still has the focus after the hint" "$GAME_WINDOW" "$(xdotool getactivewindow)"

e2e_standard_draw  # deal/draw: Return once keyboard play is merged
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
