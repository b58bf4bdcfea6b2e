# Damaged and unusable statistics, preferences and card sheet files, met by the whole program.
zarvik_test(hostile_files_tests
  SOURCES hostile_files_test.cpp
  LIBS zarvik_shell zarvik_platform_recording)
target_compile_definitions(hostile_files_tests PRIVATE ZARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
