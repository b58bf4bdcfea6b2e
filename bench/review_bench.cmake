# The review, the drill and the chart window on the game's side, on the recording platform.
target_link_libraries(review_bench PRIVATE zarvik_shell zarvik_trainer zarvik_platform_recording)
target_compile_definitions(review_bench PRIVATE ZARVIK_GAME_DIR="${ZARVIK_GAME_DIR}")
add_dependencies(review_bench zarvik_game_folder)
