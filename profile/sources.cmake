# Sources of profile
list(APPEND M3_SOURCES
  profile/SceneManager.cpp
  profile/SoundController.cpp
)
