# Sources of profile
list(APPEND M3_SOURCES
  profile/InitGame.cpp
  profile/LanguageFonts.cpp
  profile/SceneManager.cpp
  profile/SoundController.cpp
  profile/UserManager.cpp
)
