# Checks of the committed sounds and help file against their formats and generator.
zarvik_test(resources_tests
  SOURCES resources_test.cpp
  LIBS zarvik_help_text zarvik_engine zarvik_platform)
target_compile_definitions(resources_tests PRIVATE ZARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
