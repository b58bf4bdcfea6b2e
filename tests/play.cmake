# Play control against the recording platform.
zarvik_test(play_tests
  SOURCES play_standard_test.cpp play_double_up_test.cpp play_casino_test.cpp play_random_test.cpp
  LIBS zarvik_play zarvik_platform_recording)
