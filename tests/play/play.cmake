# Level play: targets and their counters, the win, the out-of-moves check, score and stars,
# the end of a won level and its result screen, the panels around an attempt.
m3_test_program(play_tests LIBRARY m3lib SOURCES
  tests/board/BoardFixture.cpp
  tests/play/ScoreTest.cpp
  tests/play/LevelEndTest.cpp
  tests/play/LevelKindsTest.cpp
  tests/play/PassLevelTest.cpp
  tests/play/LevelPanelsTest.cpp
  tests/play/HudTest.cpp
  tests/play/SkillPlayBtnTest.cpp
)
