# Real-window scenarios: the game program on its own Xvfb, driven by xdotool, checked by
# screenshots (kept in e2e-screenshots/ for review) and by the files it writes.
if(TARGET zarvik)
  set(e2e_screenshots ${CMAKE_BINARY_DIR}/e2e-screenshots)
  set(e2e_scenarios newcomer standard_game casino_game busy_refusal fatal restart dialogs keyboard single_game session_end shared_profile screen_reader)
  foreach(scenario ${e2e_scenarios})
    zarvik_real_window_test(e2e_${scenario}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${scenario}.sh $<TARGET_FILE_DIR:zarvik> ${e2e_screenshots})
  endforeach()
  # The bankroll window on the smallest screen it must serve.
  zarvik_real_window_test(e2e_bankroll
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/bankroll.sh $<TARGET_FILE_DIR:zarvik> ${e2e_screenshots})
  # The trainer on the screens players most often have.
  foreach(screen 1024x768 1366x768)
    zarvik_real_window_test(e2e_trainer_${screen}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/trainer.sh $<TARGET_FILE_DIR:zarvik> ${e2e_screenshots}
      ENVIRONMENT E2E_SCREEN=${screen}x24)
  endforeach()
endif()
