#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the quit question that its logic works with.
struct GameQuitPanelDetail {
    Ref<GameObject> S_QuitButton;
    Ref<GameObject> S_StayButton;
    Ref<GameObject> S_CloseButton;
};

// Finds the quit question's children and hands over to InitUI.
class GameQuitPanelBase : public BasePanel {
  public:
    GameQuitPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The question the back key asks on the screens outside a level (UIPanelType::GameQuit): leave
// the game, or stay.
class GameQuitPanel final : public GameQuitPanelBase {
  public:
    static inline GameQuitPanel* panel = nullptr;
    static constexpr float kBoardHeight = 400;

    ~GameQuitPanel() override;
    void InitUI() override;

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    // The question's texts in the current language.
    void InitLanguageFont();
    void OnS_QuitButton();
};
