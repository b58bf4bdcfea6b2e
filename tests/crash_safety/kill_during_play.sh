#!/usr/bin/env bash
# Plays the real program under Xvfb and kills it with SIGKILL at random moments, many times over,
# checking after every kill that zarvik.ini and ZARVIK.DAT are still files the next start can trust.
#
# Usage: kill_during_play.sh [--first-save] <zarvik executable> <game folder>
#   --first-save: every round starts without zarvik.ini and is killed as soon as the first
#   Preferences OK has made that file appear, while its keys are being written.
# Environment: ZARVIK_CRASH_SEED (default 20261220) replays a run; ZARVIK_CRASH_ROUNDS (default 25).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/waits.sh"

readonly skip_code=77
first_save=0
[ "${1:-}" = --first-save ] && first_save=1
if [ $# -ne $((2 + first_save)) ]; then
  echo "usage: $0 [--first-save] <zarvik executable> <game folder>" >&2
  exit 2
fi
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian packages xvfb and xdotool)"
    exit "$skip_code"
  fi
done

# One X server for all the rounds: starting one per round would cost more than the rounds.
# The search for a free display starts at a number of this process's own, so runs that
# start together do not race for the same one. -noreset: by default the server resets each
# time a killed round leaves it without clients, and the next round's start waits for that.
if [ -z "${ZARVIK_UNDER_XVFB:-}" ]; then
  exec env ZARVIK_UNDER_XVFB=1 xvfb-run -a -n $((200 + $$ % 600)) -s "-noreset -screen 0 1024x768x24" bash "$0" "$@"
fi

[ "$first_save" -eq 1 ] && shift
executable="$1"
game_source="$2"
seed="${ZARVIK_CRASH_SEED:-20261220}"
rounds="${ZARVIK_CRASH_ROUNDS:-25}"
RANDOM="$seed"
echo "seed $seed, $rounds rounds$([ "$first_save" -eq 1 ] && echo ", each killed during the first save") (replay with ZARVIK_CRASH_SEED=$seed)"

work="$(mktemp -d "${TMPDIR:-/tmp}/zarvik-crash-XXXXXX")"
pid=""
# A run stopped from outside (ctest's timeout) takes its round's game with it.
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
game="$work/game"
config="$work/config"
mkdir -p "$game" "$config"
cp "$game_source/CARD.PCX" "$game_source/zarvik.hlp" "$game_source/ZARVIK.DAT" "$game"
# Linked, not copied: every round and run then starts the same file, which a loaded machine
# keeps in memory once.
ln -s "$(readlink -f "$executable")" "$game/zarvik"

readonly prefs_keys="CardBack Sound Flip Casino Double Progressive DenomNum GameNum BetSize"
readonly slot_bytes=256
readonly reset_file_bytes=131072
# Client points at the middle of the two standard buttons; the client area starts below the menu bar.
readonly deal_x=70 deal_y=265 bet_x=570 bet_y=265
menu_bar=19
# A start takes a fraction of a second alone and far longer on a loaded machine: a slow one is
# reported and waited for.
readonly start_seconds=300

failures=0
fail() {
  echo "FAIL (round $round, seed $seed): $*"
  failures=$((failures + 1))
}

