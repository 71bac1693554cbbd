m3_test_program(gravity_tests LIBRARY m3lib SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gravity_tests.cpp
)
