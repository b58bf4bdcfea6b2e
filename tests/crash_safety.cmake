# The real program under Xvfb, killed with SIGKILL at random moments; its files must stay trustworthy.
# Exit code 77 means xvfb-run or xdotool is missing, and the test is reported as skipped.
if(TARGET zarvik)
  set(kill_script ${CMAKE_CURRENT_SOURCE_DIR}/crash_safety/kill_during_play.sh)
  zarvik_real_window_test(crash_safety_kill_during_play
    COMMAND bash ${kill_script} $<TARGET_FILE:zarvik> ${ZARVIK_GAME_DIR} ENVIRONMENT SDL_AUDIODRIVER=dummy)
  zarvik_real_window_test(crash_safety_kill_during_first_save
    COMMAND bash ${kill_script} --first-save $<TARGET_FILE:zarvik> ${ZARVIK_GAME_DIR} ENVIRONMENT SDL_AUDIODRIVER=dummy)
  set_tests_properties(crash_safety_kill_during_play crash_safety_kill_during_first_save PROPERTIES
    RESOURCE_LOCK xvfb_run)
endif()
