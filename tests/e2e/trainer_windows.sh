#!/bin/bash
# The trainer's own windows on a player's desktop, under openbox at the screen size given,
# through the real game with the trainer's menu commands also read from a pipe:
# - the advice panel grows the window to the right, moving it left just enough to stay on the
#   screen, leaves the table as it was, and once hidden leaves the window as it stood;
# - where the chart's window has no room beside the table and the advice, the chart stands on
#   a page of the panel next to the advice, under its tier choice, chosen by the mnemonics;
# - the strategy chart, the session review, the practice drill and the bankroll open wholly on
#   the screen's area, never over the card row, over none of the table where the screen has room
#   for them (a wide one has room for all), with the program's icon; only the drill and the
#   bankroll take the keyboard; the chart can be maximized;
# - help opens wholly on the screen's area, beside the table where there is room;
# - a tool window is minimized alone and comes back when asked for again, without the keys;
# - the Strategy check stands clear of the cards, answers to its keys, and comes back with the
#   game when minimized;
# - after a switch of the presentation the table stands over the tool windows with the keys.
# Usage: trainer_windows.sh <driver program> <game folder> <screenshot folder> <WIDTHxHEIGHTxDEPTH>
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/windows_lib.sh"

driver="$1"
e2e_screen="$4"
screen_width="${e2e_screen%%x*}"
[ -x "$driver" ] || { echo "no driver program at $driver"; exit 1; }
e2e_setup "trainer_windows_$screen_width" "$2" "$3"
log="$e2e_work/game.log"

