# Sources of play
list(APPEND M3_SOURCES
)
