# Sources of platform/headless
list(APPEND M3_SOURCES
)
