# The level generator: its shapes, schedule and curve, the boards it composes and the
# generation loop's quality checks.
m3_test_program(levelgen_tests LIBRARY levelgen SOURCES
  tests/tools/LevelGeneratorTest.cpp
)
