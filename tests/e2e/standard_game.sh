#!/usr/bin/env bash
# One standard game on the 25-cent Jacks or better machine: deal, mark two cards (they show the
# back), draw, close with Alt+F4; the wealth and the machine's slot must say what was played.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup standard_game "$1" "$2"

e2e_start_game
row_y=$standard_card_row_y
e2e_shot before-deal >/dev/null

e2e_standard_deal
dealt=$(e2e_shot dealt)
e2e_check_eq "the deal erased the banner: the gap between cards 1 and 2 is green" "$green_rgb" \
    "$(e2e_pixel "$dealt" $((card_x[2] - 4)) $((row_y + 80)))"
for slot in 0 1; do
    e2e_check "card $slot is face up after the deal" e2e_not e2e_card_shows_back "$dealt" "$slot" "$row_y" 0
done

centre=($((card_x[0] + card_width / 2)) $((row_y + card_height / 2)))
for slot in 0 1; do
    e2e_check "a click on card $slot turns it to the back" e2e_mark_card "$slot" "$row_y" 0
done
marked=$(e2e_shot marked)
back_centre=$("$im_convert" "$game_dir/CARD.PCX" -format "%[pixel:p{$((sheet_cell_width / 2)),$((sheet_back_row_y + sheet_cell_height / 2))}]" info: | tr -d "srgb()")
e2e_check_eq "the first marked card's centre has the back's colour" "$back_centre" "$(e2e_pixel "$marked" "${centre[@]}")"
for slot in 2 3 4; do
    e2e_check_eq "unmarked card $slot kept its picture" 0 \
        "$(e2e_shots_difference "$dealt" "$marked" "${card_x[$slot]}" "$row_y" "$card_width" "$card_height")"
done

e2e_standard_draw
drawn=$(e2e_shot drawn)
for slot in 0 1; do
    e2e_check "drawn card $slot no longer shows the back" e2e_not e2e_card_shows_back "$drawn" "$slot" "$row_y" 0
done
e2e_check "the banner is back after the game" e2e_banner_shown "$drawn" "$row_y"

e2e_activate
e2e_key alt+F4
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"

# The slot of the machine played, word by word.
slot=$machine_quarter_jacks
rank=$(e2e_dat_word "$slot" "$word_last_hand_rank")
win=$(e2e_dat_word "$slot" "$word_win_amount")
e2e_log "final hand rank $rank, pay $win coins"
e2e_check "the hand rank is a Jacks or better rank" test "$rank" -ge 0 -a "$rank" -lt "$hand_ranks"
e2e_check_eq "winAmount is the one-coin pay of rank $rank" "${jacks_one_coin_pays[$rank]}" "$win"
e2e_check_eq "progressive meter fed by the one coin" 1 "$(e2e_dat_word "$slot" "$word_progressive_meter")"
e2e_check_eq "one game completed" 1 "$(e2e_dat_word "$slot" "$word_game_number")"
expected_streak=$([ "$win" -eq 0 ] && echo 1 || echo 0)
e2e_check_eq "losing streak" "$expected_streak" "$(e2e_dat_word "$slot" "$word_losing_streak")"
expected_words=()
for ((word = 0; word < words_per_slot; word++)); do expected_words[word]=0; done
expected_words[word_win_amount]=$win
expected_words[word_progressive_meter]=1
expected_words[word_losing_streak]=$expected_streak
expected_words[word_game_number]=1
expected_words[word_last_hand_rank]=$rank
expected_words[word_hand_totals + rank]=1
e2e_check_eq "the whole slot: one one-coin hand counted, nothing else" "${expected_words[*]}" "$(e2e_dat_slot "$slot")"
e2e_check "every other slot is still zero" e2e_dat_zero_except "$slot"
e2e_check_eq "wealth: 2000 less the 25-cent bet plus the pay" $((2000 - 25 + win * 25)) "$(e2e_ini Stats Wealth)"
e2e_finish
