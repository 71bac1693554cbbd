# Sources of board: swap and match, and the removal of a piece
list(APPEND M3_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlockerHits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandyObjCharge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandyObjRemoval.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandySpawnerSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLogicInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoveControlleMatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ulti.cpp
)
