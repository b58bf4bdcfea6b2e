# Bankrolls: risk of ruin and trips on hand-made mixtures, the published figures, zarvik-odds bankroll.
zarvik_test(bankroll_tests SOURCES bankroll_math_test.cpp bankroll_game_test.cpp LIBS zarvik_strategy)
target_compile_definitions(bankroll_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(bankroll_tests zarvik-odds)
