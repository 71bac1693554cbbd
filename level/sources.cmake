# Sources of level
list(APPEND M3_SOURCES
)
