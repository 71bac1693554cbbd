# The board: build and first fill, gravity, swaps and matches, specials, and the frame.
m3_test_program(board_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/BoardGridTest.cpp
  tests/board/BoardRestTest.cpp
  tests/board/BoardTablesTest.cpp
  tests/board/BuildTest.cpp
  tests/board/CandyObjTest.cpp
  tests/board/FillTest.cpp
  tests/board/GameStaticsTest.cpp
  tests/board/StalemateTest.cpp
)
m3_test_program(gravity_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/GravityTest.cpp
)
m3_test_program(match_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/MatchTest.cpp
)
m3_test_program(skills_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/SkillsTest.cpp
)
m3_test_program(frame_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/FrameTest.cpp
)
m3_test_program(blocker_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/BlockersTest.cpp
)
m3_test_program(charge_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/ChargeTest.cpp
)
m3_test_program(transfer_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/TransferTest.cpp
)
m3_test_program(jelly_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/JellyTest.cpp
)
m3_test_program(booster_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/BoostersTest.cpp
)
m3_test_program(guide_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/board/GuideTest.cpp
)
