# Sources of the m3 command
list(APPEND M3_APP_SOURCES
  app/BalanceBot.cpp
  app/BalanceCommand.cpp
  app/BalanceReport.cpp
  app/BoardBuildCheck.cpp
  app/EditCommand.cpp
  app/GameFlow.cpp
  app/GameInvariants.cpp
  app/LevelEditor.cpp
  app/LevelEditorBalance.cpp
  app/LevelEditorPalette.cpp
  app/LevelList.cpp
  app/LoadChecks.cpp
  app/OpenLevel.cpp
  app/OptionParser.cpp
  app/PanelDemo.cpp
  app/PlayCommand.cpp
  app/PrepareProfile.cpp
  app/RenderCommand.cpp
  app/SimBoard.cpp
  app/SimCommand.cpp
  app/SimEditor.cpp
  app/TempProfile.cpp
  app/ValidateCommand.cpp
  app/WinDemo.cpp
  app/main.cpp
)
