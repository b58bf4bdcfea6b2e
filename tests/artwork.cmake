# The committed card sheet and icons have the shape the game reads.
zarvik_test(artwork_tests SOURCES artwork_test.cpp)
target_compile_definitions(artwork_tests PRIVATE ZARVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
