# Sources of play
list(APPEND M3_SOURCES
  play/CandyShuffleParent.cpp
  play/GamePanelUI.cpp
  play/HintPanel.cpp
  play/PassLevel.cpp
  play/PassLevelShuffle.cpp
)
