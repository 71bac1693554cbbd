m3_bench(play_moves LIBRARY m3lib SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayMoves.cpp)
