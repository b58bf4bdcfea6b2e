# Drawing and play on the real Qt surface and window, against the recording platform.
include(${CMAKE_CURRENT_LIST_DIR}/qt_bench_pieces.cmake)
zarvik_bench_needs_qt(game_bench)
if(zarvik_bench_has_qt)
  add_dependencies(game_bench zarvik_game_folder)
  target_link_libraries(game_bench PRIVATE zarvik_window_driver zarvik_shell zarvik_platform_qt
                                           zarvik_platform_recording)
  target_compile_definitions(game_bench PRIVATE ZARVIK_GAME_DIR="${ZARVIK_GAME_DIR}")
endif()
