# Card sheet loader tests: tiny PCX files written into each test's temporary folder.
zarvik_test(card_sheet_loader_tests
  SOURCES card_sheet_loader_test.cpp
  LIBS zarvik_presentation)
target_compile_definitions(card_sheet_loader_tests PRIVATE ZARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
