m3_test_program(profile_tests LIBRARY m3lib SOURCES
  tests/profile/InitGameTest.cpp
  tests/profile/LivesTest.cpp
  tests/profile/ProfileFileTest.cpp
  tests/profile/SettingsTest.cpp
  tests/profile/UserManagerTest.cpp
  tests/profile/SoundControllerTest.cpp
)
