# Sources of profile
list(APPEND M3_SOURCES
)
