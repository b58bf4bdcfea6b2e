# Tests of the Qt window, dialogs, help viewer, resources and sounds on Qt's offscreen platform.
if(TARGET zarvik_platform_qt)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  zarvik_test(qt_window_tests
    SOURCES qt_window_test.cpp qt_window_dialog_test.cpp qt_window_media_test.cpp qt_window_keys_test.cpp
    LIBS zarvik_platform_qt Qt6::Test)
  target_compile_definitions(qt_window_tests PRIVATE ZARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
