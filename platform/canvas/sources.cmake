# Sources of platform/canvas: drawing a frame's items onto an SDL renderer's canvas, shared by the
# window (platform/sdl) and the headless backend
list(APPEND M3_SOURCES
  platform/canvas/CanvasDrawer.cpp
  platform/canvas/FontLibrary.cpp
  platform/canvas/TextWrap.cpp
)
