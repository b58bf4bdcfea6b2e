# The table's accessible objects on the real platform, read through Qt's accessibility interfaces.
if(TARGET zarvik_platform_qt)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  zarvik_test(qt_accessibility_tests
    SOURCES qt_accessibility_test.cpp
    LIBS zarvik_platform_qt Qt6::Test)
endif()
