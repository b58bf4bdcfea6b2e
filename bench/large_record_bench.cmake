# A record of mistakes far beyond its kept size, met by the whole game on the recording platform.
target_link_libraries(large_record_bench PRIVATE zarvik_shell zarvik_trainer zarvik_platform_recording)
target_compile_definitions(large_record_bench PRIVATE ZARVIK_GAME_DIR="${ZARVIK_GAME_DIR}")
add_dependencies(large_record_bench zarvik_game_folder)
