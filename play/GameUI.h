#pragma once

#include <array>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

// The smaller in-level overlay over the middle of the board: the praise words after a long
// cascade, with their sparkles, and the centre backdrop (SkillMaskBg) while a booster is aimed.
// One per game scene, reached as `action`; it shows the words SoundController asks for.
class GameUI final : public Behaviour {
  public:
    static inline GameUI* action = nullptr;

    // The word images, by praise: good, great, nice, perfect, amazing, wonderful.
    static const std::array<const char*, 6> kWords;
    std::array<std::string, 6> ListImgText;

    GameObject* SkillMaskBg = nullptr;
    GameObject* TextEffectObj = nullptr;
    GameObject* Text_anim = nullptr;
    GameObject* YouWinText = nullptr;
    GameObject* BgFrozen = nullptr;
    // The word on display, empty for none.
    std::string sShownWord;

    GameUI();
    ~GameUI() override;
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    void Awake() override;
    // Shows the praise word of key with its animation and sparkles; an unknown key shows nothing.
    void ShowEffectText(const std::string& key);
    void OpenSkill();
    void CloseSkill(bool animate);
    void OpenBgFrozen();
    void CloseBgFrozen(bool isGuide);

    // The overlay, under the canvas.
    static GameObject* Create(GameObject* canvas);

  private:
    void Sparkles(const std::string& key);
    StaticInstance<GameUI> instance_{action, this, "GameUI"};
};
