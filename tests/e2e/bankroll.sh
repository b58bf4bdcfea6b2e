#!/usr/bin/env bash
# The bankroll window on a player's desktop, 1024 x 768 under openbox, from the keyboard: the
# Trainer menu's mnemonics open it with the keyboard in the bankroll, ready to be typed over;
# typing, Tab and a choice's mnemonic with an arrow key redraw its figures and its Qt Charts
# plot, both curves drawn; a bankroll it does not take is said under the field, and the
# curves go until it takes one again; the bet changed by the table's own key is followed while the table
# keeps the keyboard; Escape closes it and gives the keyboard back; the inputs are kept.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bankroll_lib.sh"
e2e_screen=1024x768x24
e2e_setup bankroll "$1" "$2"

# Five coins on 9/6 Jacks or better at 25c: with 1% cashback its ruin is not certain.
e2e_write_ini "[Prefs]" "BetSize=4" "Sound=0"
e2e_start_game
e2e_park_pointer

e2e_activate
e2e_key alt+t b
bankroll=$(e2e_wait_window "$bankroll_title") || e2e_abort "the bankroll window did not open"
bankroll_wait_steady "$bankroll" || e2e_abort "the bankroll window never settled after opening"
e2e_shot opened >/dev/null
e2e_check_eq "the window has the keyboard" "$bankroll" "$(xdotool getactivewindow)"
e2e_check "the whole window is on the screen" bankroll_on_screen "$bankroll" 1024 768

# The bankroll is typed over, then Tab goes on past the trip to the cashback.
bankroll_input_and_wait "$bankroll" type --delay 60 2000 || e2e_abort "typing a bankroll changed nothing"
bankroll_input_and_wait "$bankroll" key --delay 60 Tab Tab 1 || e2e_abort "typing the cashback changed nothing"
e2e_shot cashback >/dev/null
lifetime=$(bankroll_colour_pixels "$bankroll" "${lifetime_rgb[@]}")
trip=$(bankroll_colour_pixels "$bankroll" "${trip_rgb[@]}")
e2e_log "curve pixels: lifetime $lifetime, trip $trip"
e2e_check "the plot draws the lifetime curve" test "$lifetime" -gt 150
e2e_check "the plot draws the trip curve" test "$trip" -gt 150

# A bankroll it does not take stays as typed and is said under the field in red; the figures
# and both curves go until it holds one it takes again.
# Red under the fields before, so that only the message's is counted.
red_before=$(bankroll_colour_pixels "$bankroll" "${refusal_rgb[@]}" "$refusal_part")
bankroll_input_and_wait "$bankroll" key --delay 60 alt+b minus 5 0 0 || e2e_abort "a refused bankroll changed nothing"
e2e_shot refused >/dev/null
red_refused=$(bankroll_colour_pixels "$bankroll" "${refusal_rgb[@]}" "$refusal_part")
e2e_log "red before: $red_before, while refused: $red_refused"
e2e_check "the field says what it takes" test "$red_refused" -gt $((red_before + 40))
refused_lifetime=$(bankroll_colour_pixels "$bankroll" "${lifetime_rgb[@]}")
e2e_log "lifetime blue while refused: $refused_lifetime"
e2e_check "no lifetime curve while it refuses" test "$refused_lifetime" -lt $((lifetime / 2))
bankroll_input_and_wait "$bankroll" key --delay 60 ctrl+a 2 0 0 0 || e2e_abort "typing the bankroll again changed nothing"
e2e_shot retyped >/dev/null
red_after=$(bankroll_colour_pixels "$bankroll" "${refusal_rgb[@]}" "$refusal_part")
e2e_log "red once retyped: $red_after"
e2e_check "the message goes with a number it takes" test "$red_after" -lt $((red_before + 20))
e2e_check "the curves come back" test "$(bankroll_colour_pixels "$bankroll" "${lifetime_rgb[@]}")" -gt $((lifetime / 2))
e2e_log "bankroll window at $(e2e_window_origin "$bankroll") $(e2e_window_size "$bankroll"), the table at $(e2e_window_origin "$GAME_WINDOW") $(e2e_window_size "$GAME_WINDOW")"

# Five hands a deal: the choice's mnemonic, then the arrow keys move along its options.
bankroll_input_and_wait "$bankroll" key --delay 60 alt+d Right Right || e2e_abort "choosing five hands changed nothing"
e2e_shot five-hands >/dev/null

# The table's own key changes the bet: the window follows and the table keeps the keyboard.
e2e_activate
before=$(bankroll_signature "$bankroll")
e2e_key BackSpace
e2e_check "the window follows the table's bet" e2e_wait_until "$e2e_wait_seconds" bankroll_differs "$bankroll" "$before"
bankroll_wait_steady "$bankroll"
e2e_shot followed-bet >/dev/null
e2e_check_eq "the table keeps the keyboard while the window follows it" "$GAME_WINDOW" "$(xdotool getactivewindow)"

e2e_activate "$bankroll"
e2e_key Escape
e2e_check "Escape closes the window" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "$bankroll_title"
e2e_check "the keyboard goes back to the table" e2e_wait_until "$e2e_wait_seconds" \
    eval '[ "$(xdotool getactivewindow)" = "$GAME_WINDOW" ]'
e2e_shot closed >/dev/null

e2e_activate
e2e_key alt+F4
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"
e2e_check_eq "the bankroll is kept" "2000.00" "$(e2e_ini Trainer Bankroll)"
e2e_check_eq "the cashback is kept" "1.00" "$(e2e_ini Trainer Cashback)"
e2e_check_eq "the hands a deal are kept" "5" "$(e2e_ini Trainer HandsPerDeal)"
e2e_finish
