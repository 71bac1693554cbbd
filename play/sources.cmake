# Sources of play
list(APPEND M3_SOURCES
  play/GamePanelUI.cpp
  play/PassLevel.cpp
)
