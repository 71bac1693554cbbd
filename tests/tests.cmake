include(GoogleTest)
# Test programs by source folder; each folder lists its programs in tests/<folder>/<folder>.cmake.
# m3_test_program(name LIBRARY m3runtime|m3lib SOURCES ...)
function(m3_test_program name)
  cmake_parse_arguments(T "" "LIBRARY" "SOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBRARY} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
endfunction()
file(GLOB M3_TEST_LISTS ${CMAKE_SOURCE_DIR}/tests/*/*.cmake)
foreach(f ${M3_TEST_LISTS})
  include(${f})
endforeach()

add_test(NAME include_order
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P
                 ${CMAKE_SOURCE_DIR}/scripts/CheckIncludes.cmake)
