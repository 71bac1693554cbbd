#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

class SkeletonAnimation;

// The children of the tutorial's hint panel that its logic works with.
struct HintPanelDetail {
    Ref<GameObject> S_Title;
    Ref<GameObject> S_Explain;
    Ref<GameObject> S_OkButton;
    // The animation templates, one child each; the level's row of "GameGuide" picks one.
    Ref<GameObject> N_POS3s;
};

// Finds the hint panel's children and hands over to InitUI.
class HintPanelBase : public BasePanel {
  public:
    HintPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The tutorial's explanation of a level (UIPanelType::Hint): the level's row of "GameGuide"
// chooses an animation template and its place ("Number", "pos" as "x|y" canvas pixels) and lists,
// separated by "|", the animations to play, the language keys of their explanations and how many
// whole seconds each shows ("Animation", "Explain", "ATime"). One animation loops; several take
// turns.
class HintPanel final : public HintPanelBase {
  public:
    static inline HintPanel* panel = nullptr;
    static constexpr float kBoardHeight = 760;
    static constexpr int kTemplates = 3;

    // The row in use.
    std::vector<std::string> lAnimation;
    std::vector<std::string> lExplain;
    std::vector<float> lATime;
    // The step on display.
    size_t iStep = 0;
    SkeletonAnimation* demo = nullptr;

    ~HintPanel() override;
    void InitUI() override;
    Routine OnEnter() override;
    void OnExitBase(bool isShowExit, bool closeMsk) override;

    static GameObject* BuildTemplate(GameObject* parent);
    // Registers the template at the path of the "UIPanelType" resource.
    static void RegisterTemplate();

  private:
    void ReadGuide();
    void ShowStep(size_t k, bool loop);
    Routine IEPlayAnimations();
};
