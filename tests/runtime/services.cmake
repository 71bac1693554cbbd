m3_test_program(services_tests LIBRARY m3runtime SOURCES
  tests/runtime/AnimatorTest.cpp
  tests/runtime/AudioTest.cpp
  tests/runtime/KeyValueStoreKillTest.cpp
  tests/runtime/KeyValueStoreTest.cpp
  tests/runtime/ResourcesTest.cpp
  tests/runtime/SoundControllerTest.cpp
)
