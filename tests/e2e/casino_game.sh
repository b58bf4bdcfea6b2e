#!/usr/bin/env bash
# One casino game: the navy table with the card row at y 160; five coins by Insert (the fifth
# deals), DEAL/DRAW draws, CASH OUT takes any credits; then the slot and the wealth are checked.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup casino_game "$1" "$2"

e2e_write_ini "[Prefs]" "Casino=4294967295"
e2e_start_game
row_y=$casino_card_row_y
shot=$(e2e_shot table)
for point in "2 150" "128 $((row_y + 80))" "636 $((row_y + 80))" "60 $((row_y - 2))" "60 $((row_y + card_height + 2))"; do
    read -r x y <<<"$point"
    e2e_check_eq "table navy at ($x, $y)" "$navy_rgb" "$(e2e_pixel "$shot" "$x" "$y")"
done
# The outer cards of the default hand show whole: no standard button lies over them here.
for entry in "0 36" "4 0"; do
    read -r slot code <<<"$entry"
    read -r sx sy <<<"$(e2e_face_cell "$code")"
    e2e_check_eq "card $slot of the default hand, whole, at y $row_y" 0 \
        "$(e2e_sheet_difference "$shot" "${card_x[$slot]}" "$row_y" "$card_width" "$card_height" "$sx" "$sy" 2)"
done
e2e_check "the banner over the casino card row" e2e_banner_shown "$shot" "$row_y"
e2e_check "the Insert button stands at its place" test "$(e2e_pixel "$shot" $((insert_button[0] + 5)) $((insert_button[1] + 5)))" != "$navy_rgb"

# Four coins go in quietly; the fifth deals, which erases the banner.
for coin in 1 2 3 4 5; do
    e2e_press_and_wait insert_button casino_coins_in_line
done
# The deal erases the banner first and turns card 4 up last.
dealt() {
    "$im_import" -window root "$e2e_work/deal.png"
    e2e_not e2e_banner_shown "$e2e_work/deal.png" "$row_y" && e2e_not e2e_card_shows_back "$e2e_work/deal.png" 4 "$row_y" 0
}
e2e_wait_until "$e2e_wait_seconds" dealt || e2e_abort "the fifth coin did not deal"
e2e_shot dealt >/dev/null

# DEAL/DRAW ends the game: coins in go back to 0.
e2e_press_and_wait deal_draw_button casino_coins_in_line
e2e_shot drawn >/dev/null
# CASH OUT pays any credits into the wealth and does nothing without them.
e2e_park_pointer
e2e_press "${cash_out_button[@]}"
e2e_park_pointer
e2e_wait_region_steady "${casino_credits_line[@]}"
e2e_shot cashed-out >/dev/null
slot=$machine_quarter_jacks
e2e_activate
e2e_key alt+F4
e2e_wait_exit
rank=$(e2e_dat_word "$slot" "$word_last_hand_rank")
win=$(e2e_dat_word "$slot" "$word_win_amount")
e2e_log "final hand rank $rank, pay $win coins"
five_coin_pay=$(e2e_five_coin_jacks_pay "$rank" 5)  # the meter, fed by 5
e2e_check_eq "winAmount is the five-coin pay of rank $rank" "$five_coin_pay" "$win"
e2e_check_eq "coins in are back to 0" 0 "$(e2e_dat_word "$slot" "$word_coins_in")"
expected_meter=5
[ "$rank" -eq "$royal_flush_rank" ] && expected_meter=0  # a collected five-coin Royal flush takes the meter
expected_words=()
for ((word = 0; word < words_per_slot; word++)); do expected_words[word]=0; done
expected_words[word_win_amount]=$win
expected_words[word_progressive_meter]=$expected_meter
expected_words[word_losing_streak]=$([ "$win" -eq 0 ] && echo 1 || echo 0)
expected_words[word_game_number]=1
expected_words[word_last_hand_rank]=$rank
# Five-coin hand totals lie past the stored words, so every stored total stays 0.
e2e_check_eq "the whole slot: one five-coin game, no credits left after CASH OUT" "${expected_words[*]}" "$(e2e_dat_slot "$slot")"
e2e_check "every other slot is still zero" e2e_dat_zero_except "$slot"
e2e_check_eq "wealth: 2000 less five 25-cent coins plus the win cashed out" $((2000 - 125 + win * 25)) "$(e2e_ini Stats Wealth)"
e2e_check_eq "Casino stays on" 4294967295 "$(e2e_ini Prefs Casino)"

e2e_finish
