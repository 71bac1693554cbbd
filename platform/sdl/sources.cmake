# Sources of platform/sdl
list(APPEND M3_SOURCES
  platform/sdl/DesktopBackend.cpp
  platform/sdl/Letterbox.cpp
  platform/sdl/SdlAudioDevice.cpp
)
