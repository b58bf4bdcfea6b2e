# The bankroll window on the recording platform, its figures worked out on real threads.
target_link_libraries(bankroll_window_bench PRIVATE zarvik_trainer zarvik_platform_recording)
