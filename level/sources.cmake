# Sources of level
list(APPEND M3_SOURCES
  level/CellCode.cpp
  level/DataManager.cpp
  level/DataValidator.cpp
  level/Decimal.cpp
  level/LevelManager.cpp
  level/LevelPicture.cpp
  level/LevelReader.cpp
  level/LevelWriter.cpp
  level/TableReader.cpp
  level/TableRules.cpp
)
