# Real-window scenarios: the game program on its own Xvfb, driven by xdotool, checked by
# screenshots (kept in e2e-screenshots/ for review) and by the files it writes.
if(TARGET zarvik)
  set(e2e_screenshots ${CMAKE_BINARY_DIR}/e2e-screenshots)
  set(e2e_scenarios newcomer standard_game casino_game busy_refusal fatal restart dialogs keyboard trainer)
  foreach(scenario ${e2e_scenarios})
    add_test(NAME e2e_${scenario}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${scenario}.sh $<TARGET_FILE_DIR:zarvik> ${e2e_screenshots})
    # 77: a tool for real windows is missing on this machine.
    set_tests_properties(e2e_${scenario} PROPERTIES LABELS e2e TIMEOUT 60 SKIP_RETURN_CODE 77)
  endforeach()
endif()
