# Benchmark programs: built with the project, never run by ctest.
# m3_bench(name LIBRARY m3runtime|m3lib SOURCES ...)
function(m3_bench name)
  cmake_parse_arguments(B "" "LIBRARY" "SOURCES" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBRARY} benchmark::benchmark benchmark::benchmark_main)
endfunction()

m3_bench(frame_loop LIBRARY m3runtime SOURCES bench/frame_loop.cpp bench/AllocationCounter.cpp)
m3_bench(play_moves LIBRARY m3lib SOURCES bench/PlayMoves.cpp bench/AllocationCounter.cpp)
