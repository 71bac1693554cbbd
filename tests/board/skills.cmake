m3_test_program(specials_tests LIBRARY m3lib SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/specials_tests.cpp
)
