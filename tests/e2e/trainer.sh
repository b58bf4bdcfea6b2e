#!/usr/bin/env bash
# The strategy trainer on a player's desktop, from the keyboard, under openbox on the screen
# size given in E2E_SCREEN (1024x768x24 by default): the advice panel opened by the menu's
# mnemonics grows the window to the right without covering the table or taking its keys; a
# deal, the hint by its H key and the draw; two switches of the presentation leave the panel
# beside the table; mistakes made from the keyboard land in the record; the review opens
# without taking the keyboard, the drill opens and deals; the choices are kept.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/windows_lib.sh"
e2e_screen=${E2E_SCREEN:-1024x768x24}
screen_width=${e2e_screen%%x*}
e2e_setup "trainer-$screen_width" "$1" "$2"

record_file="$game_dir/zarvik-mistakes.tsv"
e2e_write_ini "[Trainer]" "RecordMistakes=1"
e2e_start_game
e2e_park_pointer
row_y=$standard_card_row_y

read -r alone_width alone_height <<<"$(e2e_window_size "$GAME_WINDOW")"
e2e_check_eq "without the panel the window is the table's own" "640 480" "$alone_width $alone_height"
alone=$(e2e_shot table-alone)
alone_x=$CLIENT_X
alone_y=$CLIENT_Y

