# Sources of platform/runtime: key-value store, resources, audio, animator, sound player
list(APPEND M3_SOURCES
  platform/runtime/Animator.cpp
  platform/runtime/Audio.cpp
  platform/runtime/KeyValueStore.cpp
  platform/runtime/Resources.cpp
  platform/runtime/SoundController.cpp
)
