# Table drawing and the panels, against the recording platform.
zarvik_test(presentation_tests
  SOURCES presentation_card_row_test.cpp presentation_graphics_test.cpp presentation_panel_test.cpp
  LIBS zarvik_presentation zarvik_platform_recording)
