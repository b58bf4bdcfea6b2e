#!/usr/bin/env bash
# First start without zarvik.ini: the standard table with the default hand and the banner, then a
# close through the window manager writes the default preferences and leaves the statistics alone.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup newcomer "$1" "$2"

e2e_check "no zarvik.ini before the first start" test ! -e "$ini_file"
e2e_start_game
shot=$(e2e_shot table)
row_y=$standard_card_row_y

# The default hand: Ten, Jack, Queen, King and Ace of the first suit.
default_hand=(36 40 44 48 0)
for slot in 0 4; do
    read -r sx sy <<<"$(e2e_face_cell "${default_hand[$slot]}")"
    e2e_check_eq "card $slot is its sheet cell doubled, at y $row_y" 0 \
        "$(e2e_sheet_difference "$shot" "${card_x[$slot]}" "$row_y" "$card_width" "$card_height" "$sx" "$sy" 2)"
done
# The middle cards are covered by the banner from row 53 on; above it they show in full.
for slot in 1 2 3; do
    read -r sx sy <<<"$(e2e_face_cell "${default_hand[$slot]}")"
    e2e_check_eq "card $slot above the banner is its sheet cell doubled" 0 \
        "$(e2e_sheet_difference "$shot" "${card_x[$slot]}" "$row_y" "$card_width" $((banner_area[1] / 2 * 2)) "$sx" "$sy" 2)"
done
e2e_check "the banner stands over the middle cards" e2e_banner_shown "$shot" "$row_y"

# Green around the cards: above, below, left of the first card and in the gaps between cards.
for point in "2 150" "128 150" "384 200" "636 150" "300 $((row_y - 1))" "60 $((row_y + card_height))"; do
    read -r x y <<<"$point"
    e2e_check_eq "table green at ($x, $y)" "$green_rgb" "$(e2e_pixel "$shot" "$x" "$y")"
done

# The two standard buttons stand on the green; where the last DISCARD button would be is bare table.
for button in "deal_button" "bet_button"; do
    declare -n rect=$button
    inside=$(e2e_pixel "$shot" $((rect[0] + 5)) $((rect[1] + 5)))
    e2e_check "$button face at its place is not table colour ($inside)" test "$inside" != "$green_rgb"
    e2e_check_eq "$button has green just outside its left edge" "$green_rgb" "$(e2e_pixel "$shot" $((rect[0] - 2)) $((rect[1] + 20)))"
    unset -n rect
done
e2e_check_eq "no casino button in the standard presentation" "$green_rgb" \
    "$(e2e_pixel "$shot" $((card_x[4] + 60)) $((discard_button_y + 20)))"

dat_before=$(md5sum <"$dat_file")
e2e_activate
e2e_request_close
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"

expected_keys=(
    "Stats Wealth 2000"
    "Prefs CardBack 0"
    "Prefs Sound 4294967295"
    "Prefs Flip 0"
    "Prefs Casino 0"
    "Prefs Double 0"
    "Prefs Progressive 0"
    "Prefs DenomNum 2"
    "Prefs GameNum 0"
    "Prefs BetSize 0"
)
for entry in "${expected_keys[@]}"; do
    read -r section key value <<<"$entry"
    e2e_check_eq "zarvik.ini [$section] $key" "$value" "$(e2e_ini "$section" "$key")"
done
e2e_check_eq "ZARVIK.DAT is byte for byte as before" "$dat_before" "$(md5sum <"$dat_file")"
e2e_check "ZARVIK.DAT is 512 zero slots" e2e_dat_zero_except
e2e_finish
