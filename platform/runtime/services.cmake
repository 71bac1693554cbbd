# Sources of platform/runtime: key-value store, resources, audio, animator
list(APPEND M3_SOURCES
)
