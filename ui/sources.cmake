# Sources of ui: the panel stack and the dialog registry, their panels, the shared panel frame, the
# start-up and the scene flow with its loading scene, the title screen and the level map
list(APPEND M3_SOURCES
  ui/BasePanel.cpp
  ui/BaseUI.cpp
  ui/BaseUIAnimation.cpp
  ui/CanvasGroup.cpp
  ui/DelayDisablePopup.cpp
  ui/DeviceBackKey.cpp
  ui/EnumUIType.cpp
  ui/GameControllerStart.cpp
  ui/GameQuitPanel.cpp
  ui/GameSceneUI.cpp
  ui/LevelScene.cpp
  ui/LevelSceneUI.cpp
  ui/LoadingScene.cpp
  ui/LoadingSceneUI.cpp
  ui/MainScene.cpp
  ui/MapBtn.cpp
  ui/MapCell.cpp
  ui/MapController.cpp
  ui/MessagePanel.cpp
  ui/MessageUI.cpp
  ui/PanelFrame.cpp
  ui/SceneManager.cpp
  ui/ScrollLoopController.cpp
  ui/SelectLanguagePanel.cpp
  ui/UI.cpp
  ui/UIManager.cpp
  ui/UIPanelType.cpp
  ui/UITemplates.cpp
)
