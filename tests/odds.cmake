# The odds tool: hand counts, published returns, hold values against brute force, the command line.
zarvik_test(odds_tests SOURCES odds_test.cpp odds_output_test.cpp LIBS zarvik_strategy)
target_compile_definitions(odds_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(odds_tests zarvik-odds)
