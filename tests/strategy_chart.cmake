# Strategy charts: patterns, the decision rule, exact scoring, exceptions and zarvik-odds strategy.
zarvik_test(strategy_chart_tests SOURCES strategy_chart_test.cpp LIBS zarvik_strategy)
target_compile_definitions(strategy_chart_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(strategy_chart_tests zarvik-odds)
