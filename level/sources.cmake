# Sources of level
list(APPEND M3_SOURCES
  level/DataManager.cpp
  level/LevelManager.cpp
  level/LevelReader.cpp
  level/TableReader.cpp
)
