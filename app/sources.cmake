list(APPEND M3_APP_SOURCES
  app/main.cpp
  app/FirstScene.cpp
  app/LoadChecks.cpp
  app/OptionParser.cpp
  app/PlayCommand.cpp
  app/RenderCommand.cpp
  app/OpenLevel.cpp
  app/TempProfile.cpp
  app/PrepareProfile.cpp
  app/PanelDemo.cpp
)
