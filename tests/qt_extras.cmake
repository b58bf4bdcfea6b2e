# The desktop extras of the real platform, on Qt's offscreen platform.
if(TARGET zarvik_platform_qt)
  # Charts: the tests look into the plot the plot module made.
  find_package(Qt6 REQUIRED COMPONENTS Test Charts)
  zarvik_test(qt_extras_tests
    SOURCES qt_extras_test.cpp qt_side_panel_test.cpp qt_tool_window_test.cpp qt_pdf_test.cpp
            qt_placement_test.cpp
    LIBS zarvik_platform_qt Qt6::Test Qt6::Charts)
endif()
