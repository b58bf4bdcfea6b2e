# Adds the benchmark-only Qt pieces once, for whichever Qt-side benchmark asks first.
# Without the GUI build there is no Qt platform: the benchmark that needs it is left out
# of the default build and says so.
function(zarvik_bench_needs_qt name)
  if(NOT TARGET zarvik_platform_qt)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    message(STATUS "${name} needs the Qt platform (ZARVIK_GUI); not built")
    set(zarvik_bench_has_qt FALSE PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET zarvik_window_driver)
    add_subdirectory(${CMAKE_SOURCE_DIR}/platform/qt/bench ${CMAKE_BINARY_DIR}/platform/qt/bench)
  endif()
  set(zarvik_bench_has_qt TRUE PARENT_SCOPE)
endfunction()
