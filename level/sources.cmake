# Sources of level
list(APPEND M3_SOURCES
  level/DataManager.cpp
  level/DataManagerProfile.cpp
  level/DataValidator.cpp
  level/LanguageType.cpp
  level/TextAdjustment.cpp
  level/LevelManager.cpp
  level/LevelReader.cpp
  level/TableReader.cpp
  level/Util.cpp
)
