# Helpers of the bankroll window's scenario: its title, when it has changed and settled, how
# much of a plot colour it shows, and whether it stands whole on the screen. Sourced after lib.sh.

bankroll_title="Zarvik bankroll"
# The plot's curves, as the trainer colours them.
lifetime_rgb=(0 90 200)
trip_rgb=(215 100 0)
# What a number field says it takes, when it refuses what it holds, and where: under the
# row of fields.
refusal_rgb=(176 0 32)
refusal_part=600x45+0+30

# A fingerprint of a window as it is on screen now.
bankroll_signature() { "$im_import" -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
bankroll_differs() { [ "$(bankroll_signature "$1")" != "$2" ]; }

# Whether the window looks as it did at the last look, which is taken 0.3 s before.
bankroll_last_look=""
bankroll_as_last_look() {
    sleep 0.3
    local now
    now=$(bankroll_signature "$1")
    [ "$now" = "$bankroll_last_look" ] && return 0
    bankroll_last_look=$now
    return 1
}

# Waits until the window has stopped changing: two looks 0.3 s apart agree.
bankroll_wait_steady() {
    bankroll_last_look=$(bankroll_signature "$1")
    e2e_wait_until "$e2e_wait_seconds" bankroll_as_last_look "$1"
}

# Runs xdotool with the arguments after the window (keys or typing, to whatever has the
# keyboard), then waits until the window shows something new and has settled.
bankroll_input_and_wait() {
    local window="$1" before
    shift
    before=$(bankroll_signature "$window")
    xdotool "$@"
    e2e_wait_until "$e2e_wait_seconds" bankroll_differs "$window" "$before" || return 1
    bankroll_wait_steady "$window"
}

# The pixels of a window within a little of the colour r g b; with a fifth argument, only
# within that part of it (WxH+X+Y).
bankroll_colour_pixels() {
    local window="$1" r="$2" g="$3" b="$4" part="${5:-}"
    "$im_import" -window "$window" png:- 2>/dev/null |
        "$im_convert" - ${part:+-crop "$part" +repage} -fuzz 12% -fill black -opaque "rgb($r,$g,$b)" -fill white \
            +opaque black -colorspace gray -format '%[fx:round((1-mean)*w*h)]' info:
}

# Whether the window, its frame left aside, lies wholly on a screen of the size given.
bankroll_on_screen() {
    local x y w h
    read -r x y <<<"$(e2e_window_origin "$1")"
    read -r w h <<<"$(e2e_window_size "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$2" ] && [ $((y + h)) -le "$3" ]
}
