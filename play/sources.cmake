# Sources of play
list(APPEND M3_SOURCES
  play/GamePanelUI.cpp
  play/LevelPanels.cpp
  play/LoseBuyStepPanel.cpp
  play/LosePanel.cpp
  play/PassLevel.cpp
  play/ReadyGoPanel.cpp
  play/TipWinPanel.cpp
)
