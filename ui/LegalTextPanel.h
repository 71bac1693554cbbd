#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// A plain text panel of the settings: a title, the text and an OK button, by text keys.
class LegalTextPanel : public BasePanel {
  public:
    static constexpr float kBoardHeight = 640;

    void Awake() override;

    static GameObject* BuildTemplate(GameObject* parent, const std::string& name);

  protected:
    virtual const char* TitleKey() const = 0;
    virtual const char* TextKey() const = 0;
    virtual const char* OkKey() const = 0;
};

// The privacy policy (UIPanelType::PrivacyPolicy).
class PrivacyPolicyPanel final : public LegalTextPanel {
  public:
    static GameObject* BuildTemplate(GameObject* parent);

  protected:
    const char* TitleKey() const override { return "PrivacyPolicy_title"; }
    const char* TextKey() const override { return "PrivacyPolicy_Text"; }
    const char* OkKey() const override { return "PrivacyPolicy_ok"; }
};

// The terms of service (UIPanelType::TermsOfService).
class TermsOfServicePanel final : public LegalTextPanel {
  public:
    static GameObject* BuildTemplate(GameObject* parent);

  protected:
    const char* TitleKey() const override { return "TermsOfService_title"; }
    const char* TextKey() const override { return "TermsOfService_Text"; }
    const char* OkKey() const override { return "TermsOfService_ok"; }
};
