# The panels around an attempt.
m3_test_program(play_tests LIBRARY m3lib SOURCES
  tests/play/LevelPanelsTest.cpp
)
