# The platform's text files: whole reads, line appends and atomic replacement.
zarvik_test(platform_text_file_tests
  SOURCES platform_text_file_test.cpp
  LIBS zarvik_platform)
