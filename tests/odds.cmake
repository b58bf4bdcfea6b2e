# The odds tool: hand counts, published returns, hold values against brute force, the worker pool, the command line and its output errors.
zarvik_test(odds_tests SOURCES odds_test.cpp worker_pool_test.cpp odds_output_test.cpp LIBS zarvik_strategy)
target_compile_definitions(odds_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(odds_tests zarvik-odds)
