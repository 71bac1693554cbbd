m3_test_program(frame_tests LIBRARY m3lib SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_tests.cpp
)
