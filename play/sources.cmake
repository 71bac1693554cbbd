# Sources of play
list(APPEND M3_SOURCES
  play/AwardBox.cpp
  play/Bubble.cpp
  play/CandyShuffleParent.cpp
  play/GamePanelUI.cpp
  play/GameUI.cpp
  play/HintPanel.cpp
  play/LevelPanels.cpp
  play/LoseBuyStepPanel.cpp
  play/LosePanel.cpp
  play/pandaSkill.cpp
  play/PassLevel.cpp
  play/PassLevelAnimals.cpp
  play/PassLevelEnd.cpp
  play/PassLevelShuffle.cpp
  play/PassLevelWin.cpp
  play/PausePanel.cpp
  play/PlayPanel.cpp
  play/ReadyGoPanel.cpp
  play/SkillPlayBtn.cpp
  play/Sprite_cow.cpp
  play/SpriteGirl.cpp
  play/TipWinPanel.cpp
  play/UnlookPanel.cpp
  play/WinScreen.cpp
  play/WolfUI.cpp
)
