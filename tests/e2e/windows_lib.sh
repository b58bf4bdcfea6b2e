# Helpers of the end-to-end checks of the trainer's windows: frames as the window manager
# draws them, the stacking order, the keyboard, window states and what a window offers.
# Sourced after lib.sh.

# left top width height of a window's frame, the window manager's decoration included.
windows_frame_geometry() {
    local x y width height left right top bottom
    read -r x y <<<"$(e2e_window_origin "$1")"
    read -r width height <<<"$(e2e_window_size "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    echo $((x - ${left:-0})) $((y - ${top:-0})) $((width + ${left:-0} + ${right:-0})) $((height + ${top:-0} + ${bottom:-0}))
}

# left top width height of the screen's area for windows.
windows_work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'; }

windows_active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }
windows_state() { xprop -id "$1" WM_STATE | awk '/window state/ {print $NF}'; }
windows_has_state() { [ "$(windows_state "$1")" = "$2" ]; }
windows_allows() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$2\b"; }
windows_has_icon() { xprop -id "$1" _NET_WM_ICON | grep -q "Icon ("; }

# Whether window $1 stands above window $2 in the window manager's stacking order.
windows_stands_above() {
    local id position=0 upper=-1 lower=-1
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ $((id)) -eq $(($1)) ] && upper=$position
        [ $((id)) -eq $(($2)) ] && lower=$position
        position=$((position + 1))
    done
    [ "$upper" -gt "$lower" ] && [ "$lower" -ge 0 ]
}

# Whether two rectangles, each "left top width height", share a pixel.
windows_overlap() {
    local -a a=($1) b=($2)
    [ "${a[0]}" -lt $((b[0] + b[2])) ] && [ "${b[0]}" -lt $((a[0] + a[2])) ] &&
        [ "${a[1]}" -lt $((b[1] + b[3])) ] && [ "${b[1]}" -lt $((a[1] + a[3])) ]
}

# Whether rectangle $1 lies wholly inside rectangle $2.
windows_inside() {
    local -a a=($1) b=($2)
    [ "${a[0]}" -ge "${b[0]}" ] && [ "${a[1]}" -ge "${b[1]}" ] &&
        [ $((a[0] + a[2])) -le $((b[0] + b[2])) ] && [ $((a[1] + a[3])) -le $((b[1] + b[3])) ]
}

# Whether the area has room for a frame of width $2 and height $3 beside, above or below the
# owner's frame $1, 8 pixels apart, covering nothing of it.
windows_free_room_for() {
    local -a owner=($1) area
    area=($(windows_work_area))
    local width=$2 height=$3 gap=8
    [ $((owner[0] - area[0] - gap)) -ge "$width" ] && [ "${area[3]}" -ge "$height" ] && return 0
    [ $((area[0] + area[2] - owner[0] - owner[2] - gap)) -ge "$width" ] && [ "${area[3]}" -ge "$height" ] && return 0
    [ $((owner[1] - area[1] - gap)) -ge "$height" ] && [ "${area[2]}" -ge "$width" ] && return 0
    [ $((area[1] + area[3] - owner[1] - owner[3] - gap)) -ge "$height" ] && [ "${area[2]}" -ge "$width" ] && return 0
    return 1
}

# Switches the presentation through File, Preferences..., Casino, until the table shows the
# colour given, and closes the dialog with OK.
windows_switch_presentation() {
    local colour="$1" dialog
    e2e_file_menu p
    dialog=$(e2e_wait_window Preferences) || e2e_abort "Preferences did not open"
    e2e_dialog_click "$dialog" 15 50 81 83
    table_is() { [ "$(e2e_pixel "$(e2e_shot switching)" 2 150)" = "$1" ]; }
    e2e_wait_until "$e2e_wait_seconds" table_is "$colour" || e2e_abort "the table did not turn $colour"
    e2e_dialog_click "$dialog" 40 72 81 83  # OK
    e2e_wait_until "$e2e_wait_seconds" e2e_window_gone Preferences || e2e_abort "Preferences did not close"
}
