# The platform's text files: whole reads, line appends and atomic replacement.
zarvik_test(platform_text_file_tests
  SOURCES platform_text_file_test.cpp
  LIBS zarvik_platform)
# One game per game folder: its lock and its requests to come forward, with real second processes.
zarvik_test(platform_game_folder_claim_tests
  SOURCES platform_game_folder_claim_test.cpp
  LIBS zarvik_platform)
