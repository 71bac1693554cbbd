# Sources of play
list(APPEND M3_SOURCES
  play/Bubble.cpp
  play/GamePanelUI.cpp
  play/PassLevel.cpp
  play/PassLevelEnd.cpp
  play/PassLevelWin.cpp
  play/WinScreen.cpp
)
