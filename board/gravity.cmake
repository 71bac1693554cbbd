# Sources of board: falling, refill, doors, slides and piece motion
list(APPEND M3_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CandyObjAnim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandyObjDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandySpawnerDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropController.cpp
)
