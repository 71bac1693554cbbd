# Level play: targets and their counters, the win and the out-of-moves check.
m3_test_program(play_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/play/PassLevelTest.cpp
)
