# Sources of level
list(APPEND M3_SOURCES
  level/CalcScore.cpp
  level/CellCode.cpp
  level/DataManager.cpp
  level/DataManagerProfile.cpp
  level/DataValidator.cpp
  level/JsonText.cpp
  level/Guide.cpp
  level/GuideScript.cpp
  level/GuideUI.cpp
  level/LanguageType.cpp
  level/LevelCatalogue.cpp
  level/TextAdjustment.cpp
  level/Decimal.cpp
  level/LevelEditorDocument.cpp
  level/LevelManager.cpp
  level/LevelPicture.cpp
  level/LevelReader.cpp
  level/LevelWriter.cpp
  level/RewardTables.cpp
  level/TableReader.cpp
  level/Util.cpp
  level/TableRules.cpp
)
