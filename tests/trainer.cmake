# The strategy trainer: its figures on their own, and at the table on the recording platform.
zarvik_test(trainer_tests
  SOURCES trainer_analysis_test.cpp trainer_watch_test.cpp trainer_table_test.cpp trainer_review_test.cpp trainer_chart_test.cpp
          trainer_bankroll_test.cpp trainer_views_test.cpp
  LIBS zarvik_shell zarvik_trainer zarvik_platform_recording)
target_compile_definitions(trainer_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(trainer_tests zarvik-odds)
