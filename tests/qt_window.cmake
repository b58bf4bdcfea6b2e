# Tests of the Qt window, dialogs, help viewer, resources and sounds on Qt's offscreen
# platform, and the small demo program that the real-window check runs under Xvfb.
if(TARGET zarvik_platform_qt)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  zarvik_test(qt_window_tests
    SOURCES qt_window_test.cpp qt_window_dialog_test.cpp qt_window_media_test.cpp qt_window_keys_test.cpp
    LIBS zarvik_platform_qt Qt6::Test)
  target_compile_definitions(qt_window_tests PRIVATE ZARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

  add_executable(qt_window_demo ${CMAKE_SOURCE_DIR}/platform/qt/demo/demo_main.cpp)
  target_link_libraries(qt_window_demo PRIVATE zarvik_platform_qt)

  # The side panel and tool windows under openbox, on the small screens players have.
  foreach(screen 1024x768 1366x768)
    zarvik_real_window_test(e2e_desktop_extras_${screen}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_extras.sh $<TARGET_FILE:qt_window_demo>
              ${CMAKE_BINARY_DIR}/e2e-screenshots ${screen}x24)
  endforeach()
endif()
