# The odds benchmarks measure the strategy engine, and the zarvik-odds process for a cold hold.
target_link_libraries(odds_bench PRIVATE zarvik_strategy)
target_compile_definitions(odds_bench PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(odds_bench zarvik-odds)
