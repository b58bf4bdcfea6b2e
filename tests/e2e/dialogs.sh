#!/usr/bin/env bash
# Every dialog opened from the menu by keyboard (Help by mouse: it has no mnemonic), seen,
# used a little and closed by its own button or key; the choices reach zarvik.ini.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup dialogs "$1" "$2"

start_wealth=50  # under a dollar, so Get more cash opens
prizes=(500 1000 2000 5000 10000 50000 100000)
e2e_write_ini "[Stats]" "Wealth=$start_wealth"
e2e_start_game
e2e_park_pointer

# Preferences: the "Casino" box turns the table behind navy at once, and back to green.
e2e_file_menu p
dialog=$(e2e_wait_window Preferences) || e2e_abort "Preferences did not open"
e2e_shot preferences >/dev/null
for colour in "$navy_rgb" "$green_rgb"; do
    e2e_dialog_click "$dialog" 15 50 81 83
    table_is() { [ "$(e2e_pixel "$(e2e_shot preferences-casino-clicked)" 2 150)" = "$1" ]; }
    e2e_check "a click on Casino makes the table $colour at once" e2e_wait_until "$e2e_wait_seconds" table_is "$colour"
done
e2e_dialog_click "$dialog" 40 72 81 83  # OK
e2e_check "OK closes Preferences" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone Preferences
e2e_check_eq "OK wrote the presentation" 0 "$(e2e_ini Prefs Casino)"

# Card backs: eight previews on the dialog's face; choosing back 3 stores it at OK.
e2e_file_menu c Return
dialog=$(e2e_wait_window Preferences) || e2e_abort "Card Backs did not open"
shot=$(e2e_shot card-backs)
read -r face_x face_y <<<"$(e2e_dialog_point "$dialog" 2 62 161 83)"
face=$(e2e_screen_pixel "$shot" "$face_x" "$face_y")
icon_x=(20 20 55 55 90 90 130 130)
icon_y=(15 40 15 40 15 40 15 40)
for back in 0 1 2 3 4 5 6 7; do
    read -r x y <<<"$(e2e_dialog_point "$dialog" $((icon_x[back] + 4)) $((icon_y[back] + 4)) 161 83)"
    e2e_check "back preview $back stands out from the dialog face ($face)" \
        test "$(e2e_screen_pixel "$shot" "$x" "$y")" != "$face"
done
e2e_dialog_click "$dialog" 49 49 161 83  # the radio button of back 3
e2e_dialog_click "$dialog" 80 72 161 83  # OK
e2e_check "OK closes Card Backs" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone Preferences
e2e_check_eq "OK wrote the card back" 3 "$(e2e_ini Prefs CardBack)"

# Choose machine: "Dime" reloads the panel behind at once; OK stores the denomination.
e2e_file_menu c c Return
dialog=$(e2e_wait_window "Choose machine") || e2e_abort "Choose machine did not open"
e2e_shot choose-machine >/dev/null
denomination_label=(285 0 70 30)
before=$(e2e_region_signature "${denomination_label[@]}")
e2e_dialog_click "$dialog" 14 100 196 153  # Dime
e2e_check "the panel's denomination changes with the dialog open" \
    e2e_wait_region_change "${denomination_label[@]}" "$before"
e2e_shot choose-machine-dime >/dev/null
e2e_dialog_click "$dialog" 160 127 196 153  # OK
e2e_check "OK closes Choose machine" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Choose machine"
e2e_check_eq "OK wrote the denomination" 1 "$(e2e_ini Prefs DenomNum)"

# Get more cash: one pick turns all twenty numbers into prizes; Done closes.
e2e_file_menu g
dialog=$(e2e_wait_window "Pick a number") || e2e_abort "Get more cash did not open with $start_wealth cents"
e2e_shot pick-a-number >/dev/null
number_button_box() {  # the screen box of number button $1 (0..19)
    local x y x2 y2
    read -r x y <<<"$(e2e_dialog_point "$dialog" $((5 + 35 * ($1 % 5) + 3)) $((5 + 35 * ($1 / 5) + 3)) 181 163)"
    read -r x2 y2 <<<"$(e2e_dialog_point "$dialog" $((5 + 35 * ($1 % 5) + 27)) $((5 + 35 * ($1 / 5) + 27)) 181 163)"
    echo $((x - CLIENT_X)) $((y - CLIENT_Y)) $((x2 - x)) $((y2 - y))
}
declare -a before_numbers
xdotool mousemove 5 5  # off the dialog, so no number is lit by the pointer
e2e_wait_region_steady 0 0 640 480
for n in $(seq 0 19); do before_numbers[n]=$(e2e_region_signature $(number_button_box "$n")); done
e2e_dialog_click "$dialog" 20 20 181 163  # number 1
# The pressed number shows the prize, then the others turn over one by one with a sound each.
numbers_turned() {
    turned=0
    for n in $(seq 0 19); do
        e2e_region_differs $(number_button_box "$n") "${before_numbers[n]}" && turned=$((turned + 1))
    done
    [ "$turned" -eq 20 ]
}
e2e_check "all twenty numbers turn over to prize captions" e2e_wait_until "$e2e_wait_seconds" numbers_turned
xdotool mousemove 5 5
e2e_wait_region_steady 0 0 640 480
e2e_shot prizes >/dev/null
e2e_dialog_click "$dialog" 90 152 181 163  # Done
e2e_check "Done closes Pick a number" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Pick a number"

# About, and the help viewer, from the Help menu at the right end.
e2e_help_menu a
dialog=$(e2e_wait_window "About Zarvik") || e2e_abort "About did not open"
e2e_shot about >/dev/null
e2e_activate "$dialog"
e2e_key Return
e2e_check "Return closes About" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "About Zarvik"

e2e_help_menu c
viewer=$(e2e_wait_window "Zarvik Help") || e2e_abort "the help viewer did not open"
e2e_wait_region_steady 0 0 640 480
e2e_shot help >/dev/null
read -r w h <<<"$(e2e_window_size "$viewer")"
e2e_check "the help viewer is a window of its own size ($w x $h)" test "$w" -gt 200 -a "$h" -gt 200
read -r vx vy <<<"$(e2e_window_origin "$viewer")"
page=$(e2e_screen_pixel "$(e2e_shot help-page)" $((vx + w - 22)) $((vy + 60)))
e2e_check "the help page is near white beside its title ($page)" awk -v rgb="$page" 'BEGIN { split(rgb, c, ","); exit !(c[1] >= 240 && c[2] >= 240 && c[3] >= 240) }'
wmctrl -i -c "$viewer"
e2e_check "the help viewer closes" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik Help"

e2e_check "the game still runs after all dialogs" e2e_game_running
e2e_request_close
e2e_wait_exit
e2e_check_eq "exit status" 0 "$GAME_STATUS"
won=$(($(e2e_ini Stats Wealth) - start_wealth))
e2e_check "the wealth grew by one prize of the table ($won cents)" bash -c '[[ " $1 " == *" $2 "* ]]' _ "${prizes[*]}" "$won"
e2e_check_eq "the card back stays" 3 "$(e2e_ini Prefs CardBack)"
e2e_check_eq "the dime machine stays" 1 "$(e2e_ini Prefs DenomNum)"
e2e_finish
