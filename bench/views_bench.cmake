# The views beside the table on the real Qt platform.
include(${CMAKE_CURRENT_LIST_DIR}/qt_bench_pieces.cmake)
zarvik_bench_needs_qt(views_bench)
if(zarvik_bench_has_qt)
  target_link_libraries(views_bench PRIVATE zarvik_views_driver)
endif()
