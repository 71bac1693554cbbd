m3_test_program(runtime_tests LIBRARY m3runtime SOURCES
  tests/runtime/ButtonTest.cpp
  tests/runtime/ClockAndRandomTest.cpp
  tests/runtime/EngineTest.cpp
  tests/runtime/GameObjectTest.cpp
  tests/runtime/InputTest.cpp
  tests/runtime/RoutineTest.cpp
  tests/runtime/ScrollViewTest.cpp
  tests/runtime/StaticInstanceTest.cpp
  tests/runtime/TextWrapTest.cpp
  tests/runtime/TweenTest.cpp
)
m3_test_program(services_tests LIBRARY m3runtime SOURCES
  tests/runtime/AdsTest.cpp
  tests/runtime/AnimatorTest.cpp
  tests/runtime/AudioTest.cpp
  tests/runtime/KeyValueStoreKillTest.cpp
  tests/runtime/KeyValueStoreTest.cpp
  tests/runtime/ResourcesTest.cpp
)
