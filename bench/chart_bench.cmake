# The chart benchmarks measure the strategy engine's chart maker, and zarvik-odds strategy as a process.
target_link_libraries(chart_bench PRIVATE zarvik_strategy)
target_compile_definitions(chart_bench PRIVATE ZARVIK_ODDS_EXE="$<TARGET_FILE:zarvik-odds>")
add_dependencies(chart_bench zarvik-odds)
