# Pixel tests of the Qt drawing surfaces (the table's, the views', their fonts) and the panel texts
# in the table's fonts, on Qt's offscreen platform.
if(TARGET zarvik_platform_qt)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  zarvik_test(qt_graphics_tests SOURCES qt_graphics_test.cpp qt_view_surface_test.cpp qt_fixed_pitch_face_test.cpp LIBS zarvik_platform_qt Qt6::Gui)
  # The quick font fit checked against the full search it stands in for.
  zarvik_test(qt_font_fit_tests SOURCES qt_font_fit_test.cpp LIBS zarvik_platform_qt Qt6::Gui)
  # The panels' texts measured in the real fonts, drawn through the recording platform.
  zarvik_test(qt_panel_text_tests SOURCES qt_panel_text_test.cpp
    LIBS zarvik_presentation zarvik_platform_recording zarvik_platform_qt Qt6::Gui)
  # The game state has a field named slots, which Qt's keyword macros would take.
  target_compile_definitions(qt_panel_text_tests PRIVATE QT_NO_KEYWORDS)
endif()
