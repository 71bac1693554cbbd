m3_test_program(runtime_tests LIBRARY m3runtime SOURCES
  tests/runtime/ClockAndRandomTest.cpp
  tests/runtime/EngineTest.cpp
  tests/runtime/GameObjectTest.cpp
  tests/runtime/InputTest.cpp
  tests/runtime/RoutineTest.cpp
  tests/runtime/TweenTest.cpp
)
# The whole program as one test as well, so that `ctest -R runtime` selects the runtime's cases.
add_test(NAME runtime_tests COMMAND runtime_tests)
set_tests_properties(runtime_tests PROPERTIES ENVIRONMENT "M3_TEST=1")
