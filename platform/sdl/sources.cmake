# Sources of platform/sdl
list(APPEND M3_SOURCES
)
