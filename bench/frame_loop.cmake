m3_bench(frame_loop LIBRARY m3runtime SOURCES bench/frame_loop.cpp bench/AllocationCounter.cpp)
