# The trainer's record of mistakes: its lines, and the file read, appended to and trimmed.
zarvik_test(mistake_record_tests
  SOURCES mistake_line_test.cpp mistake_record_test.cpp
  LIBS zarvik_trainer)
