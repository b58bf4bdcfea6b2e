# The odds benchmarks measure the strategy engine.
target_link_libraries(odds_bench PRIVATE zarvik_strategy)
