#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/BaseUI.h"

// The game scene's own dialog: when the scene starts it opens the in-level overlay
// (GamePanelUI) and lets other dialogs open again.
class GameSceneUI final : public BaseUI {
  public:
    EnumUIType GetUIType() override { return EnumUIType::GameSceneUI; }
    void SetUI(const UIParamList& params) override;

    static GameObject* BuildTemplate(GameObject* parent);
};
