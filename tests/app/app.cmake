# The backends' drawing and pointer mapping, the title scene, and the m3 command line.
m3_test_program(app_tests LIBRARY m3runtime SOURCES
  tests/app/LetterboxTest.cpp
  tests/app/SdlAudioDeviceTest.cpp
  tests/app/CanvasDrawerTest.cpp
  tests/app/FontLibraryTest.cpp
  tests/app/CommandLineTest.cpp
  tests/app/OptionParserTest.cpp
  app/OptionParser.cpp
  tests/app/PixelProbe.cpp
)
target_compile_definitions(app_tests PRIVATE M3_BINARY="$<TARGET_FILE:m3>"
                           M3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(app_tests m3)
# The bot and m3 balance: the level lists, the bot's games, the report and the command.
m3_test_program(balance_tests LIBRARY m3lib SOURCES
  tests/app/BalanceTest.cpp
  app/BalanceBot.cpp
  app/BalanceReport.cpp
  app/GameInvariants.cpp
  app/LevelList.cpp
  app/OpenLevel.cpp
  app/PrepareProfile.cpp
  app/SimBoard.cpp
)
target_compile_definitions(balance_tests PRIVATE M3_BINARY="$<TARGET_FILE:m3>"
                           M3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(balance_tests m3)
# The designer's and tester's tools: the level editor and its m3 sim commands, replays.
set(M3_EDITOR_TEST_APP_SOURCES ${M3_APP_SOURCES})
list(REMOVE_ITEM M3_EDITOR_TEST_APP_SOURCES app/main.cpp)
m3_test_program(editor_tests LIBRARY m3lib SOURCES
  tests/app/LevelEditorTest.cpp
  tests/app/ReplayTest.cpp
  ${M3_EDITOR_TEST_APP_SOURCES}
)
target_compile_definitions(editor_tests PRIVATE M3_BINARY="$<TARGET_FILE:m3>"
                           M3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(editor_tests m3)
