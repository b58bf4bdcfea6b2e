# Shared helpers of the end-to-end scenarios: a private X server with a window manager, the game
# in a scratch copy of its folder, input by xdotool, screenshots, pixels and the files it writes.
# Sourced by every scenario as: source lib.sh; e2e_setup <name> <game folder> <screenshot folder>.
source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

e2e_skip_code=77
e2e_failures=0
e2e_work=""
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_watchdog_pid=""
GAME_PID=""
GAME_WINDOW=""
CLIENT_X=""
CLIENT_Y=""

# The card row and buttons, in client pixels; the same facts the player sees on the table.
card_x=(4 132 260 388 516)
card_width=120
card_height=160
standard_card_row_y=80
casino_card_row_y=160
green_rgb="0,127,0"
navy_rgb="0,0,127"
deal_button=(20 245 100 40)
bet_button=(520 245 100 40)
discard_button_y=350
cash_out_button=(14 395 100 40)
bet_one_button=(142 395 100 40)
insert_button=(270 415 100 20)
play_max_button=(398 395 100 40)
deal_draw_button=(526 395 100 40)
banner_area=(210 53 214 54)  # left, top below the card row's top, width, height
sheet_cell_width=60
sheet_cell_height=80
sheet_back_row_y=320
sheet_banner=(480 320)

# Pays of Jacks or better in coins, by hand rank 0..13, for one coin; five coins pay five times
# as much except the Royal flush, which pays five_coin_jacks_royal.
jacks_one_coin_pays=(0 1 2 3 4 6 9 25 50 0 0 0 250 0)
five_coin_jacks_royal=4000
royal_flush_rank=12

# What five coins of Jacks or better pay for a rank, with the meter given added to a Royal flush.
e2e_five_coin_jacks_pay() {
    local rank=$1 meter=$2
    if [ "$rank" -eq "$royal_flush_rank" ]; then
        echo $((five_coin_jacks_royal + meter))
    else
        echo $((jacks_one_coin_pays[rank] * 5))
    fi
}

# Statistics file geometry: a slot of 64 little-endian words per machine.
slot_bytes=256
words_per_slot=64
statistics_file_bytes=131072
machine_quarter_jacks=64  # 25 cents, Jacks or better, no switches
word_win_amount=0
word_progressive_meter=1
word_losing_streak=5
word_game_number=6
word_last_hand_rank=7
word_credits=8
word_coins_in=9
word_hand_totals=10
hand_ranks=14

# Deadlines for a machine that other work loads many times over, where a step that takes a
# fraction of a second alone can take tens of seconds. A slow wait says so, with the game's
# threads, and goes on (waits.sh); only its deadline fails it. The game's start gets the
# longest: it loads the most, and a start that is slow is waited for, not failed.
e2e_wait_seconds=${E2E_WAIT_SECONDS:-120}
e2e_start_seconds=${E2E_START_SECONDS:-300}
# The whole scenario's budget, kept below ctest's TIMEOUT (e2e.cmake passes both), so that a
# command with no deadline of its own is stopped with a report rather than killed without one.
e2e_scenario_seconds=${E2E_SCENARIO_SECONDS:-840}

# ImageMagick by its versioned name where there is one, so a wrapper earlier on PATH is bypassed.
im_convert=$(command -v convert-im6.q16 || command -v convert)
im_compare=$(command -v compare-im6.q16 || command -v compare)
im_import=$(command -v import-im6.q16 || command -v import)

# To standard error, so that a function whose output is captured can still report.
e2e_log() { printf '[%s %3ds] %s\n' "$e2e_name" "$SECONDS" "$*" >&2; }
wait_say() { e2e_log "$@"; }

