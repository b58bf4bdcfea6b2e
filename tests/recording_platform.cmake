# The recording platform's own behaviour, where tests of the game rely on it.
zarvik_test(recording_platform_tests SOURCES recording_side_panel_test.cpp LIBS zarvik_platform_recording)
