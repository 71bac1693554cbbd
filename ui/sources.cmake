# Sources of ui
list(APPEND M3_SOURCES
)