# Ends the scenario as skipped when a tool it needs is missing.
e2e_require_tools() {
    local tool missing=()
    for tool in Xvfb xdotool xwininfo xdpyinfo xprop openbox wmctrl od "$im_convert" "$im_compare" "$im_import"; do
        [ -n "$tool" ] && command -v "$tool" >/dev/null 2>&1 || missing+=("${tool:-ImageMagick}")
    done
    if [ ${#missing[@]} -ne 0 ]; then
        echo "SKIP: missing tools for the real-window tests: ${missing[*]} (run scripts/setup.sh's package list)"
        exit "$e2e_skip_code"
    fi
}

# Makes the scratch folders and a home of their own for scenario $1, screenshots under $2;
# everything is undone at exit.
e2e_prepare() {
    e2e_name="$1"
    e2e_shots="$2/$e2e_name"
    e2e_require_tools
    e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/zarvik-e2e-$e2e_name.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM
    mkdir -p "$e2e_work/home/.config"
    rm -rf "$e2e_shots"
    mkdir -p "$e2e_shots"
    export HOME="$e2e_work/home"
    export XDG_CONFIG_HOME="$e2e_work/home/.config"
    export XDG_RUNTIME_DIR="$e2e_work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    # A bus address that leads nowhere: where dbus-launch is installed, Qt would otherwise have
    # it start a session bus for the game, which grabs the X server and outlives the scenario.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$e2e_work/no-session-bus"
}

# The same, with a copy of the game folder, and X started.
e2e_setup() {
    local game_source="$2"
    [ -x "$game_source/zarvik" ] || { echo "no game program in $game_source"; exit 1; }
    e2e_prepare "$1" "$3"
    game_dir="$e2e_work/game"
    e2e_copy_game_folder "$game_source" "$game_dir"
    ini_file="$XDG_CONFIG_HOME/zarvik.ini"
    dat_file="$game_dir/ZARVIK.DAT"
    e2e_start_display
}

# A scratch game folder: the files the game reads and writes are copied; the programs and their
# modules are linked, so that every scenario runs the same files, which a loaded machine then
# keeps in memory once rather than reading a copy of its own for each scenario.
e2e_copy_game_folder() {
    local entry
    mkdir -p "$2"
    for entry in "$1"/*; do
        case "${entry##*/}" in
            zarvik | zarvik-odds | modules) ln -s "$entry" "$2/" ;;
            *) cp -r "$entry" "$2/" ;;
        esac
    done
}

# Stops whatever the scenario started, by process id, and removes the scratch folder.
e2e_cleanup() {
    local status=$?
    local pid
    [ -n "$e2e_watchdog_pid" ] && wait_cancel "$e2e_watchdog_pid"
    for pid in "$GAME_PID" "$e2e_wm_pid" "$e2e_xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    for pid in "$GAME_PID" "$e2e_wm_pid" "$e2e_xvfb_pid"; do
        [ -n "$pid" ] && e2e_reap "$pid"
    done
    if [ "$status" -ne 0 ] && [ -n "$e2e_work" ] && [ -f "$e2e_work/game.log" ]; then
        echo "--- game output"; cat "$e2e_work/game.log"
    fi
    [ -n "$e2e_work" ] && rm -rf "$e2e_work"
    exit "$status"
}

