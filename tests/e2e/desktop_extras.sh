#!/bin/bash
# The desktop extras under a real window manager, on a player's small screen, through the
# platform's demo program: the side panel fits beside the table and leaves it as it was; a
# question stands clear of the cards and answers to its keys; a tool window opens without
# taking the keyboard, is minimized alone and comes back when raised, and stays above the
# table when the table is hidden and shown; a window made for the keyboard opens with it.
# Usage: desktop_extras.sh <demo program> <screenshot folder> <WIDTHxHEIGHTxDEPTH>
set -u
source "$(dirname "$0")/lib.sh"

demo="$1"
e2e_screen="$3"
screen_width="${e2e_screen%%x*}"
[ -x "$demo" ] || { echo "no demo program at $demo"; exit 1; }
e2e_prepare "desktop_extras_$screen_width" "$2"
e2e_start_display

panel_width=370
table_green="0,128,0"
panel_ground="250,250,240"
log="$e2e_work/game.log"

# The demo takes its commands from a pipe held open here.
mkfifo "$e2e_work/commands"
exec 7<>"$e2e_work/commands"
(exec env SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$demo" --commands) <"$e2e_work/commands" >"$log" 2>&1 &
e2e_track "$!"

times_done() { grep -c "^done $1\$" "$log"; }
done_more_than() { [ "$(times_done "$1")" -gt "$2" ]; }
# Sends a command and waits until the demo has done it.
send() {
    local before
    before=$(times_done "$1")
    echo "$*" >&7
    e2e_wait_until "$e2e_wait_seconds" done_more_than "$1" "$before" || e2e_abort "the demo did not do: $*"
}

# left top width height of a window's frame, the window manager's decoration included.
frame_geometry() {
    local x y width height extents
    read -r x y <<<"$(e2e_window_origin "$1")"
    width=$(xwininfo -id "$1" | awk '/^ *Width:/ {print $2}')
    height=$(xwininfo -id "$1" | awk '/^ *Height:/ {print $2}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"$extents"
    echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
}
client_width() { xwininfo -id "$1" | awk '/^ *Width:/ {print $2}'; }
has_width() { [ "$(client_width "$1")" -eq "$2" ]; }
active_window() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }
wm_state() { xprop -id "$1" WM_STATE | awk '/window state/ {print $NF}'; }
has_wm_state() { [ "$(wm_state "$1")" = "$2" ]; }
# Whether window $1 stands above window $2.
stands_above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local position=0 upper=-1 lower=-1 id
    for id in $order; do
        [ "$(printf '%d' "$id")" -eq "$1" ] && upper=$position
        [ "$(printf '%d' "$id")" -eq "$2" ] && lower=$position
        position=$((position + 1))
    done
    [ "$upper" -gt "$lower" ] && [ "$lower" -ge 0 ]
}
# The rows of the menu bar: the table's green begins under them, at its right-most column.
menu_bar_height() {
    local left top row
    read -r left top <<<"$(e2e_window_origin "$1")"
    for row in $(seq 0 60); do
        [ "$(e2e_screen_pixel "$2" $((left + 638)) $((top + row)))" = "$table_green" ] && { echo "$row"; return; }
    done
    echo 0
}
# The table's client area as it shows, wherever the window stands; the menu bar above it
# spans the window and so changes with the panel.
table_picture() {
    local shot left top
    shot=$(e2e_shot "$2")
    read -r left top <<<"$(e2e_window_origin "$1")"
    [ -n "$bar_height" ] || bar_height=$(menu_bar_height "$1" "$shot")
    "$im_convert" "$shot" -crop "640x$((480 - bar_height))+$left+$((top + bar_height))" +repage "$e2e_work/$2-table.png"
    echo "$e2e_work/$2-table.png"
}
bar_height=""
same_picture() { [ "$("$im_compare" -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
window_pixel() {
    local left top
    read -r left top <<<"$(e2e_window_origin "$1")"
    e2e_screen_pixel "$3" $((left + $2)) $((top + 400))
}

main=$(e2e_wait_window Zarvik "$e2e_start_seconds") || e2e_abort "the main window did not appear"
main=$(printf '%d' "$main")
e2e_wait_until "$e2e_wait_seconds" has_width "$main" 640 || e2e_abort "the main window is not 640 wide"
e2e_wait_window_settled "$main"
read -r stood_left stood_top frame_width _ <<<"$(frame_geometry "$main")"
table_before=$(table_picture "$main" table)

send panel "$panel_width"
e2e_check "the window grows by the panel" e2e_wait_until "$e2e_wait_seconds" has_width "$main" $((640 + panel_width))
e2e_wait_window_settled "$main"
read -r left top width _ <<<"$(frame_geometry "$main")"
expected_left=$stood_left
[ $((stood_left + width)) -gt "$screen_width" ] && expected_left=$((screen_width - width))
e2e_check_eq "the window moves left just enough" "$expected_left" "$left"
e2e_check_eq "and not up or down" "$stood_top" "$top"
e2e_check "the whole window is on the screen" test "$left" -ge 0 -a $((left + width)) -le "$screen_width"
with_panel=$(table_picture "$main" panel)
e2e_check "the table is as it was" same_picture "$table_before" "$with_panel"
shot=$(e2e_shot panel-pixels)
e2e_check_eq "the table shows left of the panel" "$table_green" "$(window_pixel "$main" 600 "$shot")"
e2e_check_eq "the panel shows right of the table" "$panel_ground" "$(window_pixel "$main" $((640 + 200)) "$shot")"

send hide-panel
e2e_check "the window is 640 wide again" e2e_wait_until "$e2e_wait_seconds" has_width "$main" 640
e2e_wait_window_settled "$main"
read -r left top width _ <<<"$(frame_geometry "$main")"
e2e_check_eq "back where it stood" "$stood_left $stood_top $frame_width" "$left $top $width"
e2e_check "the table is as it was" same_picture "$table_before" "$(table_picture "$main" hidden)"

# The question stands clear of the card row (client rows 80 to 240), its plain mnemonic key
# answers it, and Escape is its cancel.
card_row_bottom=240
for key in d Escape; do
    echo question >&7
    box=$(e2e_wait_window "Strategy check") || e2e_abort "the question did not appear"
    e2e_wait_window_settled "$box"
    read -r _ box_top _ _ <<<"$(frame_geometry "$box")"
    read -r _ main_top <<<"$(e2e_window_origin "$main")"
    e2e_check "the question stands below the cards" test "$box_top" -ge $((main_top + bar_height + card_row_bottom))
    e2e_shot "question-$key" >/dev/null
    xdotool key "$key"
    e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Strategy check" || e2e_abort "the question did not close on $key"
done
e2e_check_eq "its answers" "confirm cancel" "$(grep '^answer ' "$log" | awk '{print $2}' | tr '\n' ' ' | sed 's/ $//')"

send tool
tool=$(e2e_wait_window "Zarvik session") || e2e_abort "the tool window did not appear"
tool=$(printf '%d' "$tool")
e2e_wait_window_settled "$tool"
e2e_shot tool >/dev/null
e2e_check_eq "the tool window leaves the keyboard with the table" "$main" "$(active_window)"
e2e_check "the tool window stands above the table" stands_above "$tool" "$main"

xdotool windowminimize "$tool"
e2e_check "the tool window minimizes" e2e_wait_until "$e2e_wait_seconds" has_wm_state "$tool" Iconic
sleep 0.5  # a window manager that minimizes the table with it has done so by now
e2e_check_eq "and the table stays" Normal "$(wm_state "$main")"
send raise-tool
e2e_check "raising it brings it back" e2e_wait_until "$e2e_wait_seconds" has_wm_state "$tool" Normal
e2e_check_eq "still without the keyboard" "$main" "$(active_window)"

send switch
e2e_wait_window_settled "$main"
e2e_shot switched >/dev/null
e2e_check "after the table was hidden and shown the tool window still stands above it" \
    e2e_wait_until "$e2e_wait_seconds" stands_above "$tool" "$main"

send keyboard-tool
# The second window of that title is the new one.
other_tool() {
    local id
    for id in $(xdotool search --onlyvisible --name "^Zarvik session\$" 2>/dev/null); do
        [ "$id" -ne "$tool" ] && { echo "$id"; return 0; }
    done
    return 1
}
e2e_wait_until "$e2e_wait_seconds" other_tool >/dev/null || e2e_abort "the window made for the keyboard did not appear"
keyboard_tool=$(other_tool)
e2e_wait_window_settled "$keyboard_tool"
e2e_check "the window made for the keyboard opens with it" e2e_wait_until "$e2e_wait_seconds" e2e_is_active "$keyboard_tool"
xdotool key 5
e2e_check "and gets the keys" e2e_wait_until "$e2e_wait_seconds" grep -q "^tool window key 53\$" "$log"
e2e_shot keyboard >/dev/null

send quit
e2e_finish
