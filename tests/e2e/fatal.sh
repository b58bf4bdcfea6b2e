#!/usr/bin/env bash
# Without CARD.PCX the program shows "Unable to open palette." titled "FATAL ERROR!" before any
# window of its own, and after Return exits with status 0, writing nothing.
# Arguments: the game folder, the screenshot folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup fatal "$1" "$2"

rm "$game_dir/CARD.PCX"
dat_before=$(md5sum <"$dat_file")
e2e_launch_game
box=$(e2e_wait_window "FATAL ERROR!" "$e2e_start_seconds") || e2e_abort "no \"FATAL ERROR!\" box without the card sheet"
e2e_shot fatal-box >/dev/null
e2e_check "the main window was never shown" e2e_window_gone Zarvik
e2e_activate "$box"
e2e_key Return
e2e_wait_exit
e2e_check_eq "exit status after the fatal box" 0 "$GAME_STATUS"
e2e_check "no zarvik.ini was written" test ! -e "$ini_file"
e2e_check_eq "ZARVIK.DAT untouched" "$dat_before" "$(md5sum <"$dat_file")"
e2e_finish