# Waits for a process asked to end; one that ignores the request is killed after 10 s.
e2e_reap() {
    local deadline=$((SECONDS + 10))
    while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do wait_pause 0.1; done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# Polls a command until it succeeds or the wait of the given seconds runs out; returns 1 then.
e2e_wait_until() {
    local seconds="$1"
    shift
    wait_until "$seconds" "$*" e2e_report_slow "$@"
}

# The threads of the program under test, or of the display's programs before it runs.
e2e_report_slow() {
    if [ -n "$GAME_PID" ]; then
        diagnostics_process "$GAME_PID" "the program under test"
    else
        diagnostics_process "$e2e_wm_pid" "openbox"
        diagnostics_process "$e2e_xvfb_pid" "Xvfb"
    fi
}

# What the program under test, the window manager and the X server are doing, the windows on
# the display and a picture of the screen, for a failure; the program's output follows at exit.
e2e_report_state() {
    echo "--- what was going on at ${SECONDS}s into $e2e_name, load $(diagnostics_load):" >&2
    diagnostics_process "$GAME_PID" "the program under test" stacks
    diagnostics_process "$e2e_wm_pid" "openbox"
    if [ -n "${DISPLAY:-}" ] && diagnostics_server_answers; then
        diagnostics_process "$e2e_xvfb_pid" "Xvfb"
        diagnostics_display
        local shot="$e2e_shots/failure-at-${SECONDS}s.png"
        "$im_import" -window root "$shot" 2>/dev/null && echo "  the screen: $shot" >&2
    else
        # A server that keeps new clients waiting shows why in its own stack.
        diagnostics_process "$e2e_xvfb_pid" "Xvfb (not answering)" stacks
    fi
}

# Stops the scenario with a report once it has run past its budget (see e2e_scenario_seconds);
# started with the display, whose processes it reports on.
e2e_start_watchdog() {
    wait_after "$e2e_scenario_seconds" e2e_stop_overdue_scenario "$$"
    e2e_watchdog_pid=$wait_timer
}

e2e_stop_overdue_scenario() {
    local scenario="$1" child
    # This runs in the watchdog: the scenario's exit trap is not its own.
    trap - EXIT INT TERM
    GAME_PID=$(cat "$e2e_work/game.pid" 2>/dev/null)
    e2e_log "FAILED: the scenario ran past its budget of ${e2e_scenario_seconds}s"
    e2e_report_state
    # The scenario's own children first: the one it is blocked on then returns.
    for child in $(ps -o pid= --ppid "$scenario"); do
        [ "$child" -ne "$BASHPID" ] && kill "$child" 2>/dev/null
    done
    kill "$scenario" 2>/dev/null
}

# openbox runs the command given to --startup once it has finished starting, just before its
# event loop. Until then a window that asks to be mapped may never be: openbox reads the request
# into a queue of its own while it starts, and its loop only looks for requests still unread.
e2e_window_manager_started() { [ -e "$e2e_work/openbox-started" ]; }
e2e_window_manager_started_or_gone() { e2e_window_manager_started || ! kill -0 "$e2e_wm_pid" 2>/dev/null; }

# Xvfb on a display it chooses itself (so parallel scenarios never clash), then openbox on it.
# A scenario may set e2e_screen (WIDTHxHEIGHTxDEPTH) before e2e_setup for a larger screen.
# -noreset: by default the server resets whenever its last client leaves (a probe of ours that
# came before openbox, a program that ended), and a client that connects meanwhile waits for
# the reset, or is dropped when it comes while the old clients are being closed.
e2e_start_display() {
    local display_file="$e2e_work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${e2e_screen:-1024x768x24}" -nolisten tcp 3>"$display_file" \
        >"$e2e_work/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    e2e_wait_until "$e2e_wait_seconds" test -s "$display_file" || {
        cat "$e2e_work/xvfb.log" >&2
        e2e_abort "Xvfb did not start"
    }
    export DISPLAY=":$(head -n 1 "$display_file")"
    # The server's first synthetic key switches its keyboard to xdotool's device, which tells every
    # client the keyboard map changed. openbox then drops and retakes its key bindings, and a key
    # that comes meanwhile (the first Alt+F4 of a scenario) goes past it to the game. So that
    # first key is pressed here, on the bare screen, before openbox takes any binding.
    xdotool key shift || e2e_abort "xdotool could not press a key on the new screen"
    openbox --sm-disable --startup "touch $(printf %q "$e2e_work/openbox-started")" >>"$e2e_work/openbox.log" 2>&1 &
    e2e_wm_pid=$!
    e2e_wait_until "$e2e_wait_seconds" e2e_window_manager_started_or_gone
    e2e_window_manager_started || {
        cat "$e2e_work/openbox.log" "$e2e_work/xvfb.log" >&2
        e2e_abort "openbox did not finish starting"
    }
    e2e_start_watchdog
}

# The id of the visible window whose title is exactly the one given, waiting for it as long as
# the seconds given, or a step's wait.
e2e_wait_window() {
    local title="$1" seconds="${2:-$e2e_wait_seconds}" id
    e2e_wait_until "$seconds" e2e_window_exists "$title" || return 1
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] || return 1
    echo "$id"
}

