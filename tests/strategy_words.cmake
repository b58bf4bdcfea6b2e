# The strategy engine's patterns, conditions and words: kinds, categories, line names and sections.
zarvik_test(strategy_words_tests SOURCES strategy_patterns_test.cpp strategy_names_test.cpp LIBS zarvik_strategy)
