#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "ui/BaseUI.h"

// A short notice of the dialog registry (EnumUIType::MessageUI), over whatever is on screen: a
// title, a line or two and an OK button. Opened with the parameters title, message and,
// optionally, the OK button's text (all std::string).
class MessageUI final : public BaseUI {
  public:
    static constexpr float kBoardHeight = 330;

    EnumUIType GetUIType() override { return EnumUIType::MessageUI; }
    void SetUIparam(const UIParamList& params) override;
    void OnStart() override;

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void SetText(const char* path, const UIParamList& params, size_t index);
};
