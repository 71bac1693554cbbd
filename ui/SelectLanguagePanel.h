#pragma once

#include <array>

#include "level/LanguageType.h"
#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the language panel that its logic works with.
struct SelectLanguagePanelDetail {
    Ref<GameObject> S_Title;
    // One toggle per language, in LanguageType order ("S_" + the language's name).
    std::array<Ref<GameObject>, kLanguageTypes.size()> S_Toggles;
    Ref<GameObject> S_CloseButton;
};

// Finds the language panel's children and hands over to InitUI.
class SelectLanguagePanelBase : public BasePanel {
  public:
    SelectLanguagePanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The language choice (UIPanelType::SelectLanguage): one toggle per language, each named in its
// own language and script so that every player finds theirs, the current one switched on.
// Switching one on shows the game in that language from now on and saves the choice.
class SelectLanguagePanel final : public SelectLanguagePanelBase {
  public:
    static inline SelectLanguagePanel* panel = nullptr;
    static constexpr float kBoardHeight = 620;

    ~SelectLanguagePanel() override;
    void InitUI() override;
    void OnExit() override;

    void SelectSimplified_Chinese(bool isOn);
    void SelectEnglish(bool isOn);
    void SelectTraditional_Chinese(bool isOn);
    void SelectKorean(bool isOn);
    void SelectFrench(bool isOn);
    void SelectJapanese(bool isOn);
    void SelectGerman(bool isOn);

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void Select(LanguageType type, bool isOn);
    // The title in the current language and each toggle's state.
    void InitLanguageFont();
};
