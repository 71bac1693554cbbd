list(APPEND M3_APP_SOURCES app/ValidateCommand.cpp app/BoardBuildCheck.cpp)
