# The rearrangement of a board without a move, automatic and by the shuffle booster.
m3_test_program(shuffle_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/play/ShuffleTest.cpp
)
