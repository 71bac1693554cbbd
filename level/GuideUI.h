#pragma once

#include <array>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

// The tutorial layer over the level scene while a lesson runs, in canvas pixels: the mask over
// the screen, the text box with its two box pictures, the Next button with its pressed look and
// label, the skip button, and the hand that shows the asked swap. It shows what the tutorial
// controller tells it to and reports the two buttons back to it.
class GuideUI final : public Behaviour {
  public:
    static inline GuideUI* action = nullptr;

    // Drawing orders: the mask lies over the board and the HUD, lifted items between it and the
    // layer's own pictures.
    static constexpr int kMaskOrder = 995;
    static constexpr int kLayerOrder = 1050;

    GameObject* BtnObj = nullptr;
    GameObject* BtnObjF = nullptr;
    GameObject* skipBtnObj = nullptr;
    Vector3 skipBtnPos;
    GameObject* GuideObj = nullptr;
    GameObject* GuideText = nullptr;
    // The box pictures: 0 for a step with a Next button, 1 for a step without.
    std::array<std::string, 2> lguide_img{"Img/guide/text_box", "Img/guide/text_box_wide"};
    GameObject* clicktext = nullptr;
    Ref<GameObject> _guide_icon_hand;
    GameObject* bgMask = nullptr;

    void Awake() override;

    void Inithide();
    void ShowBgMask();
    void HideBgMask();
    void BackPos();
    void changePos();
    void ShowGuideObjText(const std::string& str, bool bBtn);
    void SetGuideTextLocalPost(const Vector3& pos);
    void ShowGuideBtnText();
    // The Next button's label: "DONE" on the lesson's last step.
    void SetNextLabel(const std::string& key);
    void moveCandyLoop();
    void ClickNext();
    void SkipGuid();

    static GameObject* BuildTemplate(GameObject* parent);
    static void RegisterTemplate();

  private:
    StaticInstance<GuideUI> instance_{action, this, "GuideUI"};
    // A press of Next or skip is under way.
    bool pressed_ = false;
    Routine ClickNextIE();
    Routine SkipGuidIE();
};
