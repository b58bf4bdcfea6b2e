# The odds benchmarks measure the analysis library.
target_link_libraries(odds_bench PRIVATE zarvik_odds)
