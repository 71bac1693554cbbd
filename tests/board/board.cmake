m3_test_program(board_tests LIBRARY m3lib SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stalemate_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/candyobj_tests.cpp
)
