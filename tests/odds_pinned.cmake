# Outputs of the odds tool and the engine's exact returns, pinned to the bit on 1, 2 and all threads.
zarvik_test(odds_pinned_tests SOURCES odds_pinned_test.cpp LIBS zarvik_strategy)
target_compile_definitions(odds_pinned_tests PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>"
                           ZARVIK_PINNED_OUTPUTS="${CMAKE_CURRENT_SOURCE_DIR}/odds_outputs")
add_dependencies(odds_pinned_tests zarvik-odds)
