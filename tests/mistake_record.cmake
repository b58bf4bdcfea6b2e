# The trainer's lasting files: the record of mistakes (its lines, and the file read, appended
# to and trimmed) and the practice progress with the drill that uses it.
zarvik_test(mistake_record_tests
  SOURCES mistake_line_test.cpp mistake_record_test.cpp practice_progress_test.cpp
  LIBS zarvik_trainer)
