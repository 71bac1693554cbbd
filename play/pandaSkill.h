#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

// The tappable panda icon: grey while pressed, back to white when released.
class pandaSkillCon final : public Behaviour {
  public:
    // 1: the pressed picture stands in while held; 0: the icon is tinted grey.
    int btnType = 1;
    std::string clickedSprite = "Img/panda/icon_pressed";
    std::string defauleSprite = "Img/panda/icon";
    GameObject* render = nullptr;

    void Update() override;

  private:
    bool held_ = false;
};

// The panda beside the board: its icon, the charge meter around it, the glow once it is ready and
// the effect while its free swap is switched on. Points scored in the level charge it up to the
// level's "iPandaScore"; a tap on the ready panda switches the free swap on (GamePanelUI). It is
// shown from the level whose lesson brings it onward. One per game scene, reached as `action`.
class pandaSkill final : public Behaviour {
  public:
    static inline pandaSkill* action = nullptr;

    // The first level that shows the panda; its lesson fills the meter itself.
    static constexpr int kFirstLevel = 5;

    int iScore = 0;
    int iNowScore = 0;
    int iMarkScore = 0;
    bool skillReady = false;
    bool isShow = true;
    GameObject* Scoreprogress = nullptr;
    GameObject* pandai_fx = nullptr;
    GameObject* pandai_fx_pt = nullptr;
    Ref<GameObject> pandai_fxObj;
    GameObject* pandaiicon_fx_anim = nullptr;
    GameObject* PandaPat = nullptr;
    Ref<GameObject> _pandaiicon_fx_anim;
    GameObject* icon = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Charge from points scored; it holds no more than the meter needs.
    void AddScore(int n);
    // The free swap is over: the meter starts again from empty.
    void ResetScore();
    void UpdateFillAmout(float f);
    void ShowPanda();
    void HidePanda();
    // The effect on the icon while the free swap is switched on.
    void ClickPanda(bool open);
    // Above a lesson's mask, and back.
    void Thehighest();
    void Restore();

    // Whether level N shows the panda.
    static bool ShownOnLevel(int level);
    // The panda under the overlay's root, when level N shows it; nullptr otherwise.
    static pandaSkill* Create(GameObject* hud, int level);

  private:
    Routine Meter();
    // Charge the meter adds every 0.1 s: it fills from empty within a second.
    int MeterStep() const;
    void SetOrders(int base);

    RoutineId meter_ = 0;

    StaticInstance<pandaSkill> instance_{action, this, "pandaSkill"};
};
