# Sources of the m3 command
list(APPEND M3_APP_SOURCES
  app/FirstScene.cpp
  app/OpenLevel.cpp
  app/PlayCommand.cpp
  app/RenderCommand.cpp
  app/SimBoard.cpp
  app/SimCommand.cpp
  app/ValidateCommand.cpp
  app/main.cpp
)
