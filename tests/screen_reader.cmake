# The screen reader's words and announcements, and the table as it exposes it, on the recording platform.
zarvik_test(screen_reader_tests
  SOURCES screen_reader_words_test.cpp screen_reader_table_test.cpp
  LIBS zarvik_shell zarvik_platform_recording)
