# Keyboard play: every key against the button or click it stands for, on the recording platform.
zarvik_test(keyboard_play_tests
  SOURCES keyboard_play_test.cpp
  LIBS zarvik_shell zarvik_platform_recording)
