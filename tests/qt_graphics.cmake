# Pixel tests of the Qt drawing surface, on Qt's offscreen platform.
if(TARGET zarvik_platform_qt)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  zarvik_test(qt_graphics_tests SOURCES qt_graphics_test.cpp LIBS zarvik_platform_qt Qt6::Gui)
endif()
