# Sources of board: the board model, its build and the first fill
list(APPEND M3_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BarrierObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BeltObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandyObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandySpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CellObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CornerObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GribSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IceCreamObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoveControlle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopObj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopSpawner.cpp
)
