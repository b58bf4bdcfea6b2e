# The shared waits of the test scripts, on their own, without a display.
add_test(NAME script_waits COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/waits_test.sh)
set_tests_properties(script_waits PROPERTIES TIMEOUT 300)