# The game takes the trainer's commands from a pipe held open here.
mkfifo "$e2e_work/commands"
exec 7<>"$e2e_work/commands"
(cd "$game_dir" && exec env SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$driver") <"$e2e_work/commands" 7>&- >>"$log" 2>&1 &
GAME_PID=$!

times_done() { grep -c "^done $1\$" "$log"; }
done_more_than() { [ "$(times_done "$1")" -gt "$2" ]; }
# Sends a command and waits until the game has run it.
send() {
    local before
    before=$(times_done "$1")
    echo "$1" >&7
    e2e_wait_until "$e2e_wait_seconds" done_more_than "$1" "$before" || e2e_abort "the game did not run: $1"
}

GAME_WINDOW=$(e2e_wait_window Zarvik) || e2e_abort "the game window did not appear"
GAME_WINDOW=$(printf '%d' "$GAME_WINDOW")
e2e_find_client_origin
e2e_park_pointer
row_y=$standard_card_row_y
card_row() { echo $((CLIENT_X + card_x[0])) $((CLIENT_Y + row_y)) $((card_x[4] + card_width - card_x[0])) "$card_height"; }
table_frame() { windows_frame_geometry "$GAME_WINDOW"; }
# The client area as it shows, wherever the window stands.
table_picture() {
    local shot
    shot=$(e2e_shot "$1")
    "$im_convert" "$shot" -crop "640x458+$CLIENT_X+$CLIENT_Y" +repage "$e2e_work/$1-table.png"
    echo "$e2e_work/$1-table.png"
}
same_picture() { [ "$("$im_compare" -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
has_width() { [ "$(e2e_window_size "$GAME_WINDOW" | awk '{print $1}')" -eq "$1" ]; }

read -r stood_left stood_top frame_width _ <<<"$(table_frame)"
table_alone=$(table_picture table-alone)

# ---- The advice panel ------------------------------------------------------------------------
send advice
e2e_wait_until "$e2e_wait_seconds" e2e_not has_width 640 || e2e_abort "the panel did not show"
sleep 0.5
e2e_find_client_origin
read -r left top width _ <<<"$(table_frame)"
expected_left=$stood_left
[ $((stood_left + width)) -gt "$screen_width" ] && expected_left=$((screen_width - width))
e2e_check_eq "the window moves left just enough for the panel" "$expected_left" "$left"
e2e_check_eq "and not up or down" "$stood_top" "$top"
e2e_check "the whole window is on the screen" windows_inside "$(table_frame)" "$(windows_work_area)"
e2e_check "the table is as it was" same_picture "$table_alone" "$(table_picture panel)"
shot=$(e2e_shot panel-pixels)
e2e_check_eq "the panel's white stands right of the table" "255,255,255" "$(e2e_pixel "$shot" 660 440)"
e2e_check_eq "the table keeps the keyboard" "$GAME_WINDOW" "$(windows_active)"

send advice
e2e_wait_until "$e2e_wait_seconds" has_width 640 || e2e_abort "the panel did not hide"
sleep 0.5
e2e_find_client_origin
e2e_check_eq "hidden, the window is back where it stood" "$stood_left $stood_top $frame_width" \
    "$(table_frame | awk '{print $1, $2, $3}')"
e2e_check "and the table as it was" same_picture "$table_alone" "$(table_picture hidden)"
send advice
e2e_wait_until "$e2e_wait_seconds" e2e_not has_width 640 || e2e_abort "the panel did not show again"
sleep 0.5
e2e_find_client_origin

# ---- The tool windows ------------------------------------------------------------------------
# Nothing of the trainer's windows moves the table.
table_stood=$(table_frame)
table_stays() { e2e_check_eq "the table stays where it stood after $1" "$table_stood" "$(table_frame)"; }

# Checks a tool window where it opened: $1 its id, $2 its name in the log, $3 whether it should
# have the keyboard.
check_placed() {
    local id="$1" name="$2" takes="$3" frame width height
    frame=$(windows_frame_geometry "$id")
    read -r _ _ width height <<<"$frame"
    e2e_log "$name at $frame; the table at $(table_frame), its cards at $(card_row)"
    e2e_check "the $name is wholly on the screen's area" windows_inside "$frame" "$(windows_work_area)"
    e2e_check "the $name leaves the card row in sight" e2e_not windows_overlap "$frame" "$(card_row)"
    if clear_of_the_table_expected "$width" "$height"; then
        e2e_check "the $name stands in the free room beside the table" e2e_not windows_overlap "$frame" "$(table_frame)"
    fi
    e2e_check "the $name has the program's icon" windows_has_icon "$id"
    if [ "$takes" = yes ]; then
        e2e_check_eq "the $name has the keyboard" "$id" "$(windows_active)"
    else
        e2e_check_eq "the $name leaves the keyboard with the table" "$GAME_WINDOW" "$(windows_active)"
    fi
}
# Whether a window of that size must cover nothing of the table: a wide screen has room for
# every trainer window beside, above or below it, and a smaller one where the frame fits.
clear_of_the_table_expected() {
    [ "$screen_width" -ge 1920 ] || windows_free_room_for "$(table_frame)" "$1" "$2"
}
# Opens a tool window by its command and prints its id; fails when it does not appear.
open_tool() {
    local id
    send "$1"
    id=$(e2e_wait_window "$2") || return 1
    sleep 1
    printf '%d' "$id"
}

# Where the chart's window would cover the table for want of room beside it and the advice,
# the chart stands on a page next to the advice instead.
if [ "$screen_width" -lt 1920 ]; then
    send chart
    e2e_check "beside the advice, the chart opens on the panel, not over the table" \
        e2e_window_gone "Zarvik strategy chart"
    e2e_shot chart-beside-the-advice >/dev/null
    e2e_check "and the table keeps the keyboard" test "$GAME_WINDOW" = "$(windows_active)"
    # The page's tier choice answers to its mnemonic, with the table active, and is kept.
    tier_is() { [ "$(e2e_ini Trainer ChartTier)" = "$1" ]; }
    e2e_key alt+b
    e2e_check "Alt+B on the chart's page chooses the Beginner tier" e2e_wait_until "$e2e_wait_seconds" tier_is beginner
    e2e_shot chart-beside-the-advice-beginner >/dev/null
    e2e_key alt+a
    e2e_check "and Alt+A the Basic tier" e2e_wait_until "$e2e_wait_seconds" tier_is basic
    e2e_check "the table still has the keyboard" test "$GAME_WINDOW" = "$(windows_active)"
    # Without the advice, the chart's own window: the rest checks it.
    send advice
    e2e_wait_until "$e2e_wait_seconds" has_width 640 || e2e_abort "the panel did not hide"
    e2e_find_client_origin
    table_stood=$(table_frame)
fi
chart=$(open_tool chart "Zarvik strategy chart") || e2e_abort "the chart did not open"
check_placed "$chart" chart no
e2e_shot chart >/dev/null
e2e_check "the chart can be resized" windows_allows "$chart" RESIZE
e2e_check "and maximized" windows_allows "$chart" MAXIMIZE_HORZ
read -r _ _ area_width area_height <<<"$(windows_work_area)"
wmctrl -i -r "$chart" -b add,maximized_vert,maximized_horz
maximized() { [ "$(windows_frame_geometry "$chart" | awk '{print $3}')" -ge $((area_width - 2)) ]; }
e2e_check "maximized, the chart fills the screen's width" e2e_wait_until "$e2e_wait_seconds" maximized
e2e_shot chart-maximized >/dev/null
wmctrl -i -r "$chart" -b remove,maximized_vert,maximized_horz
e2e_wait_until "$e2e_wait_seconds" e2e_not maximized
wmctrl -i -c "$chart"
e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik strategy chart" || e2e_abort "the chart did not close"
table_stays "the chart"

review=$(open_tool review "Zarvik session review") || e2e_abort "the review did not open"
check_placed "$review" review no
e2e_shot review >/dev/null
xdotool windowminimize "$review"
e2e_check "the review minimizes" e2e_wait_until "$e2e_wait_seconds" windows_has_state "$review" Iconic
sleep 0.5  # a window manager that minimizes the table with it has done so by now
e2e_check_eq "and the table stays" Normal "$(windows_state "$GAME_WINDOW")"
send review
e2e_check "asked for again, the review comes back" e2e_wait_until "$e2e_wait_seconds" windows_has_state "$review" Normal
e2e_check_eq "still without the keyboard" "$GAME_WINDOW" "$(windows_active)"
table_stays "the review"

practice=$(open_tool practice "Zarvik practice") || e2e_abort "the drill did not open"
check_placed "$practice" practice yes
e2e_shot practice >/dev/null
practice_picture() { "$im_import" -window "$practice" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
picture_changed() { [ "$(practice_picture)" != "$1" ]; }
before=$(practice_picture)
xdotool key --window "$practice" 1
e2e_check "the drill gets the keys" e2e_wait_until "$e2e_wait_seconds" picture_changed "$before"
xdotool key Escape
e2e_check "Escape closes the drill" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik practice"
table_stays "the drill"

bankroll=$(open_tool bankroll "Zarvik bankroll") || e2e_abort "the bankroll did not open"
check_placed "$bankroll" bankroll yes
e2e_shot bankroll >/dev/null
xdotool key Escape
e2e_check "Escape closes the bankroll" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik bankroll"
table_stays "the bankroll"

# ---- Help ------------------------------------------------------------------------------------
e2e_help_menu c
viewer=$(e2e_wait_window "Zarvik Help") || e2e_abort "the help viewer did not open"
sleep 1
frame=$(windows_frame_geometry "$viewer")
read -r _ _ width height <<<"$frame"
e2e_log "help at $frame; the table at $(table_frame)"
e2e_check "help is wholly on the screen's area" windows_inside "$frame" "$(windows_work_area)"
if clear_of_the_table_expected "$width" "$height"; then
    e2e_check "help stands beside the table" e2e_not windows_overlap "$frame" "$(table_frame)"
fi
e2e_shot help >/dev/null
wmctrl -i -c "$viewer"
e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Zarvik Help" || e2e_abort "help did not close"
table_stays "help"

# ---- The Strategy check ----------------------------------------------------------------------
send warn
# Deals and draws as dealt until a draw is worth asking about; prints the box's id.
ask_strategy_check() {
    local attempt id
    for attempt in 1 2 3 4 5 6 7 8; do
        e2e_key_and_wait Return wealth_line
        e2e_activate
        e2e_key Return
        if id=$(E2E_WAIT_SECONDS=5 e2e_wait_window "Strategy check"); then
            printf '%d' "$id"
            return 0
        fi
        e2e_wait_region_steady 0 0 640 60 || true
    done
    return 1
}
for answer in d Escape; do
    box=$(ask_strategy_check) || e2e_abort "no draw was worth a Strategy check"
    sleep 0.5
    frame=$(windows_frame_geometry "$box")
    e2e_check "the Strategy check stands clear of the cards" e2e_not windows_overlap "$frame" "$(card_row)"
    e2e_check "and wholly on the screen's area" windows_inside "$frame" "$(windows_work_area)"
    e2e_shot "strategy-check-$answer" >/dev/null
    if [ "$answer" = d ]; then
        xdotool windowminimize "$box"
        sleep 1
        e2e_check "minimized, the Strategy check comes back" e2e_wait_until "$e2e_wait_seconds" windows_has_state "$box" Normal
        e2e_check "with the game" e2e_wait_until "$e2e_wait_seconds" windows_has_state "$GAME_WINDOW" Normal
        xdotool windowactivate --sync "$box" >/dev/null 2>&1
    fi
    table_stays "the Strategy check"
    e2e_check_eq "the Strategy check has the keyboard" "$box" "$(windows_active)"
    xdotool key "$answer"
    e2e_check "the Strategy check closes on $answer" e2e_wait_until "$e2e_wait_seconds" e2e_window_gone "Strategy check"
    if [ "$answer" = Escape ]; then
        # Change hold: the deal is still on; the draw goes on without the warning.
        send warn
        e2e_activate
        e2e_key_and_wait Return game_number_line
    else
        e2e_wait_region_steady 0 0 640 60 || true
    fi
done

# ---- A switch of the presentation with tool windows open -------------------------------------
chart=$(open_tool chart "Zarvik strategy chart") || e2e_abort "the chart did not open again"
review=$(open_tool review "Zarvik session review") || e2e_abort "the review did not open again"
for colour in "$navy_rgb" "$green_rgb"; do
    windows_switch_presentation "$colour"
    table_on_top() { windows_stands_above "$GAME_WINDOW" "$chart" && windows_stands_above "$GAME_WINDOW" "$review"; }
    e2e_check "after a switch the table stands over the tool windows" e2e_wait_until "$e2e_wait_seconds" table_on_top
    e2e_check_eq "and has the keyboard" "$GAME_WINDOW" "$(windows_active)"
    e2e_shot "switched-$colour" >/dev/null
done

send exit
exec 7>&-
e2e_wait_exit
e2e_check_eq "the game exits with status 0" 0 "$GAME_STATUS"
e2e_finish