# A profile file is complete when each key of both sections stands exactly once in its own
# section, with a decimal value.
check_ini() {
  local ini="$config/zarvik.ini"
  [ -e "$ini" ] || return 0
  if [ ! -s "$ini" ]; then
    fail "zarvik.ini is empty"
    return
  fi
  local key count
  for key in Stats/Wealth $(printf 'Prefs/%s ' $prefs_keys); do
    count="$(tr -d '\r' <"$ini" | awk -v want="$key" '
      /^[ \t]*\[/ { s = $0; sub(/^[ \t]*\[[ \t]*/, "", s); sub(/[ \t]*\].*$/, "", s); section = tolower(s); next }
      index($0, "=") {
        k = substr($0, 1, index($0, "=") - 1); v = substr($0, index($0, "=") + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", k); gsub(/^[ \t]+|[ \t]+$/, "", v)
        if (tolower(section "/" k) == tolower(want)) { n++; if (v !~ /^[0-9]+$/) bad = 1 }
      }
      END { print (bad ? "bad" : n + 0) }')"
    if [ "$count" != 1 ]; then
      if [ "$count" = bad ]; then fail "zarvik.ini: $key has a value that is not a number:"; else fail "zarvik.ini: $key found $count times:"; fi
      sed 's/^/    /' "$ini"
      return
    fi
  done
}

# Only the real file may look like the real file; a leftover of an interrupted write must carry
# a name no start ever reads.
check_leftovers() {
  local name
  for name in "$config"/* "$config"/.[!.]*; do
    [ -e "$name" ] || continue
    case "$(basename "$name")" in
      zarvik.ini | .zarvik.ini.lock) ;;
      .zarvik.ini.tmp-*) ;;
      *) fail "unexpected file in the configuration folder: $(basename "$name")" ;;
    esac
  done
  for name in "$game"/* "$game"/.[!.]*; do
    [ -e "$name" ] || continue
    case "$(basename "$name")" in
      CARD.PCX | zarvik.hlp | ZARVIK.DAT | zarvik) ;;
      zarvik.journal)
        head -n 1 "$name" | grep -qx 'Zarvik session journal 1' || fail "zarvik.journal is not a whole journal" ;;
      .zarvik.journal.tmp-*) ;;
      *) fail "unexpected file in the game folder: $(basename "$name")" ;;
    esac
  done
}

count_temporaries() { find "$config" -maxdepth 1 -name '.zarvik.ini.tmp-*' | wc -l; }

check_statistics() {
  local dat="$game/ZARVIK.DAT" size
  if [ ! -f "$dat" ]; then
    fail "ZARVIK.DAT is gone"
    return
  fi
  size="$(stat -c %s "$dat")"
  if [ $((size % slot_bytes)) -ne 0 ] || [ "$size" -lt "$reset_file_bytes" ]; then
    fail "ZARVIK.DAT is $size bytes: not whole 256-byte slots of at least $reset_file_bytes"
  fi
}

alive() { kill -0 "$pid" 2>/dev/null; }

wait_say() { echo "round $round: $*" >&2; }
report_game() { diagnostics_process "$pid" "the game"; }
window_shown_or_game_gone() {
  window="$(xdotool search --onlyvisible --name '^Zarvik$' 2>/dev/null | head -1)"
  [ -n "$window" ] || ! alive
}

# Waits for the round's window; sets $window, and $start_took to the seconds it took.
wait_for_window() {
  local started=$EPOCHREALTIME
  wait_until "$start_seconds" "the game's window" report_game window_shown_or_game_gone && [ -n "$window" ] || return 1
  start_took=$(awk -v from="$started" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.1f", now - from }')
}

# A start after a kill may first say, in a box of the game's name, that it brought back the
# last completed game: the box is answered, and $window becomes the table's, the wider one.
dismiss_start_note() {
  local id width
  sleep 0.3
  for id in $(xdotool search --onlyvisible --name '^Zarvik$' 2>/dev/null); do
    width="$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ { split($2, size, "x"); print size[1] }')"
    if [ "${width:-0}" -ge 640 ]; then
      window=$id
    else
      xdotool windowfocus "$id" 2>/dev/null
      xdotool key Return 2>/dev/null
    fi
  done
}

# Answers a busy refusal ("NOT RIGHT NOW!") if one came up.
dismiss_refusal() {
  local box
  box="$(xdotool search --onlyvisible --name '^NOT RIGHT NOW!$' 2>/dev/null | head -1)"
  if [ -n "$box" ]; then
    xdotool windowfocus "$box" 2>/dev/null
    xdotool key Return 2>/dev/null
    in_game=1
  fi
}

click_client() {
  xdotool mousemove --window "$window" "$1" $(($2 + menu_bar)) click 1 2>/dev/null
}

# Alt+F opens the File menu; the item is chosen by its mnemonic.
menu_item() {
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key alt+f 2>/dev/null
  sleep 0.15
  xdotool key "$1" 2>/dev/null
  sleep 0.25
  dismiss_refusal
}

# Preferences, then OK: the program writes zarvik.ini.
press_preferences_ok() {
  menu_item p
  local dialog
  dialog="$(xdotool search --onlyvisible --name '^Preferences$' 2>/dev/null | head -1)"
  if [ -n "$dialog" ]; then
    xdotool windowfocus "$dialog" 2>/dev/null
    xdotool key Return 2>/dev/null
    saves=$((saves + 1))
  fi
}

# The client area starts where the green table does: measured once, on the first window.
measure_menu_bar() {
  command -v import >/dev/null && command -v convert >/dev/null || return
  local row
  row="$(import -window "$window" png:- 2>/dev/null | convert - -crop 1x60+2+0 txt:- 2>/dev/null |
    awk -F'[,:]' '/#007F00/ { print $2; exit }')"
  [ -n "$row" ] && menu_bar="$row"
}

saves=0
slowest_start=0
leftovers=0
kills=0
exits=0
started_ms=$(($(date +%s%N) / 1000000))
for ((round = 1; round <= rounds; round++)); do
  if [ "$first_save" -eq 1 ]; then
    rm -rf "$config"
    mkdir -p "$config"
  fi
  temporaries_before="$(count_temporaries)"
  # No session bus: where dbus-launch is installed, Qt would have it start one that grabs the
  # X server and outlives the round.
  (cd "$game" && exec env HOME="$work" XDG_CONFIG_HOME="$config" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" ./zarvik) >"$work/round.log" 2>&1 &
  pid=$!
  if ! wait_for_window; then
    fail "the window did not appear within ${start_seconds}s (load $(diagnostics_load))"
    diagnostics_process "$pid" "the game" stacks
    diagnostics_display
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    sed 's/^/    /' "$work/round.log"
    check_statistics
    continue
  fi
  dismiss_start_note
  [ "$round" -eq 1 ] && measure_menu_bar && echo "menu bar $menu_bar pixels"
  awk -v took="$start_took" -v most="$slowest_start" 'BEGIN { exit !(took > most) }' && slowest_start=$start_took

  # Half the rounds are killed at a random moment of play; the others right after a save has
  # been asked for, while the files are being written.
  mode=$((RANDOM % 2))
  if [ "$first_save" -eq 1 ]; then
    press_preferences_ok
    # Kill as soon as the file exists: the first of its keys has been written, the rest are coming.
    for ((poll = 0; poll < 200000; poll++)); do [ -e "$config/zarvik.ini" ] && break; done
    mode=2
  fi
  deadline_ms=$((300 + RANDOM % 3000))
  start_ms=$(($(date +%s%N) / 1000000))
  in_game=0
  while [ "$mode" -ne 2 ] && alive && [ $(($(date +%s%N) / 1000000 - start_ms)) -lt "$deadline_ms" ]; do
    action=$((RANDOM % 10))
    if [ "$action" -lt 5 ]; then
      click_client "$deal_x" "$deal_y"
      in_game=$((1 - in_game))
    elif [ "$action" -lt 7 ]; then
      click_client "$bet_x" "$bet_y"
      in_game=0
    elif [ "$action" -lt 9 ]; then
      if [ "$in_game" -eq 1 ]; then click_client "$deal_x" "$deal_y"; in_game=0; sleep 0.2; fi
      press_preferences_ok
      [ "$mode" -eq 1 ] && break
    else
      if [ "$in_game" -eq 1 ]; then click_client "$deal_x" "$deal_y"; in_game=0; sleep 0.2; fi
      menu_item e
      [ "$mode" -eq 1 ] && break
    fi
    sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
  done
  # Right after a save was asked for, kill within 0..49 milliseconds.
  [ "$mode" -eq 1 ] && sleep "0.0$((RANDOM % 5))$((RANDOM % 10))"
  if alive; then
    kill -KILL "$pid" 2>/dev/null
    kills=$((kills + 1))
    wait "$pid" 2>/dev/null
    status=$?
    [ "$status" -eq 137 ] || fail "exit status $status after SIGKILL"
  else
    wait "$pid"
    status=$?
    exits=$((exits + 1))
    [ "$status" -eq 0 ] || { fail "the program ended by itself with status $status"; sed 's/^/    /' "$work/round.log"; }
  fi
  check_ini
  check_leftovers
  check_statistics
  leftovers=$((leftovers + $(count_temporaries) - temporaries_before))
done
elapsed_ms=$(($(date +%s%N) / 1000000 - started_ms))

echo "$rounds rounds: $kills killed, $exits ended by Exit, $saves preference saves asked for," \
  "$leftovers temporary files left by interrupted writes (never read as zarvik.ini)," \
  "$((elapsed_ms / 1000)).$(printf %03d $((elapsed_ms % 1000)))s, slowest start ${slowest_start}s"
if [ -f "$config/zarvik.ini" ]; then
  echo "last zarvik.ini:"
  sed 's/^/    /' "$config/zarvik.ini"
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; replay with ZARVIK_CRASH_SEED=$seed"
  exit 1
fi
echo "every check passed"
