# Each scenario is NAME.sim (the script), NAME.json (the level, written by make_level from
# NAME.board) and NAME.out (the expected standard output); RunScenario.cmake runs and compares.
file(GLOB M3_SCENARIO_SCRIPTS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.sim)
foreach(script ${M3_SCENARIO_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME scenario.${name}
           COMMAND ${CMAKE_COMMAND} -DM3=$<TARGET_FILE:m3> -DSCRIPT=${script}
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/scenarios/scripts/RunScenario.cmake)
endforeach()
