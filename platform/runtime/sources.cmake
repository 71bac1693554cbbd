# Sources of platform/runtime: frame loop, routines, scene objects, scenes, tweens, input, camera,
# drawing list, log, random, wall clock, device language, key-value store, resources, audio, animator
list(APPEND M3_SOURCES
  platform/runtime/Ads.cpp
  platform/runtime/Analytics.cpp
  platform/runtime/Animator.cpp
  platform/runtime/Audio.cpp
  platform/runtime/Button.cpp
  platform/runtime/Camera.cpp
  platform/runtime/Device.cpp
  platform/runtime/Engine.cpp
  platform/runtime/FileText.cpp
  platform/runtime/GameObject.cpp
  platform/runtime/GameServices.cpp
  platform/runtime/Input.cpp
  platform/runtime/KeyValueStore.cpp
  platform/runtime/Log.cpp
  platform/runtime/Prefabs.cpp
  platform/runtime/Random.cpp
  platform/runtime/Renderer.cpp
  platform/runtime/Resources.cpp
  platform/runtime/Routine.cpp
  platform/runtime/Scenes.cpp
  platform/runtime/ScrollView.cpp
  platform/runtime/Store.cpp
  platform/runtime/Tween.cpp
  platform/runtime/WallClock.cpp
)
