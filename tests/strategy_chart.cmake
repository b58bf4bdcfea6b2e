# Strategy charts: the decision rule, exact scoring, the worth of lines, conditions and zarvik-odds strategy;
# and every variation's chart in every tier, checked from the outside.
zarvik_test(strategy_chart_tests SOURCES strategy_chart_test.cpp LIBS zarvik_strategy)
target_compile_definitions(strategy_chart_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(strategy_chart_tests zarvik-odds)
zarvik_test(strategy_tier_tests SOURCES strategy_tiers_test.cpp LIBS zarvik_strategy)
