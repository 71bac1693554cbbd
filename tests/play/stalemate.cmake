# The rearrangement of a board without a move, the idle timer and the tutorial's hint panel.
m3_test_program(stalemate_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/play/HintPanelTest.cpp
  tests/play/ShuffleTest.cpp
)