# The table stands whole on the screen and no other managed window lies over it.
table_uncovered() {
    local id desktop x y w h rest
    [ "$CLIENT_X" -ge 0 ] && [ $((CLIENT_X + 640)) -le "$screen_width" ] || return 1
    while read -r id desktop x y w h rest; do
        [ $((id)) -eq $((GAME_WINDOW)) ] && continue
        if [ "$x" -lt $((CLIENT_X + 640)) ] && [ $((x + w)) -gt "$CLIENT_X" ] &&
            [ "$y" -lt $((CLIENT_Y + 458)) ] && [ $((y + h)) -gt "$CLIENT_Y" ]; then
            e2e_log "window $id ($rest) lies over the table"
            return 1
        fi
    done < <(wmctrl -lG)
}
# The client area of two screenshots taken with the table at two places, pixel by pixel.
tables_differ_by() {
    "$im_convert" "$1" -crop "640x458+$2+$3" +repage "$e2e_work/table-a.png"
    "$im_convert" "$4" -crop "640x458+$5+$6" +repage "$e2e_work/table-b.png"
    "$im_compare" -metric AE "$e2e_work/table-a.png" "$e2e_work/table-b.png" null: 2>&1 | awk '{print int($1)}'
}
panel_shown() {
    local w h
    read -r w h <<<"$(e2e_window_size "$GAME_WINDOW")"
    [ "$w" -gt 640 ] && [ "$h" -eq 480 ]
}
# The panel's ground is white, right of the table's last column.
panel_beside() { [ "$(e2e_pixel "$1" 660 440)" = "255,255,255" ]; }
panel_area() { "$im_import" -window root -crop "300x300+$((CLIENT_X + 650))+$CLIENT_Y" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
panel_changed() { [ "$(panel_area)" != "$1" ]; }

e2e_activate
e2e_key alt+t a
e2e_check "Trainer, Advice window shows the panel" e2e_wait_until "$e2e_wait_seconds" panel_shown
e2e_wait_window_settled
e2e_find_client_origin
read -r window_x window_y <<<"$(e2e_window_origin "$GAME_WINDOW")"
read -r window_width window_height <<<"$(e2e_window_size "$GAME_WINDOW")"
e2e_log "window at $window_x,$window_y, $window_width x $window_height; table at $CLIENT_X,$CLIENT_Y"
e2e_check "the whole window is on the screen" test $((window_x + window_width)) -le "$screen_width"
shown=$(e2e_shot panel-between-games)
e2e_check "the panel stands beside the table" panel_beside "$shown"
e2e_check "nothing covers the table" table_uncovered
e2e_check_eq "the table looks as it did without the panel" 0 \
    "$(tables_differ_by "$alone" "$alone_x" "$alone_y" "$shown" "$CLIENT_X" "$CLIENT_Y")"
e2e_check_eq "the table keeps the keyboard" "$GAME_WINDOW" "$(xdotool getactivewindow)"

before=$(panel_area)
e2e_key_and_wait Return wealth_line
e2e_check "the panel shows the deal" e2e_wait_until "$e2e_wait_seconds" panel_changed "$before"
e2e_shot dealt >/dev/null

# The hint by its key marks the best hold; then every card is kept as dealt and drawn, which
# is most often a mistake: a few games make sure one is recorded.
e2e_key h
e2e_wait_region_steady 0 "$row_y" 640 "$card_height" || e2e_abort "the hint never settled"
hinted=$(e2e_shot hinted)
e2e_check_eq "the table still has the keyboard after the hint" "$GAME_WINDOW" "$(xdotool getactivewindow)"
e2e_key_and_wait Return game_number_line
e2e_shot drawn >/dev/null
for game in 1 2 3 4 5; do
    [ -f "$record_file" ] && [ "$(wc -l <"$record_file")" -ge 2 ] && break
    e2e_key_and_wait Return wealth_line
    e2e_key_and_wait Return game_number_line
    # A win is taken, not doubled: Return at an offer is Stop.
done
e2e_wait_region_steady 0 0 640 60

# Two switches of the presentation through Preferences: the panel stays shown and beside it.
for colour in "$navy_rgb" "$green_rgb"; do
    windows_switch_presentation "$colour"
    e2e_wait_window_settled
    switched=$(e2e_shot "switched-$colour")
    e2e_check "after a switch the panel is still shown" panel_shown
    e2e_check "after a switch the panel is still beside the table" panel_beside "$switched"
    e2e_check "after a switch nothing covers the table" table_uncovered
done

# The review follows the play without taking the keyboard; the drill deals and is played from its keys.
e2e_activate
e2e_key alt+t s
review=$(e2e_wait_window "Zarvik session review") || e2e_abort "the review did not open"
e2e_wait_window_settled "$review"
e2e_shot review >/dev/null
e2e_check_eq "the review leaves the keyboard with the table" "$GAME_WINDOW" "$(xdotool getactivewindow)"
wmctrl -i -c "$review"
e2e_check "the review closes" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik session review"

e2e_activate
e2e_key alt+t p
practice=$(e2e_wait_window "Zarvik practice") || e2e_abort "the drill did not open"
e2e_wait_window_settled "$practice"
practice_area() { "$im_import" -window "$practice" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
e2e_check "the drill has the keyboard" e2e_wait_until "$e2e_wait_seconds" e2e_is_active "$practice"
e2e_shot practice-dealt >/dev/null
before=$(practice_area)
xdotool key --window "$practice" 1 Return
drill_changed() { [ "$(practice_area)" != "$1" ]; }
e2e_check "the drill checks the hold" e2e_wait_until "$e2e_wait_seconds" drill_changed "$before"
e2e_shot practice-checked >/dev/null
xdotool key --window "$practice" Escape
e2e_check "Escape closes the drill" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik practice"
e2e_check "with both closed nothing covers the table" table_uncovered

e2e_activate
e2e_key alt+F4
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"
e2e_check_eq "the panel is kept shown" 1 "$(e2e_ini Trainer AdviceWindow)"
e2e_check_eq "recording is kept on" 1 "$(e2e_ini Trainer RecordMistakes)"
e2e_check_eq "the record opens with its header" "# zarvik mistakes 2" "$(head -n 1 "$record_file" 2>/dev/null)"
e2e_check "mistakes made from the keyboard are in the record" test "$(wc -l <"$record_file" 2>/dev/null || echo 0)" -ge 2
e2e_finish
