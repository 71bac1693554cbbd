# Sources of profile
list(APPEND M3_SOURCES
  profile/InitGame.cpp
  profile/LanguageFonts.cpp
  profile/SoundController.cpp
  profile/UserManager.cpp
)
