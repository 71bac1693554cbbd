m3_test_program(level_tests LIBRARY m3lib SOURCES
  tests/level/DataManagerTest.cpp
  tests/level/GameDataTest.cpp
  tests/level/LanguageFontsTest.cpp
  tests/level/LanguageTest.cpp
  tests/level/LevelLoaderTest.cpp
  tests/level/LevelReaderTest.cpp
  tests/level/TableReaderTest.cpp
  tests/level/UtilTest.cpp
)

add_test(NAME validate.game_data
         COMMAND $<TARGET_FILE:m3> validate --data ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(validate.game_data PROPERTIES PASS_REGULAR_EXPRESSION ": 0 errors")

set(M3_VALIDATE_FIXTURES ${CMAKE_SOURCE_DIR}/tests/level/fixtures)
add_test(NAME validate.broken_table
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-table
         "-DEXPECT=Data/GameObj: line 5: row key \"A\" appears twice \\(first on line 3\\);Data/GameSub: line 4: row \"N\" has 6 fields, the header only 5;Data/Ice: table file is missing"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
add_test(NAME validate.broken_level
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-level
         "-DEXPECT=Data/level/lv1_1.txt: board.obj\\[0\\]\\[0\\] \"Q#@#0#@#\": key \"Q\" has no row in GameObj;Data/level/lv1_1.txt: board.obj\\[0\\]\\[1\\] \"A#@#0#\": a cell code of the obj layer has 4 fields;\"Objective.target\" key \"Q\" has no row;Data/level/lv2_1.txt: \"Objective.imove\" must be a number, not a string;Data/level/lv3_1.txt: \"gemSpawnChance\" lists no plain colour"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
add_test(NAME validate.data_needs_a_value COMMAND $<TARGET_FILE:m3> validate --data)
set_tests_properties(validate.data_needs_a_value PROPERTIES
                     PASS_REGULAR_EXPRESSION "^m3 validate: --data needs a value")
add_test(NAME validate.broken_sounds
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-sounds
         "-DEXPECT=Data/Audio: row \"loud\": volume \"150\" is not a whole number from 0 to 100;Data/Audio: row \"soft\": volume \"quiet\" is not a whole number from 0 to 100;Data/GameTop: row \"X1\": sound \"obstacle_woodbox\" has no row in Audio"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
