# Start-up and peak memory: launches the game's start-up probe and the bare-window peer, two
# measuring programs of their own built beside the benchmark.
include(${CMAKE_CURRENT_LIST_DIR}/qt_bench_pieces.cmake)
zarvik_bench_needs_qt(startup_bench)
if(zarvik_bench_has_qt)
  add_executable(zarvik_startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup_probe_main.cpp)
  target_link_libraries(zarvik_startup_probe PRIVATE zarvik_first_frame_probe zarvik_shell zarvik_platform_qt)
  add_executable(zarvik_bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window_main.cpp)
  target_link_libraries(zarvik_bare_window PRIVATE zarvik_bare_window_peer)

  add_dependencies(startup_bench zarvik_startup_probe zarvik_bare_window zarvik_game_folder)
  target_compile_definitions(startup_bench PRIVATE
    ZARVIK_STARTUP_PROBE="$<TARGET_FILE:zarvik_startup_probe>"
    ZARVIK_BARE_WINDOW="$<TARGET_FILE:zarvik_bare_window>"
    ZARVIK_GAME_DIR="${ZARVIK_GAME_DIR}")
endif()
