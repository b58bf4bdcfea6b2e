# The record of mistakes: read, trimmed and appended to, on real files in a scratch folder.
target_link_libraries(record_bench PRIVATE zarvik_trainer)