# Whether window $1 stands still where the window manager put it: it is managed, shown, and two
# looks at its place and size 0.3 s apart agree.
e2e_window_settled() {
    local before after
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
    before=$(xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute|Width|Height|Map State')
    wait_pause 0.3
    after=$(xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute|Width|Height|Map State')
    [ -n "$after" ] && [ "$before" = "$after" ] && [[ "$after" == *IsViewable* ]]
}

e2e_wait_window_settled() {
    e2e_wait_until "$e2e_wait_seconds" e2e_window_settled "${1:-$GAME_WINDOW}" || e2e_abort "window ${1:-$GAME_WINDOW} never settled"
}

e2e_window_exists() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
e2e_window_gone() { ! e2e_window_exists "$1"; }

# Absolute position of a window's top-left pixel on the screen (xwininfo counts the frame right).
e2e_window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# The program under test is process $1, for the waits' and the watchdog's reports.
e2e_track() {
    GAME_PID="$1"
    echo "$1" >"$e2e_work/game.pid"
}

# Starts the game in its folder, its output kept for the reports.
e2e_launch_game() {
    (cd "$game_dir" && exec env SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./zarvik) >>"$e2e_work/game.log" 2>&1 &
    e2e_track "$!"
}

# Starts the game and waits for its window; finds where the client area begins.
e2e_start_game() {
    local started=$EPOCHREALTIME
    e2e_launch_game
    GAME_WINDOW=$(e2e_wait_window Zarvik "$e2e_start_seconds") ||
        e2e_abort "the game window did not appear within ${e2e_start_seconds}s"
    e2e_log "the game window appeared after $(e2e_seconds_since "$started")s"
    e2e_find_client_origin
}

# The box a start opens over its table, of the game's name, when it brought back the games of a
# session that was killed; sets e2e_note_box. The table's window is the wider one.
e2e_start_note_shown() {
    local id width
    e2e_note_box=""
    for id in $(xdotool search --onlyvisible --pid "$GAME_PID" --name '^Zarvik$' 2>/dev/null); do
        width=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ { print $2 }')
        [ "${width:-640}" -lt 640 ] && e2e_note_box=$id
    done
    [ -n "$e2e_note_box" ]
}

# A start after the game was killed: it first says that it brought back the last completed
# game; the box is answered, then the table found as e2e_start_game finds it.
e2e_start_game_after_kill() {
    e2e_launch_game
    e2e_wait_until "$e2e_start_seconds" e2e_start_note_shown ||
        e2e_abort "the start after a kill did not say that it brought back the last game"
    e2e_activate "$e2e_note_box"
    e2e_key Return
    e2e_wait_until "$e2e_wait_seconds" e2e_not e2e_start_note_shown || e2e_abort "the start's note stayed open"
    GAME_WINDOW=$(e2e_wait_window Zarvik "$e2e_start_seconds") || e2e_abort "the game window did not appear"
    e2e_find_client_origin
}

# Seconds since a time read from EPOCHREALTIME, to a tenth.
e2e_seconds_since() { awk -v from="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.1f", now - from }'; }

# The client area lies under the menu bar: its first row is the table's green or navy, which the
# right-most column shows at once (no text reaches it there).
e2e_find_client_origin() {
    local origin x y row shot="$e2e_work/origin.png"
    e2e_wait_until "$e2e_wait_seconds" e2e_table_painted || e2e_abort "the table was never painted"
    read -r x y <<<"$(e2e_window_origin "$GAME_WINDOW")"
    "$im_import" -window root "$shot"
    for row in $(seq "$y" $((y + 60))); do
        case "$(e2e_screen_pixel "$shot" $((x + 638)) "$row")" in
            "$green_rgb" | "$navy_rgb")
                CLIENT_X=$x
                CLIENT_Y=$row
                return 0
                ;;
        esac
    done
    e2e_abort "no table colour under the menu bar"
}

# Whether the game window shows a table colour at its right edge, near the bottom.
e2e_table_painted() {
    local x y shot="$e2e_work/painted.png"
    read -r x y <<<"$(e2e_window_origin "$GAME_WINDOW")"
    "$im_import" -window root "$shot" 2>/dev/null || return 1
    case "$(e2e_screen_pixel "$shot" $((x + 638)) $((y + 470)))" in
        "$green_rgb" | "$navy_rgb") return 0 ;;
    esac
    return 1
}

# "r,g,b" of a screen pixel of a screenshot.
e2e_screen_pixel() {
    "$im_convert" "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 { match($0, /\([0-9]+,[0-9]+,[0-9]+/); print substr($0, RSTART + 1, RLENGTH - 1) }'
}

