m3_test_program(profile_tests LIBRARY m3lib SOURCES
  tests/profile/SoundControllerTest.cpp
)
