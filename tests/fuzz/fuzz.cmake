# Fuzz targets: one per reader of outside input, each a source defining LLVMFuzzerTestOneInput.
# Every build replays the regression corpus (tests/fuzz/regress/<target>) and the seeds through
# each target as an ordinary test; with M3_FUZZ the targets are also built as libFuzzer programs
# (fuzz_<target>), which `make fuzz` runs. The options are in Sanitizers.cmake, included first by
# the top CMakeLists.txt.

set(M3_FUZZ_CORPUS ${CMAKE_BINARY_DIR}/fuzz/seeds)
set(M3_SIM_APP_SOURCES ${M3_APP_SOURCES})
list(REMOVE_ITEM M3_SIM_APP_SOURCES app/main.cpp)
set(M3_FUZZ_SOURCES_table tests/fuzz/TableReaderFuzz.cpp)
set(M3_FUZZ_SOURCES_level tests/fuzz/LevelReaderFuzz.cpp)
set(M3_FUZZ_SOURCES_sim tests/fuzz/SimScriptFuzz.cpp ${M3_SIM_APP_SOURCES})
set(M3_FUZZ_SOURCES_kv tests/fuzz/KeyValueStoreFuzz.cpp)
set(M3_FUZZ_SOURCES_picture tests/fuzz/LevelPictureFuzz.cpp)
set(M3_FUZZ_SOURCES_resource tests/fuzz/ResourceFuzz.cpp)
set(M3_FUZZ_SOURCES_guide tests/fuzz/GuideScriptFuzz.cpp)
set(M3_FUZZ_SOURCES_replay tests/fuzz/ReplayFuzz.cpp app/Replay.cpp)

# Seeds, made from the game's data at build time: the tables, the level files, the tutorial
# scripts, the scenario scripts, and a profile written from a table's rows.
file(GLOB M3_SEED_TABLES ${CMAKE_SOURCE_DIR}/data/Data/*.csv)
file(GLOB M3_SEED_LEVELS ${CMAKE_SOURCE_DIR}/data/Data/level/*)
file(GLOB M3_SEED_GUIDES ${CMAKE_SOURCE_DIR}/data/Data/guide/*)
file(GLOB M3_SEED_SCRIPTS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.sim)
file(GLOB M3_SEED_PICTURES ${CMAKE_SOURCE_DIR}/tests/scenarios/*.board)
set(M3_SEED_RESOURCES ${CMAKE_SOURCE_DIR}/data/Data/Config.json ${CMAKE_SOURCE_DIR}/data/UIPanelType.json)
file(GLOB M3_SEED_REPLAYS ${CMAKE_SOURCE_DIR}/tests/fuzz/regress/replay/*)
add_executable(fuzz_kv_seeds tests/fuzz/KeyValueStoreSeeds.cpp)
target_link_libraries(fuzz_kv_seeds PRIVATE m3lib)
set(M3_SIGN_TABLE ${CMAKE_SOURCE_DIR}/data/Data/Sign.csv)
add_custom_command(
  OUTPUT ${M3_FUZZ_CORPUS}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${M3_FUZZ_CORPUS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${M3_FUZZ_CORPUS}/table ${M3_FUZZ_CORPUS}/level
          ${M3_FUZZ_CORPUS}/sim ${M3_FUZZ_CORPUS}/picture ${M3_FUZZ_CORPUS}/resource
          ${M3_FUZZ_CORPUS}/guide
          ${M3_FUZZ_CORPUS}/replay
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_TABLES} ${M3_FUZZ_CORPUS}/table
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_LEVELS} ${M3_FUZZ_CORPUS}/level
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_GUIDES} ${M3_FUZZ_CORPUS}/guide
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_SCRIPTS} ${M3_FUZZ_CORPUS}/sim
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_PICTURES} ${M3_FUZZ_CORPUS}/picture
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_RESOURCES} ${M3_FUZZ_CORPUS}/resource
  COMMAND ${CMAKE_COMMAND} -E copy ${M3_SEED_REPLAYS} ${M3_FUZZ_CORPUS}/replay
  COMMAND fuzz_kv_seeds ${M3_SIGN_TABLE} ${M3_FUZZ_CORPUS}/kv
  COMMAND ${CMAKE_COMMAND} -E touch ${M3_FUZZ_CORPUS}/stamp
  DEPENDS ${M3_SEED_TABLES} ${M3_SEED_LEVELS} ${M3_SEED_GUIDES} ${M3_SEED_SCRIPTS}
          ${M3_SEED_PICTURES} ${M3_SEED_RESOURCES} ${M3_SEED_REPLAYS} fuzz_kv_seeds
  COMMENT "Making the fuzz seeds")
add_custom_target(fuzz_seeds ALL DEPENDS ${M3_FUZZ_CORPUS}/stamp)

if(M3_FUZZ)
  add_custom_target(fuzz DEPENDS fuzz_seeds)
endif()

foreach(target table level sim kv picture resource guide replay)
  add_executable(fuzz_replay_${target} tests/fuzz/FuzzReplay.cpp ${M3_FUZZ_SOURCES_${target}})
  target_link_libraries(fuzz_replay_${target} PRIVATE m3lib)
  add_dependencies(fuzz_replay_${target} fuzz_seeds)
  add_test(NAME fuzz_replay.${target}
           COMMAND fuzz_replay_${target} ${CMAKE_SOURCE_DIR}/tests/fuzz/regress/${target}
                   ${M3_FUZZ_CORPUS}/${target})
  if(M3_FUZZ)
    add_executable(fuzz_${target} ${M3_FUZZ_SOURCES_${target}})
    target_link_libraries(fuzz_${target} PRIVATE m3lib)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz fuzz_${target})
  endif()
endforeach()