# "r,g,b" of a client pixel of a screenshot.
e2e_pixel() { e2e_screen_pixel "$1" $((CLIENT_X + $2)) $((CLIENT_Y + $3)); }

# Takes a screenshot of the whole screen into the kept folder; prints its path.
e2e_shot() {
    # Numbered by the shots already taken: callers run this in a subshell.
    local taken file
    taken=$(find "$e2e_shots" -maxdepth 1 -name "*.png" | wc -l)
    file=$(printf '%s/%02d-%s.png' "$e2e_shots" $((taken + 1)) "$1")
    "$im_import" -window root "$file"
    echo "$file"
}

# A fingerprint of a client rectangle as it is on screen now.
e2e_region_signature() {
    "$im_import" -window root -crop "$3x$4+$((CLIENT_X + $1))+$((CLIENT_Y + $2))" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

e2e_region_differs() { [ "$(e2e_region_signature "$1" "$2" "$3" "$4")" != "$5" ]; }

# Waits until a client rectangle no longer looks as it did when the signature was taken.
e2e_wait_region_change() {
    e2e_wait_until "$e2e_wait_seconds" e2e_region_differs "$@"
}

# Whether a client rectangle has stopped changing: two looks 0.3 s apart agree.
e2e_region_still() {
    local before
    before=$(e2e_region_signature "$@")
    wait_pause 0.3
    [ "$before" = "$(e2e_region_signature "$@")" ]
}

e2e_wait_region_steady() { e2e_wait_until "$e2e_wait_seconds" e2e_region_still "$@"; }

# Whether window $1 (decimal or 0x hex) has the keyboard.
e2e_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; }

e2e_activate() {
    timeout "$e2e_wait_seconds" xdotool windowactivate --sync "${1:-$GAME_WINDOW}" >/dev/null 2>&1 ||
        e2e_abort "window ${1:-$GAME_WINDOW} did not become active within ${e2e_wait_seconds}s"
}

# A left click at client coordinates of the game window.
e2e_click() {
    xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click 1
}

# A click in the middle of a button given as (x y width height).
e2e_press() {
    local -a button=("$@")
    e2e_click $((button[0] + button[2] / 2)) $((button[1] + button[3] / 2))
}

# Keys to whatever window has the focus.
e2e_key() { xdotool key --delay 60 "$@"; }

# The number of client pixels in a rectangle that differ from the sheet cell at (sx, sy),
# shown at twice its size (cards: even sizes), or at its own size with scale 1 (the banner).
e2e_sheet_difference() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5" sx="$6" sy="$7" scale="$8"
    local expected="$e2e_work/expected.png" actual="$e2e_work/actual.png"
    "$im_convert" "$game_dir/CARD.PCX" -crop "$((w / scale))x$((h / scale))+$sx+$sy" +repage \
        -sample "$((scale * 100))%" -type TrueColor "$expected"
    "$im_convert" "$shot" -crop "${w}x${h}+$((CLIENT_X + x))+$((CLIENT_Y + y))" +repage -type TrueColor "$actual"
    "$im_compare" -metric AE "$expected" "$actual" null: 2>&1 | awk '{print int($1)}'
}

# The sheet cell of a card code: faces by rank (column) and suit (row), the joker at (720, 320).
e2e_face_cell() {
    if [ "$1" -eq 52 ]; then echo "720 320"; else echo "$(($1 / 4 * sheet_cell_width)) $(($1 % 4 * sheet_cell_height))"; fi
}
e2e_back_cell() { echo "$(($1 * sheet_cell_width)) $sheet_back_row_y"; }

# Whether card slot i of the row at y shows back design b.
e2e_card_shows_back() {
    local shot="$1" slot="$2" row_y="$3" back="$4" sx sy
    read -r sx sy <<<"$(e2e_back_cell "$back")"
    [ "$(e2e_sheet_difference "$shot" "${card_x[$slot]}" "$row_y" "$card_width" "$card_height" "$sx" "$sy" 2)" -eq 0 ]
}

# Whether the banner stands over the middle of the card row at y.
e2e_banner_shown() {
    local shot="$1" row_y="$2"
    [ "$(e2e_sheet_difference "$shot" "${banner_area[0]}" $((row_y + banner_area[1])) "${banner_area[2]}" "${banner_area[3]}" \
        "${sheet_banner[0]}" "${sheet_banner[1]}" 1)" -eq 0 ]
}

