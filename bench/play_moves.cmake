m3_bench(play_moves LIBRARY m3lib SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayMoves.cpp)
# The program counts allocations with its own operator new over malloc; GCC takes the pairing
# of that new with free inside the replaced delete for a mismatch.
target_compile_options(play_moves PRIVATE -Wno-mismatched-new-delete)
