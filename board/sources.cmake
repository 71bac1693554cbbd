# Sources of board
list(APPEND M3_SOURCES
)
