# The trainer's advice on the recording platform, timed from the deal's last face.
target_link_libraries(trainer_bench PRIVATE zarvik_shell zarvik_trainer zarvik_platform_recording)
target_compile_definitions(trainer_bench PRIVATE ZARVIK_GAME_DIR="${ZARVIK_GAME_DIR}")
add_dependencies(trainer_bench zarvik_game_folder)
