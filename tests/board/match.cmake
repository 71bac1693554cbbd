m3_test_program(match_tests LIBRARY m3lib SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_tests.cpp
)
