# Level play as far as the board's rules need it
list(APPEND M3_SOURCES
  play/PassLevel.cpp
  play/GamePanelUI.cpp
  play/SoundControllerCombo.cpp
)
