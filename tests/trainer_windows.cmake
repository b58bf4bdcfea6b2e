# The trainer's real windows on a real desktop: the game with the trainer's menu commands also
# read from standard input, checked under openbox on the screens players have.
if(TARGET zarvik AND TARGET zarvik_platform_qt)
  add_executable(trainer_windows_driver trainer_windows_driver.cpp)
  target_link_libraries(trainer_windows_driver PRIVATE zarvik_shell zarvik_platform_qt)
  # It runs in a copy of the game folder, and finds the plot module in the build's.
  add_dependencies(trainer_windows_driver zarvik)
  foreach(screen 1024x768 1366x768 1920x1080)
    zarvik_real_window_test(e2e_trainer_windows_${screen}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/trainer_windows.sh $<TARGET_FILE:trainer_windows_driver>
              $<TARGET_FILE_DIR:zarvik> ${CMAKE_BINARY_DIR}/e2e-screenshots ${screen}x24)
  endforeach()
endif()
