# The bankroll benchmarks measure the strategy engine's bankroll figures, and zarvik-odds bankroll as a process.
target_link_libraries(bankroll_bench PRIVATE zarvik_strategy)
target_compile_definitions(bankroll_bench PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(bankroll_bench zarvik-odds)
