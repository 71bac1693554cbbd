# Sources of platform/runtime
list(APPEND M3_SOURCES
)
