# The desktop extras of the real platform, on Qt's offscreen platform.
if(TARGET zarvik_platform_qt)
  # Charts: the tests look into the plot the plot module made.
  find_package(Qt6 REQUIRED COMPONENTS Test Charts)
  zarvik_test(qt_extras_tests
    SOURCES qt_extras_test.cpp qt_side_panel_test.cpp qt_tool_window_test.cpp qt_pdf_test.cpp
            qt_placement_test.cpp qt_number_field_test.cpp qt_plot_window_test.cpp
    LIBS zarvik_platform_qt Qt6::Test Qt6::Charts)
endif()
# The strategy chart's printed card, through the real PDF writer.
if(TARGET zarvik_platform_qt AND TARGET zarvik_trainer)
  zarvik_test(qt_chart_card_tests SOURCES qt_chart_card_test.cpp LIBS zarvik_trainer zarvik_platform_qt)
  # The game state has a field named slots, which Qt's keyword macros would take.
  target_compile_definitions(qt_chart_card_tests PRIVATE QT_NO_KEYWORDS)
endif()
