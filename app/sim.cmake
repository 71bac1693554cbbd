list(APPEND M3_APP_SOURCES app/SimCommand.cpp app/SimBoard.cpp)
