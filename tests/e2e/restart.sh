#!/usr/bin/env bash
# A restart in the same folders brings back the wealth, the bet and the machine: the panel shows
# the same as before the close, and closing again writes the same files.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup restart "$1" "$2"

# The parts of the standard panel drawn from the files: statistics, hand name, pay table.
panel_bands=("0 0 640 80" "175 240 290 30" "0 290 640 190")

e2e_start_game
e2e_standard_deal
e2e_standard_draw
for press in 1 2; do e2e_press_and_wait bet_button coin_amount_line; done
first=$(e2e_shot before-close)
e2e_request_close
e2e_wait_exit
e2e_check_eq "BetSize after two presses of Change bet" 2 "$(e2e_ini Prefs BetSize)"
cp "$ini_file" "$e2e_work/first.ini"
cp "$dat_file" "$e2e_work/first.dat"

e2e_start_game
second=$(e2e_shot after-restart)
for band in "${panel_bands[@]}"; do
    read -r x y w h <<<"$band"
    e2e_check_eq "panel band $band as before the close" 0 "$(e2e_shots_difference "$first" "$second" "$x" "$y" "$w" "$h")"
done
e2e_request_close
e2e_wait_exit
e2e_check_eq "the second exit's status" 0 "$GAME_STATUS"
e2e_check "the second close wrote the same zarvik.ini" cmp -s "$e2e_work/first.ini" "$ini_file"
e2e_check "the second close wrote the same ZARVIK.DAT" cmp -s "$e2e_work/first.dat" "$dat_file"
e2e_finish
