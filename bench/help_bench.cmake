# The help viewer on the real Qt platform.
include(${CMAKE_CURRENT_LIST_DIR}/qt_bench_pieces.cmake)
zarvik_bench_needs_qt(help_bench)
if(zarvik_bench_has_qt)
  target_link_libraries(help_bench PRIVATE zarvik_help_driver)
  target_compile_definitions(help_bench PRIVATE ZARVIK_HELP_FILE="${CMAKE_SOURCE_DIR}/shell/resources/zarvik.hlp")
endif()
