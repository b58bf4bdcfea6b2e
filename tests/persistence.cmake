# Tests of the statistics file, the preferences file and the profile file beneath them.
zarvik_test(persistence_tests
  SOURCES persistence_profile_test.cpp persistence_statistics_test.cpp persistence_preferences_test.cpp
  LIBS zarvik_persistence)
