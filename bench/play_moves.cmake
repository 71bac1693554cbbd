m3_bench(play_moves LIBRARY m3lib SOURCES bench/PlayMoves.cpp bench/AllocationCounter.cpp)
