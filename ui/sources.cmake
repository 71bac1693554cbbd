# Sources of ui: the panel stack and the dialog registry, their panels, the shared panel frame
list(APPEND M3_SOURCES
  ui/BasePanel.cpp
  ui/BaseUI.cpp
  ui/BaseUIAnimation.cpp
  ui/CanvasGroup.cpp
  ui/DelayDisablePopup.cpp
  ui/DeviceBackKey.cpp
  ui/EnumUIType.cpp
  ui/GameQuitPanel.cpp
  ui/MessagePanel.cpp
  ui/MessageUI.cpp
  ui/PanelFrame.cpp
  ui/UI.cpp
  ui/UIManager.cpp
  ui/UIPanelType.cpp
  ui/UITemplates.cpp
)
