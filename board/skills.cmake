# Sources of board: special candies, their combinations and the board's effects
list(APPEND M3_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CandyObjSkill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CandySpawnerSkill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectSpawnerPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillController.cpp
)