# A key of zarvik.ini, sections and keys matched without regard to case; empty when missing.
e2e_ini() {
    [ -f "$ini_file" ] || return 0
    awk -v section="$1" -v key="$2" '
        { sub(/\r$/, "") }
        /^[ \t]*\[/ { line = $0; gsub(/^[ \t]*\[|\][ \t]*$/, "", line); inside = (tolower(line) == tolower(section)); next }
        inside {
            split_at = index($0, "=")
            if (split_at == 0) next
            name = substr($0, 1, split_at - 1); gsub(/^[ \t]+|[ \t]+$/, "", name)
            if (tolower(name) == tolower(key)) { print substr($0, split_at + 1); exit }
        }' "$ini_file"
}

# Writes a zarvik.ini before the game starts; arguments are lines of the file.
e2e_write_ini() { printf '%s\n' "$@" >"$ini_file"; }

# Word w (0..63) of the statistics slot of machine m, as an unsigned number.
e2e_dat_word() {
    od -An -v -tu4 --endian=little -j $(($1 * slot_bytes + $2 * 4)) -N 4 "${3:-$dat_file}" | tr -d ' '
}

# All 64 words of a slot, one line, for comparing slots and printing them.
e2e_dat_slot() {
    od -An -v -tu4 --endian=little -j $(($1 * slot_bytes)) -N "$slot_bytes" "${2:-$dat_file}" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Whether the statistics file is the untouched one of 512 zero slots, or zero outside one slot.
e2e_dat_zero_except() {
    local keep="${1:--1}"
    [ "$(stat -c %s "$dat_file")" -eq "$statistics_file_bytes" ] || return 1
    local nonzero
    nonzero=$(od -An -v -tu1 -w"$slot_bytes" "$dat_file" | awk -v keep="$keep" '
        { for (i = 1; i <= NF; i++) if ($i != 0 && NR - 1 != keep) { print NR - 1; exit } }')
    [ -z "$nonzero" ]
}

# Asks the window manager to close the game window, as its close button does.
e2e_request_close() { wmctrl -i -c "$GAME_WINDOW"; }

e2e_game_running() { kill -0 "$GAME_PID" 2>/dev/null; }
e2e_game_exited() { ! e2e_game_running; }

# Waits for the game to end; sets GAME_STATUS to its exit status.
e2e_wait_exit() {
    e2e_wait_until "$e2e_wait_seconds" e2e_game_exited || e2e_abort "the game did not exit"
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
}

# Checks: a failed check is reported and counted; the scenario goes on and fails at the end.
e2e_check() {
    local what="$1"
    shift
    if "$@"; then
        e2e_log "ok: $what"
    else
        e2e_log "FAILED: $what"
        e2e_failures=$((e2e_failures + 1))
        e2e_report_state
    fi
}

e2e_check_eq() {
    if [ "$2" = "$3" ]; then
        e2e_log "ok: $1 ($3)"
    else
        e2e_log "FAILED: $1: expected '$2', got '$3'"
        e2e_failures=$((e2e_failures + 1))
        e2e_report_state
    fi
}

# Stops the scenario at once where nothing after could be checked.
e2e_abort() {
    e2e_log "FAILED: $*"
    e2e_report_state
    exit 1
}

e2e_finish() {
    if [ "$e2e_failures" -ne 0 ]; then
        e2e_log "$e2e_failures check(s) failed; screenshots in $e2e_shots"
        exit 1
    fi
    e2e_log "passed; screenshots in $e2e_shots"
    exit 0
}

# Panel lines that change only at the end of a step, so their change says the step is over.
wealth_line=(0 0 200 20)
game_number_line=(400 0 240 20)
coin_amount_line=(0 40 200 20)
casino_coins_in_line=(150 0 150 20)
casino_credits_line=(350 0 130 20)

# Moves the pointer off the buttons and cards, so no hover look is mistaken for a change.
# No --sync on moves: xdotool then waits 15 s when the pointer is already there.
e2e_park_pointer() { xdotool mousemove $((CLIENT_X + 320)) $((CLIENT_Y + 60)); }

# Presses a button and waits until the panel line given has changed and the button is still.
e2e_press_and_wait() {
    local -n pressed=$1 line=$2
    local before
    e2e_park_pointer
    before=$(e2e_region_signature "${line[@]}")
    e2e_press "${pressed[@]}"
    e2e_park_pointer
    e2e_wait_region_change "${line[@]}" "$before" || e2e_abort "no change of the panel after pressing $1"
    e2e_wait_region_steady "${pressed[@]}" || e2e_abort "$1 never settled"
}

# A key to the game window; waits until the panel line given has changed.
e2e_key_and_wait() {
    local key="$1"
    local -n line=$2
    local before
    e2e_activate
    e2e_park_pointer
    before=$(e2e_region_signature "${line[@]}")
    e2e_key "$key"
    e2e_wait_region_change "${line[@]}" "$before" || e2e_abort "no change of the panel after the key $key"
}

# "Deal cards" in Idle: the wealth line changes when the deal has taken the bet.
e2e_standard_deal() { e2e_press_and_wait deal_button wealth_line; }

# "Draw cards": every ended game advances the game number.
e2e_standard_draw() { e2e_press_and_wait deal_button game_number_line; }

# Clicks a card in Drawing and waits until it shows back design b.
e2e_mark_card() {
    local slot="$1" row_y="$2" back="$3" shot="$e2e_work/mark.png"
    e2e_click $((card_x[slot] + card_width / 2)) $((row_y + card_height / 2))
    e2e_park_pointer
    e2e_marked() { "$im_import" -window root "$shot" && e2e_card_shows_back "$shot" "$slot" "$row_y" "$back"; }
    e2e_wait_until "$e2e_wait_seconds" e2e_marked
}

e2e_not() { ! "$@"; }

# The number of pixels of a client rectangle that differ between two screenshots.
e2e_shots_difference() {
    local crop="$5x$6+$((CLIENT_X + $3))+$((CLIENT_Y + $4))"
    "$im_convert" "$1" -crop "$crop" +repage "$e2e_work/first.png"
    "$im_convert" "$2" -crop "$crop" +repage "$e2e_work/second.png"
    "$im_compare" -metric AE "$e2e_work/first.png" "$e2e_work/second.png" null: 2>&1 | awk '{print int($1)}'
}

# Size of a window's client area in pixels: "width height".
e2e_window_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}'
}

# Screen position of a point given in dialog units of a template dialog of the size given in
# units: the dialog's pixel size says how large one unit is, whatever font it got.
e2e_dialog_point() {
    local window="$1" ux="$2" uy="$3" width_units="$4" height_units="$5" x y w h
    read -r x y <<<"$(e2e_window_origin "$window")"
    read -r w h <<<"$(e2e_window_size "$window")"
    echo $((x + ux * w / width_units)) $((y + uy * h / height_units))
}

e2e_dialog_click() {
    local x y
    read -r x y <<<"$(e2e_dialog_point "$@")"
    xdotool mousemove "$x" "$y" click 1
}

# Opens a File menu item by its mnemonic. A letter only one item has triggers it at once. Qt's
# menu opens on its first item, and a letter that several items share only moves to the next of
# them, so "c Return" reaches Card Backs and "c c Return" Choose machine.
e2e_file_menu() {
    e2e_activate
    e2e_key alt+f "$@"
}

# Help sits in its own bar at the right end of the menu bar, without a mnemonic: it is clicked.
# The bar is as wide as the window, which a side panel widens.
e2e_help_menu() {
    local window_x window_y window_width
    read -r window_x window_y <<<"$(e2e_window_origin "$GAME_WINDOW")"
    read -r window_width _ <<<"$(e2e_window_size "$GAME_WINDOW")"
    local before menu_left=$((window_width - 200))
    e2e_activate
    before=$(e2e_region_signature "$menu_left" 0 200 60)
    xdotool mousemove $((window_x + window_width - 20)) $(((window_y + CLIENT_Y) / 2)) click 1
    e2e_wait_region_change "$menu_left" 0 200 60 "$before" || e2e_abort "the Help menu did not open"
    e2e_key "$1"
}
