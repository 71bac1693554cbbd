# Sources of platform/headless
list(APPEND M3_SOURCES
  platform/headless/HeadlessBackend.cpp
  platform/headless/HeadlessRenderer.cpp
)
