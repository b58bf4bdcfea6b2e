#!/usr/bin/env bash
# However a session ends, its games are kept: SIGTERM, SIGHUP and SIGINT save it as the quit
# does; a SIGKILL loses only the game in play, the journal bringing back the others at the next
# start; the X server's end saves it too.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup session_end "$1" "$2"

machine=64  # 25 cents, Jacks or better, no switches
games_word=6
journal="$game_dir/zarvik.journal"
cp "$dat_file" "$e2e_work/fresh.dat"

fresh_files() {
    e2e_write_ini "[Stats]" "Wealth=100000"
    cp "$e2e_work/fresh.dat" "$dat_file"
}
play_two_games() {
    e2e_standard_deal
    e2e_standard_draw
    e2e_standard_deal
    e2e_standard_draw
}
# The wealth the journal holds: what the quit would save now.
journal_wealth() { [ -f "$journal" ] && sed -n 's/^Wealth=//p' "$journal"; }
journal_gone() { [ ! -e "$journal" ]; }
check_saved() {
    local how="$1" wealth="$2"
    e2e_check_eq "the wealth after $how" "$wealth" "$(e2e_ini Stats Wealth)"
    e2e_check_eq "the games in ZARVIK.DAT after $how" 2 "$(e2e_dat_word "$machine" "$games_word")"
    e2e_check "no journal after $how" journal_gone
}

for signal in TERM HUP INT; do
    fresh_files
    e2e_start_game
    play_two_games
    wealth=$(journal_wealth)
    e2e_check "a journal after two games, before SIG$signal" test -n "$wealth"
    kill -"$signal" "$GAME_PID"
    e2e_wait_exit
    e2e_check_eq "the exit status after SIG$signal" 0 "$GAME_STATUS"
    check_saved "SIG$signal" "$wealth"
done

# A kill with a third game dealt: its bet is lost with it, the two before are brought back.
fresh_files
e2e_start_game
play_two_games
wealth=$(journal_wealth)
e2e_standard_deal
kill -KILL "$GAME_PID"
e2e_wait_exit
e2e_check_eq "the wealth in zarvik.ini right after SIGKILL" 100000 "$(e2e_ini Stats Wealth)"
e2e_check "the journal is there after SIGKILL" test -f "$journal"
e2e_launch_game
e2e_wait_until "$e2e_wait_seconds" journal_gone || e2e_abort "the next start did not take the journal"
e2e_wait_until "$e2e_start_seconds" e2e_start_note_shown || e2e_abort "the next start did not say it brought the games back"
e2e_wait_until "$e2e_wait_seconds" e2e_window_settled "$e2e_note_box" || true
e2e_shot restart-after-kill >/dev/null
e2e_check_eq "the wealth brought back at the next start" "$wealth" "$(e2e_ini Stats Wealth)"
e2e_check_eq "the games brought back at the next start" 2 "$(e2e_dat_word "$machine" "$games_word")"
# The start says so in a box; a signal ends it there too, and saves.
kill -TERM "$GAME_PID"
e2e_wait_exit
e2e_check_eq "the exit status after SIGTERM over the box" 0 "$GAME_STATUS"
check_saved "SIGTERM over the start's box" "$wealth"

# The X server goes away: the game ends as Qt makes it, but saves first.
fresh_files
e2e_start_game
play_two_games
wealth=$(journal_wealth)
kill "$e2e_xvfb_pid"
e2e_wait_exit
e2e_check_eq "the exit status after the display was lost" 1 "$GAME_STATUS"
check_saved "the display was lost" "$wealth"
e2e_finish
