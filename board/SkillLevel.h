#pragma once

#include <string>

#include "level/SkillType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "profile/Put_SkillType.h"

class CandyObj;
class SkillBg;

// The in-level boosters: arming one from the HUD, aiming it with the finger (a preview while the
// finger is held, the booster applied on release) and what each of the five does to the board.
// One per game scene, reached as `action`.
class SkillLevel : public Behaviour {
  public:
    static inline SkillLevel* action = nullptr;
    // A booster is armed and waits for its target; the board takes no swap meanwhile.
    static inline bool bskill_spoon_Switch = false;

    // A booster is armed and waits for its target.
    bool bskill_spoon = false;
    Put_SkillType put_SkillType = Put_SkillType::NONE;
    // The piece under the finger this frame, the last valid one under the held finger, and the
    // one whose preview is shown.
    Ref<CandyObj> Pointer;
    Ref<CandyObj> ClickGameObj;
    Ref<CandyObj> LastSelectCandy;
    bool ClickMouse = false;
    // Where the finger let go, in board space: the tools appear there and the drops start there.
    Vector3 oldSkillClick;
    SkillBg* skillBg = nullptr;
    // Board-space parent of the tool pictures and their effects.
    GameObject* ToolParent = nullptr;

    void CreateSkill_spoon();
    void Createskill_dropper();
    void Createskill_brush();
    void Createskill_xipai();
    void Createskill_cream();
    // The HUD's hook: arms the booster of that type.
    void Arm(Put_SkillType type);

    void OpenSkill();
    void CloseSkill();
    // Target picking, once per frame while armed.
    void Update() override;
    void KillCandy(CandyObj* piece);
    void DelSkillConut(Put_SkillType type);
    Routine DropperFlyCandy(Ref<CandyObj> candy);
    void KillCandy_Cross(int row, int col);
    Routine RowBrushCandy(int row, int col, bool laying);
    Routine ColBrushCandy(int row, int col, bool laying);
    void HideAllSkillBg();

    // The piece is a target of the booster: movable, of type 0 to 11 but not 7 (colour-changing
    // candies count as their colour), not under a cake or a box; the dropper and the cream want
    // a plain colour.
    static bool IsValidTarget(const CandyObj* piece, Put_SkillType type);
    // The special the cream makes for a draw r of 1 to 99.
    static SkillType CreamKind(int r);
    // What a press must hit to cancel the booster: its tag in the object's name.
    static const char* Tag(Put_SkillType type);

  private:
    void ShowPreview(CandyObj* piece);
    void ShowBrush(int row, int col);
    void ShowDropper(const CandyObj* piece);
    void Hover(const Vector3& screen);
    void Release(const Vector3& screen);
    bool PressedOwnTag(const Vector3& screen) const;
    void Cancel();
    void ApplySpoon(CandyObj* piece);
    void ApplyDropper(CandyObj* piece);
    void ApplyBrush(CandyObj* piece);
    void ApplyShuffle();
    void ApplyCream(CandyObj* piece);
    Routine IESpoon(Ref<CandyObj> piece);
    Routine IEShuffleEnd();
    Routine BrushSweep(int row, int col, bool laying, bool alongRow);
    // A picture of the tool at the touch point, playing "use" when it has an animation.
    GameObject* ShowTool(const std::string& name);
    void Finish();
    StaticInstance<SkillLevel> instance_{action, this, "SkillLevel"};
};
