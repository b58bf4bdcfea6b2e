# The main window, menu and dialogs, running the whole program on the recording platform.
zarvik_test(shell_tests
  SOURCES shell_main_window_test.cpp shell_menu_test.cpp shell_game_folder_test.cpp shell_session_end_test.cpp play_events_test.cpp
  LIBS zarvik_shell zarvik_platform_recording)
