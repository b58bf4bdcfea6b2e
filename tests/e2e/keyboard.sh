#!/usr/bin/env bash
# Both tables played from the keyboard alone. Standard: Backspace bets two coins, Return deals,
# 1 and 3 mark their cards, 5 twice leaves its card kept, Space draws. Casino: I five times
# (the fifth coin deals), 2 marks a card, Return draws, C cashes out. The files say what was played.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup keyboard "$1" "$2"

# A key to the game window; waits until the card of the slot given shows the back.
key_marks() {
    local key="$1" slot="$2" row_y="$3" shot="$e2e_work/key-mark.png"
    e2e_activate
    e2e_key "$key"
    marked() { "$im_import" -window root "$shot" && e2e_card_shows_back "$shot" "$slot" "$row_y" 0; }
    e2e_wait_until "$e2e_wait_seconds" marked
}

slot=$machine_quarter_jacks

# --- The standard table.
e2e_start_game
row_y=$standard_card_row_y
e2e_shot standard-before >/dev/null
e2e_key_and_wait BackSpace coin_amount_line
e2e_key_and_wait Return wealth_line
e2e_wait_region_steady 0 "$row_y" 640 "$card_height" || e2e_abort "the deal never settled"
dealt=$(e2e_shot standard-dealt)
for entry in "1 0" "3 2"; do
    read -r key card <<<"$entry"
    e2e_check "the key $key turns card $card to the back" key_marks "$key" "$card" "$row_y"
done
e2e_activate
e2e_key 5 5
e2e_wait_region_steady 0 "$row_y" 640 "$card_height"
marked=$(e2e_shot standard-marked)
for card in 1 3 4; do
    e2e_check_eq "card $card is still face up as dealt" 0 \
        "$(e2e_shots_difference "$dealt" "$marked" "${card_x[$card]}" "$row_y" "$card_width" "$card_height")"
done
e2e_key_and_wait space game_number_line
e2e_wait_region_steady 0 "$row_y" 640 "$card_height"
drawn=$(e2e_shot standard-drawn)
for card in 0 2; do
    e2e_check "drawn card $card no longer shows the back" e2e_not e2e_card_shows_back "$drawn" "$card" "$row_y" 0
done
e2e_activate
e2e_key alt+F4
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"
rank=$(e2e_dat_word "$slot" "$word_last_hand_rank")
win=$(e2e_dat_word "$slot" "$word_win_amount")
e2e_log "standard: final hand rank $rank, pay $win coins"
e2e_check_eq "winAmount is the two-coin pay of rank $rank" $((jacks_one_coin_pays[rank] * 2)) "$win"
e2e_check_eq "the meter was fed by two coins" 2 "$(e2e_dat_word "$slot" "$word_progressive_meter")"
e2e_check_eq "one game completed" 1 "$(e2e_dat_word "$slot" "$word_game_number")"
e2e_check_eq "the hand is counted among the two-coin totals" 1 \
    "$(e2e_dat_word "$slot" $((word_hand_totals + hand_ranks + rank)))"
e2e_check_eq "the bet of two coins was kept" 1 "$(e2e_ini Prefs BetSize)"
wealth=$((2000 - 50 + win * 25))
e2e_check_eq "wealth: 2000 less the two-coin bet plus the pay" "$wealth" "$(e2e_ini Stats Wealth)"

# --- The casino table, on the same machine.
sed -i 's/^Casino=0/Casino=4294967295/' "$ini_file"
e2e_start_game
row_y=$casino_card_row_y
for coin in 1 2 3 4; do
    e2e_key_and_wait i casino_coins_in_line
done
e2e_activate
e2e_key i
dealt() {
    "$im_import" -window root "$e2e_work/deal.png"
    e2e_not e2e_banner_shown "$e2e_work/deal.png" "$row_y" && e2e_not e2e_card_shows_back "$e2e_work/deal.png" 4 "$row_y" 0
}
e2e_wait_until "$e2e_wait_seconds" dealt || e2e_abort "the fifth coin did not deal"
e2e_wait_region_steady 0 "$row_y" 640 "$card_height"
e2e_check "the key 2 turns card 1 to the back" key_marks 2 1 "$row_y"
e2e_shot casino-marked >/dev/null
e2e_key_and_wait Return casino_coins_in_line
e2e_wait_region_steady 0 "$row_y" 640 "$card_height"
e2e_shot casino-drawn >/dev/null
e2e_activate
e2e_key c
e2e_wait_region_steady "${casino_credits_line[@]}"
e2e_shot casino-cashed-out >/dev/null
e2e_activate
e2e_key alt+F4
e2e_wait_exit
rank=$(e2e_dat_word "$slot" "$word_last_hand_rank")
casino_win=$(e2e_dat_word "$slot" "$word_win_amount")
e2e_log "casino: final hand rank $rank, pay $casino_win coins"
five_coin_pay=$(e2e_five_coin_jacks_pay "$rank" 7)  # the meter
e2e_check_eq "winAmount is the five-coin pay of rank $rank" "$five_coin_pay" "$casino_win"
e2e_check_eq "two games completed on the machine" 2 "$(e2e_dat_word "$slot" "$word_game_number")"
e2e_check_eq "coins in are back to 0" 0 "$(e2e_dat_word "$slot" "$word_coins_in")"
e2e_check_eq "C cashed out every credit" 0 "$(e2e_dat_word "$slot" "$word_credits")"
e2e_check_eq "wealth: less five coins, plus the win cashed out" $((wealth - 125 + casino_win * 25)) \
    "$(e2e_ini Stats Wealth)"
e2e_finish
