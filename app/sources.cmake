list(APPEND M3_APP_SOURCES
  app/main.cpp
  app/FirstScene.cpp
  app/PlayCommand.cpp
  app/RenderCommand.cpp
  app/OpenLevel.cpp
  app/ParseWholeNumber.cpp
)
