m3_test_program(level_tests LIBRARY m3lib SOURCES
  tests/level/CodeKeysTest.cpp
  tests/level/DataManagerTest.cpp
  tests/level/DecimalTest.cpp
  tests/level/GameDataTest.cpp
  tests/level/JsonTextTest.cpp
  tests/level/LanguageFontsTest.cpp
  tests/level/LanguageTest.cpp
  tests/level/LevelCatalogueTest.cpp
  tests/level/LevelEditorDocumentTest.cpp
  tests/level/LevelLoaderTest.cpp
  tests/level/LevelReaderTest.cpp
  tests/level/LevelWriterTest.cpp
  tests/level/TableReaderTest.cpp
  tests/level/UtilTest.cpp
)
target_compile_definitions(level_tests PRIVATE M3_SCENARIO_DIR="${CMAKE_SOURCE_DIR}/tests/scenarios"
                                               M3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_test(NAME validate.game_data
         COMMAND $<TARGET_FILE:m3> validate --data ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(validate.game_data PROPERTIES PASS_REGULAR_EXPRESSION ": 0 errors")

set(M3_VALIDATE_FIXTURES ${CMAKE_SOURCE_DIR}/tests/level/fixtures)
add_test(NAME validate.broken_table
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-table
         "-DEXPECT=Data/GameObj: line 5: row key \"A\" appears twice \\(first on line 3\\);Data/GameSub: line 4: row \"N\" has 6 fields, the header only 5;Data/Ice: table file is missing;Data/level: 1 level file was not checked because Data/GameSub could not be read"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
add_test(NAME validate.broken_level
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-level
         "-DEXPECT=Data/level/lv1_1.txt: board.obj\\[0\\]\\[0\\] \"Q#@#0#@#\": key \"Q\" has no row in GameObj;Data/level/lv1_1.txt: board.obj\\[0\\]\\[1\\] \"A#@#0#\": a cell code of the obj layer has 4 fields;\"Objective.target\" key \"Q\" has no row;Data/level/lv2_1.txt: \"Objective.imove\" must be a number, not a string;Data/level/lv3_1.txt: \"gemSpawnChance\" lists no plain colour"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
# Fixtures laid over the game's data, each file breaking one thing the game cannot play right.
add_test(NAME validate.strict_levels
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/strict-levels
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-strict-levels
         "-DEXPECT=Data/level/lv11_1.txt: key \"imove\" is given twice in \"Objective\"\n;Data/level/lv12_1.txt: \"board.top\\[0\\]\" has 6 cells, the board 5\n;Data/level/lv12_1.txt: \"board.obj\" has 6 rows, the board 5\n;Data/level/lv13_1.txt: \"board.visibleSize\" must be from 1 x 1 to 16 x 16, not 17 x 17\n;Data/level/lv14_1.txt: \"Objective.levelTpye\" is 5\;;Data/level/lv15_1.txt: \"Objective.targetPeople.1\" names \"lion\", which is no animal;Data/level/lv16_1.txt: target \"A\" counts 0\;;Data/level/lv16_1.txt: target \"B\" counts -2\;;Data/level/lv17_1.txt: seed 1: level 17 cannot be built: ice-cream item \"ICE4\" at row 2, column 4 reaches outside the board\n;Data/level/lv18_1.txt: seed 1: level 18 cannot be played: no starting board with a possible move;Data/level/lv19_1.txt: board.obj\\[0\\]\\[0\\] \"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...\" \\(307 bytes\\): key \"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...\" \\(300 bytes\\) has no row in GameObj\n;Data/level/lv22_1.txt: \"Objective.target\" lists no target, so the level can never be won;Data/level/lv21_1.txt: \"Objective.target\" key \"NOSUCH\" has no row in GameObj, GameBarrier, Ice or GameTop;Data/level/lv20_1.txt: seed 1: ice cream \"ICE4\" at row 1, column 0 has no barrier over it, so it can never be collected\n;Data/level/lv23_1.txt: seed 1: the belt chain starting at row 0, column 1 ends at row 0, column 4 without reaching a cell marked \"2\"\n;Data/level/lv24_1.txt: seed 1: the track starting at row 0, column 1 closes into a ring at row 1, column 1\n;: 16 errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
# Wolf and panda values the game cannot play as meant; level 15 is a sound wolf level.
add_test(NAME validate.level_kinds
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/level-kinds
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-level-kinds
         "-DEXPECT=Data/level/lv11_1.txt: \"Objective.wolfHp\" is 0\;;Data/level/lv12_1.txt: \"Objective.wolfHp\" is 10, more than the 9 pieces of \"Objective.wolftarget\";Data/level/lv13_1.txt: \"Objective.wolfbout\" is 1\;;Data/level/lv14_1.txt: \"iPandaScore\" is 0\;;: 4 errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
# Lessons whose marks do not fit the board of their level.
add_test(NAME validate.strict_guides
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/strict-guides
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-strict-guides
         "-DEXPECT=Data/guide/lv1.json: guideList.Setp1: \"guideCandy\" has 6 rows, the board 7 \\(Data/level/lv1_1\\)\n;Data/guide/lv1.json: guideList.Setp2: \"guideCandy\\[0\\]\" has 8 marks, the board 7 \\(Data/level/lv1_1\\)\n;: 2 errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
add_test(NAME validate.strict_tables
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/strict-tables
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-strict-tables
         "-DEXPECT=Data/GamePush: line 4: text is not UTF-8 \\(byte 71\\)\n;Data/GameSub: no column \"isnull\", which the game reads\n;Data/GameObj: row \"DG\" column \"type\": \"one\" is not a decimal integer\n;Data/GameObj: row \"LA\" column \"nextlevel\": names \"NOPE\", which has no row in GameObj\n;Data/GameObj: no row \"G\" \\(the colour bomb;: 5 errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
add_test(NAME validate.data_needs_a_value COMMAND $<TARGET_FILE:m3> validate --data)
set_tests_properties(validate.data_needs_a_value PROPERTIES
                     PASS_REGULAR_EXPRESSION "^m3 validate: --data needs a value")
add_test(NAME validate.broken_sounds
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-sounds
         "-DEXPECT=Data/Audio: row \"loud\": volume \"150\" is not a whole number from 0 to 100;Data/Audio: row \"soft\": volume \"quiet\" is not a whole number from 0 to 100;Data/GameTop: row \"X1\": sound \"obstacle_woodbox\" has no row in Audio"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
add_test(NAME validate.broken_texts
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/broken-texts
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-broken-texts
         "-DEXPECT=Data/Language: row \"Common_Start\": has no German text\n;Data/GameGuide: row \"1\" column \"Explain\": text key \"Guide_Tip1\" has no row in Language\n;Data/level/lv1_1.txt: \"Objective.levelTpye\": text key \"Level_Type_1\" has no row in Language\n;Data/guide/lv1.txt: guideList.Setp1.sText: text key \"Guide_Step1\" has no row in Language\n;Data/Config: the JSON is not an object\n;: [0-9]+ errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
# Charging wheels whose four parts are not all there.
add_test(NAME validate.wheel_parts
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/wheel-parts
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-wheel-parts
         "-DEXPECT=Data/level/lv90_1.txt: seed 1: \"QP\" at row 3, column 1 lacks its part 3\n;Data/level/lv91_1.txt: seed 1: part 2 of \"QP\" at row 2, column 2 has no part 0;: 2 errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
# One extra field in GameObj: the cause is said once, not again for every piece named elsewhere.
add_test(NAME validate.extra_field
         COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DDATA=${M3_VALIDATE_FIXTURES}/extra-field
         -DBASE=${CMAKE_SOURCE_DIR}/data -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validate-extra-field
         "-DEXPECT=Data/GameObj: line 3: row \"A\" has 19 fields, the header only 18\n;Data/level: [0-9]+ level files were not checked;: 2 errors"
         -P ${CMAKE_SOURCE_DIR}/tests/level/scripts/ExpectValidateFailure.cmake)
