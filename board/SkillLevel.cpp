/*
 * Carries a booster from arming to the moment the board is free again. Arming raises two flags,
 * one for target picking and one that stops swaps; while picking is on, the per-frame update
 * previews the piece under the held finger and applies the booster on release. Applying raises
 * DataManager::bSkillIng, spends the booster, closes the overlay and leaves the rest to a timed
 * routine or an animation callback, which must lower that flag at its end. The board can change
 * during these waits, so a piece kept across one is held as a Ref and tested again before use.
 */
#include "board/SkillLevel.h"

#include <functional>
#include <memory>
#include <vector>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/SkillBg.h"
#include "board/TopObj.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/GamePanelUI.h"
#include "play/GameUI.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/UI.h"

namespace {

constexpr float kSpoonDelay = 0.1f;
constexpr float kEffectLife = 2.0f;
// A RemoveIndex value, not a time in seconds like its neighbours.
constexpr float kRemoveDelay = 2.0f;
constexpr float kDropFlight = 0.3f;
constexpr float kDropLanded = 0.2f;
constexpr double kDropGap = 0.03;
// Equals the flight plus the landing pause, 0.3 + 0.2 s. With the gap that follows the last drop,
// the wait from that launch is 0.53 s, so the last piece hit goes before the tapped one.
constexpr double kDropperEnd = 0.5;
constexpr double kBrushWait = 0.8;
// RemoveIndex added for each piece a sweep takes.
constexpr float kBrushStep = 2.5f;
// How long bSkillIng stays raised after the cream animation has ended.
constexpr double kCreamRest = 2.0;
constexpr double kShufflePoll = 0.1;
constexpr float kToolSize = 1.4f;
constexpr float kDropSize = 0.45f;
// How far the middle of a drop's path rises above the straight line.
constexpr float kDropBend = 1.2f;
constexpr int kToolOrder = BoardLayers::kEffect + 5;
// A spoon's scoop is worth a matched candy.
constexpr int kSpoonScore = CalcScore::iMergeScore;

// The piece's type number, a colour-changing candy (47 to 52) counted as its colour.
int TypeNumber(const std::string& key) {
    const int t = BoardTables::Number(BoardTables::Value(BoardTables::GameObjRow(key), "type"));
    // 47 becomes 1 and 52 becomes 6; 46 and 53 stay as they are.
    return t >= 47 && t <= 52 ? t - 46 : t;
}

// The colour key of a key: "C" for "C" and "C_B".
std::string ColourOf(const std::string& key) {
    // The length test keeps size() - 2 from wrapping round on a one-letter key.
    if (key.size() > 2 && key.compare(key.size() - 2, 2, "_B") == 0)
        return key.substr(0, key.size() - 2);
    return key;
}

// Only these four tops shield a piece from boosters; other tops do not count. The piece must not
// be null, which both callers check first.
bool UnderCover(const CandyObj* piece) {
    const TopObj* top = BoardGrid::Top(piece->Row(), piece->Col());
    if (!top) return false;
    const std::string& key = top->top.Key;
    return key == "T" || key == "T2" || key == "X1" || key == "X2";
}

bool HasPDB(int row, int col) {
    const BarrierObj* barrier = BoardGrid::Barrier(row, col);
    return barrier && barrier->barrier.Key == "PDB";
}

bool IsPipe(const std::string& key) {
    // At least one character must follow "bgs", and the number read from there must be 1 to 10.
    if (key.size() < 4 || key.compare(0, 3, "bgs") != 0) return false;
    const int n = BoardTables::Number(key.substr(3));
    return n >= 1 && n <= 10;
}

bool IsPipeLock(const std::string& key) {
    return key == "bgdj1" || key == "bgdj2" || key == "bgdj3";
}

// Still on the board: not already leaving.
bool OnBoard(const CandyObj* piece) {
    return piece && piece->gameObject->activeInHierarchy() &&
           piece->candy.State != CandyState::REMOVE && piece->candy.State != CandyState::REMOVING &&
           piece->candy.State != CandyState::REMOVEEND;
}

// Runs `use` on the animation's "use" event, or at its end when it has none, so that a missing
// row of the animation table cannot leave the board held.
void OnUse(SkeletonAnimation* animation, std::function<void()> use) {
    // The flag is shared because both callbacks hold their own copy of `once`. A plain bool inside
    // the closure would be copied with it, and `use` would run at the event and again at the end.
    auto done = std::make_shared<bool>(false);
    auto once = [done, use = std::move(use)] {
        if (*done) return;
        *done = true;
        use();
    };
    animation->onEvent = [once](int, const std::string&, const std::string& event) {
        if (event == "use") once();
    };
    animation->onComplete = [once](int, const std::string&) { once(); };
}

std::string LevelSuffix() {
    return std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

// Some tags lack their first letter, so "poon" is found in both "spoon" and "Spoon".
const char* SkillLevel::Tag(Put_SkillType type) {
    switch (type) {
        case Put_SkillType::skill_spoon:
            return "poon";
        case Put_SkillType::skill_dropper:
            return "opper";
        case Put_SkillType::skill_brush:
            return "rush";
        case Put_SkillType::skill_xipai:
            return "xipai";
        case Put_SkillType::skill_cream:
            return "cream";
        default:
            return "";
    }
}

// Asked twice for one target, by Hover for the preview and by KillCandy on release. The shuffle
// needs a valid piece too, although it does not use it.
bool SkillLevel::IsValidTarget(const CandyObj* piece, Put_SkillType type) {
    if (!piece || piece->candy.Key.empty()) return false;
    if (!BoardTables::Flag(BoardTables::GameObjRow(piece->candy.Key), "move")) return false;
    const int t = TypeNumber(piece->candy.Key);
    if (t > 11 || t == 7 || UnderCover(piece)) return false;
    // Type 7 is already refused, so t < 8 leaves 0 to 6. A piece of type 9 suits the spoon or the
    // brush but not the dropper.
    if (type == Put_SkillType::skill_dropper || type == Put_SkillType::skill_cream) return t < 8;
    return true;
}

// Of the 99 draws, 1 to 24 give H, 25 to 49 give V, 50 to 79 give L and 80 to 99 give T: 24, 25,
// 30 and 20 chances.
SkillType SkillLevel::CreamKind(int r) {
    if (r < 25) return SkillType::H_SKILL;
    if (r < 50) return SkillType::V_SKILL;
    if (r < 80) return SkillType::L_SKILL;
    return SkillType::T_SKILL;
}

void SkillLevel::CreateSkill_spoon() {
    Arm(Put_SkillType::skill_spoon);
}

void SkillLevel::Createskill_dropper() {
    Arm(Put_SkillType::skill_dropper);
}

void SkillLevel::Createskill_brush() {
    Arm(Put_SkillType::skill_brush);
}

void SkillLevel::Createskill_xipai() {
    Arm(Put_SkillType::skill_xipai);
}

void SkillLevel::Createskill_cream() {
    Arm(Put_SkillType::skill_cream);
}

void SkillLevel::Arm(Put_SkillType type) {
    // Both flags are tested because they fall at different times: after Cancel, picking is off but
    // the switch stays up until the overlay closes, and no other booster may be armed in between.
    // A type without a tag is refused as well.
    if (bskill_spoon || bskill_spoon_Switch || *Tag(type) == '\0') return;
    // Must be set before OpenSkill, which lifts the canvas of this type; CloseSkill later uses the
    // same value to put it back.
    put_SkillType = type;
    OpenSkill();
    if (skillBg) skillBg->ShowSkillIcon(type);
}

void SkillLevel::OpenSkill() {
    GamePanelUI* hud = GamePanelUI::action;
    if (hud) hud->LiftCanvas(put_SkillType);
    PassLevel::ResetNowbCheckTipTime();
    if (GameUI::action) GameUI::action->OpenSkill();
    if (skillBg) skillBg->OpenSkill(false);
    if (hud) hud->OpenSkill(false);
    bskill_spoon_Switch = true;
    bskill_spoon = true;
}

// Undoes OpenSkill and nothing more. The Apply methods call it while their effect is still to
// come, so from then on bSkillIng alone marks the booster as running. put_SkillType keeps its
// value.
void SkillLevel::CloseSkill() {
    GamePanelUI* hud = GamePanelUI::action;
    if (hud) hud->RemoveCanvas(put_SkillType);
    PassLevel::ResetNowbCheckTipTime();
    if (GameUI::action) GameUI::action->CloseSkill(true);
    if (skillBg) skillBg->CloseSkill(true, false);
    if (hud) hud->CloseSkill(true, false);
    bskill_spoon_Switch = false;
    bskill_spoon = false;
}

void SkillLevel::Update() {
    if (!bskill_spoon) return;
    // A level won or lost meanwhile (by a launcher's shot, say) takes the booster back unspent,
    // or the mask would stay over the end of the level and the board stay held.
    if (PassLevel::isWinFlag || LevelManager::iNowMove <= 0) {
        HideAllSkillBg();
        ClickGameObj = nullptr;
        CloseSkill();
        return;
    }
    // Comes after the end-of-level test, so an open window cannot delay giving the booster back.
    // Hover and Release use the spawner without a check of their own and rely on this one.
    if (UI::GetUICount() > 0 || !CandySpawner::spawn) return;
    // The return keeps the cancelling press from being used as an aim in the same frame.
    if (Input::GetMouseButtonDown(0) && DataManager::bClick &&
        PressedOwnTag(Input::pressPosition)) {
        Cancel();
        return;
    }
    if (Input::GetMouseButton(0)) Hover(Input::mousePosition);
    if (Input::GetMouseButtonUp(0)) Release(Input::mousePosition);
}

bool SkillLevel::PressedOwnTag(const Vector3& screen) const {
    const Vector3 world = Camera::main().ScreenToWorldPoint(screen);
    // Looks through everything under the point, not just the topmost object, so a piece or effect
    // lying over the button does not hide it.
    for (GameObject* hit : Input::OverlapPointAll({world.x, world.y}))
        if (hit->name.find(Tag(put_SkillType)) != std::string::npos) return true;
    return false;
}

// The count is not touched here, since a booster is spent only when it is applied.
// bskill_spoon_Switch stays up for the length of the button's animation, which keeps Arm closed
// until CloseSkill has run.
void SkillLevel::Cancel() {
    HideAllSkillBg();
    if (GamePanelUI* hud = GamePanelUI::action) hud->ClickSkillButton(put_SkillType);
    ClickGameObj = nullptr;
    // Picking stops at once; the overlay goes once the button's press has played.
    bskill_spoon = false;
    Tweens::Delay(DataManager::btnAnimationTime, [this] { CloseSkill(); }).SetTarget(gameObject);
}

void SkillLevel::Hover(const Vector3& screen) {
    CandyObj* piece = CandySpawner::spawn->CandyTouchChecker(screen);
    Pointer = piece;
    // A covered piece leaves the earlier preview and ClickGameObj as they were. A release over it
    // still reaches KillCandy, which tests the piece again and refuses it.
    if (piece && UnderCover(piece)) return;
    if (!IsValidTarget(piece, put_SkillType)) {
        HideAllSkillBg();
        ClickGameObj = nullptr;
        return;
    }
    // The preview is rebuilt only when the finger reaches another piece, not on each frame it is
    // held. LastSelectCandy is set last because HideAllSkillBg clears it.
    if (LastSelectCandy != piece) {
        HideAllSkillBg();
        ShowPreview(piece);
        LastSelectCandy = piece;
    }
    ClickMouse = true;
    ClickGameObj = piece;
}

// ClickGameObj only tells that a valid piece was aimed at. The target itself is looked up afresh
// from the release point, so it may be another piece than the one previewed.
void SkillLevel::Release(const Vector3& screen) {
    if (!ClickGameObj) {
        HideAllSkillBg();
        return;
    }
    ClickGameObj = nullptr;
    const Vector3 world = Camera::main().ScreenToWorldPoint(screen);
    // Turned into ToolParent's own space because the tools and drops use it as their localPosition
    // under that parent. It must be stored before KillCandy, which starts them.
    oldSkillClick = ToolParent ? ToolParent->InverseTransformPoint(world) : world;
    oldSkillClick.z = 0;
    KillCandy(CandySpawner::spawn->CandyTouchChecker(screen));
}

void SkillLevel::ShowPreview(CandyObj* piece) {
    if (put_SkillType == Put_SkillType::skill_brush)
        ShowBrush(piece->Row(), piece->Col());
    else if (put_SkillType == Put_SkillType::skill_dropper)
        ShowDropper(piece);
    else if (EffectSpawner::spawn)
        EffectSpawner::spawn->CandyTip(piece, OrientationType::NONE);
}

void SkillLevel::ShowBrush(int row, int col) {
    if (!EffectSpawner::spawn) return;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        // Keeps a piece that shares the row or the column; only one that shares neither is passed
        // over.
        if (piece->Row() != row && piece->Col() != col) return;
        if (piece->candy.Key == "FM" || piece->candy.Key == "QP") return;
        EffectSpawner::spawn->CandyTip(piece, OrientationType::NONE);
    });
}

void SkillLevel::ShowDropper(const CandyObj* target) {
    if (!EffectSpawner::spawn) return;
    const std::string colour = ColourOf(target->candy.Key);
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        // Compared without the "_B" ending, so tapping "C" lights "C_B" as well, and the other way
        // round.
        if (ColourOf(piece->candy.Key) == colour)
            EffectSpawner::spawn->CandyTip(piece, OrientationType::NONE);
    });
}

// Clears the tips of all pieces, whichever preview set them. ClickGameObj is left alone, so a
// caller that gives up the aim must reset it itself.
void SkillLevel::HideAllSkillBg() {
    BoardGrid::ForEachPiece([](CandyObj* piece) { piece->HideTips(); });
    LastSelectCandy = nullptr;
    ClickMouse = false;
}

void SkillLevel::KillCandy(CandyObj* piece) {
    // The piece under the finger may have changed since the preview: a refused target keeps the
    // booster armed and the board closed to swaps.
    if (!IsValidTarget(piece, put_SkillType) || !OnBoard(piece)) {
        HideAllSkillBg();
        return;
    }
    // Raised before the booster starts, because CloseSkill drops the swap lock long before the
    // candies go. Each booster has to lower it on every path, including the one where its target
    // has vanished; the default case lowers it at once, as nothing was started.
    DataManager::bSkillIng = true;
    switch (put_SkillType) {
        case Put_SkillType::skill_dropper:
            ApplyDropper(piece);
            break;
        case Put_SkillType::skill_spoon:
            ApplySpoon(piece);
            break;
        case Put_SkillType::skill_brush:
            ApplyBrush(piece);
            break;
        case Put_SkillType::skill_xipai:
            ApplyShuffle();
            break;
        case Put_SkillType::skill_cream:
            ApplyCream(piece);
            break;
        default:
            DataManager::bSkillIng = false;
            break;
    }
}

// Called before the effect begins, so the booster is spent even if the target leaves the board
// during the wait.
void SkillLevel::DelSkillConut(Put_SkillType type) {
    UserManager::DelSkillConut(type);
    if (GamePanelUI* hud = GamePanelUI::action) hud->ResetSkillIcon(type);
    SoundController::iSonudLv = 0;
}

// The name gives both the object's name and its picture. How long the tool lives is up to the
// caller: the spoon and the cream set a timed destroy, while the dropper's routine finds its tool
// by name and removes it.
GameObject* SkillLevel::ShowTool(const std::string& name) {
    GameObject* tool = GameObject::Create("Tool_" + name, ToolParent);
    tool->localPosition = oldSkillClick;
    tool->sortingOrder = kToolOrder;
    tool->sprite = SpriteVisual{};
    tool->sprite->path = "Img/skill/" + name;
    tool->sprite->size = {kToolSize, kToolSize};
    return tool;
}

// Ends the dropper and the spoon. Every way out of their routines must come through here, or
// bSkillIng stays raised.
void SkillLevel::Finish() {
    bskill_spoon_Switch = false;
    DataManager::bSkillIng = false;
}

void SkillLevel::ApplyDropper(CandyObj* piece) {
    Analytics::Event("Level:BuyDropper:Level_" + LevelSuffix());
    DelSkillConut(Put_SkillType::skill_dropper);
    GameObject* tool = ShowTool("dropper");
    CloseSkill();
    auto* animation = tool->AddComponent<SkeletonAnimation>();
    animation->art = "dropper";
    Ref<CandyObj> target = piece;
    // The drops start at the animation's "use" moment, not at the tap. The callbacks are attached
    // before SetAnimation so that no early event is missed.
    OnUse(animation, [this, target] {
        StartCoroutine(DropperFlyCandy(target), "SkillLevel.DropperFlyCandy");
    });
    animation->SetAnimation(0, "use", false);
    SoundController::playNow("item_straw");
}

// Runs on the booster logic, not on the tapped candy: a cascade that takes the candy must not
// end the routine before it lets the board go.
Routine SkillLevel::DropperFlyCandy(Ref<CandyObj> candy) {
    CandyObj* tapped = candy.get();
    if (!tapped) {
        Finish();
        co_return;
    }
    // Everything needed from the tapped candy is read before the first wait, since it may be gone
    // by the time the bubble is shown.
    const int row = tapped->Row(), col = tapped->Col();
    const int type = tapped->candy.CandyType;
    const bool laying = HasPDB(row, col);
    const std::string colour = ColourOf(tapped->candy.Key);
    // The list is fixed now: candies of the colour that fall in later are not hit. The tapped
    // piece is kept out because it goes last, on its own.
    std::vector<Ref<CandyObj>> targets;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        if (piece != tapped && ColourOf(piece->candy.Key) == colour &&
            TypeNumber(piece->candy.Key) <= 6)
            targets.emplace_back(piece);
    });

    int score = 0;
    const std::string dropPicture = "Img/skill/drop_" + std::to_string(type);
    for (const Ref<CandyObj>& ref : targets) {
        CandyObj* piece = ref.get();
        // A piece taken by something else while it waited for its turn gets no drop and no points.
        if (!OnBoard(piece)) continue;
        const Vector3 to = DataManager::GetPositionByRowCol(piece->Row(), piece->Col());
        GameObject* drop = GameObject::Create("DropperDrop", ToolParent);
        drop->localPosition = oldSkillClick;
        drop->sortingOrder = kToolOrder;
        drop->sprite = SpriteVisual{};
        drop->sprite->path = dropPicture;
        drop->sprite->size = {kDropSize, kDropSize};
        // For a flight from (0, 0) to (2, 0) the middle point is (1, 1.2), which bends the path
        // upward.
        const Vector3 middle = (oldSkillClick + to) * 0.5f + Vector3{0, kDropBend, 0};
        Tweens::Path(drop, {middle, to}, kDropFlight, PathType::CatmullRom, PathMode::TopDown2D, 10,
                     true)
            .OnComplete([drop, ref, laying] {
                // The drop goes whether or not its target is still there. The target is tested on
                // landing and again after the pause, since a cascade can take it at either moment.
                GameObject::Destroy(drop);
                CandyObj* reached = ref.get();
                if (!OnBoard(reached)) return;
                reached->candy.islaying = laying;
                Tweens::Delay(kDropLanded, [ref] {
                    if (CandyObj* p = ref.get(); OnBoard(p)) p->Destroy();
                }).SetTarget(reached->gameObject);
            });
        // Counted at launch, not at removal, so the sum is ready when the last drop leaves. Ten
        // drops take 0.3 s to launch, about the flight time of the first.
        score += CalcScore::iCandyBase;
        CalcScore::KillOneCandy();
        co_await WaitForSeconds(kDropGap);
    }

    if (EffectSpawner::spawn) EffectSpawner::spawn->CreateScoreBubble(row, col, score, type);
    for (GameObject* child : ToolParent->children())
        if (child->name == "Tool_dropper") GameObject::Destroy(child);
    co_await WaitForSeconds(kDropperEnd);
    // Only the removal depends on the candy; Finish below runs in either case.
    if (CandyObj* piece = candy.get(); OnBoard(piece)) {
        piece->candy.islaying = laying;
        piece->candy.RemoveIndex = kRemoveDelay;
        piece->Destroy();
    }
    Finish();
}

void SkillLevel::ApplySpoon(CandyObj* piece) {
    Analytics::Event("Level:BuySpoon:Level_" + LevelSuffix());
    DelSkillConut(Put_SkillType::skill_spoon);
    CloseSkill();
    // The overlay is already closed here; the tool appears after kSpoonDelay, at the stored
    // release point.
    StartCoroutine(IESpoon(piece), "SkillLevel.IESpoon");
}

Routine SkillLevel::IESpoon(Ref<CandyObj> target) {
    co_await WaitForSeconds(kSpoonDelay);
    GameObject* tool = ShowTool("spoon");
    GameObject::Destroy(tool, kEffectLife);
    auto* animation = tool->AddComponent<SkeletonAnimation>();
    animation->art = "spoon";
    OnUse(animation, [this, target] {
        DataManager::SetChallenge("useskill", 1);
        SoundController::playNow("item_spoon");
        // If the piece has gone, the challenge still counts and the sound still plays; only the
        // scoop, the score and the removal are left out. Row and column are read now, so they
        // follow a piece that has moved since the tap.
        if (CandyObj* piece = target.get(); OnBoard(piece)) {
            const int row = piece->Row(), col = piece->Col();
            if (EffectSpawner::spawn) {
                EffectSpawner::spawn->PlayParticularParticle("spoon_scoop", row, col, kEffectLife,
                                                             piece->candy.CandyType);
                EffectSpawner::spawn->CreateScoreBubble(row, col, kSpoonScore,
                                                        piece->candy.CandyType);
            }
            piece->candy.RemoveIndex = kRemoveDelay;
            piece->Destroy();
        }
        Finish();
    });
    animation->SetAnimation(0, "use", false);
}

void SkillLevel::ApplyBrush(CandyObj* piece) {
    Analytics::Event("Level:BuyBrush:Level_" + LevelSuffix());
    DelSkillConut(Put_SkillType::skill_brush);
    KillCandy_Cross(piece->Row(), piece->Col());
    CloseSkill();
}

void SkillLevel::KillCandy_Cross(int row, int col) {
    // Read before the sweeps wait, and handed to both, so the whole cross follows the barrier that
    // lay under the tapped piece at the tap.
    const bool laying = HasPDB(row, col);
    const Vector3 centre = DataManager::GetPositionByRowCol(row, col);
    const float cell = DataManager::CandySzie;
    // Goes index by index with `trails`: left, right, down, up. The last two are the ones turned
    // by 90 degrees.
    const Vector3 sides[] = {{-cell, 0, 0}, {cell, 0, 0}, {0, -cell, 0}, {0, cell, 0}};
    const char* trails[] = {"brush_trail_left", "brush_trail_right", "brush_trail_down",
                            "brush_trail_up"};
    for (int i = 0; i < 4; ++i) {
        GameObject* trail = GameObject::Create("BrushTrail", ToolParent);
        trail->localPosition = centre + sides[i];
        trail->sortingOrder = kToolOrder;
        trail->sprite = SpriteVisual{};
        trail->sprite->path = std::string("Img/skill/") + trails[i];
        // Two cells long and centred one cell away, so each trail reaches from the middle of the
        // tapped cell to two cells out.
        trail->sprite->size = {cell * 2, cell};
        if (i >= 2) trail->localRotation = 90;
        // The fade ends at 0.4 + 0.8 = 1.2 s, just before the trail is destroyed at 1.3 s.
        Tweens::Fade(trail, 0, static_cast<float>(kBrushWait)).SetDelay(0.4f);
        GameObject::Destroy(trail, kBrushWait + 0.5);
    }
    GameObject* brush = GameObject::Create("Tool_brush", ToolParent);
    brush->localPosition = centre;
    brush->sortingOrder = kToolOrder + 1;
    brush->sprite = SpriteVisual{};
    brush->sprite->path = "Img/skill/brush";
    brush->sprite->size = {kToolSize, kToolSize};
    Tweens::Rotate(brush, -30, static_cast<float>(kBrushWait)).SetEase(Ease::InOutSine);
    // Gone after kBrushWait, the same time the sweeps wait before they take their first piece.
    GameObject::Destroy(brush, kBrushWait);
    SoundController::playNow("item_knife");
    HideAllSkillBg();
    // Both sweeps pass the crossing cell; OnBoard makes the later one skip a piece that is already
    // leaving.
    StartCoroutine(RowBrushCandy(row, col, laying), "SkillLevel.RowBrushCandy");
    StartCoroutine(ColBrushCandy(row, col, laying), "SkillLevel.ColBrushCandy");
}

Routine SkillLevel::RowBrushCandy(int row, int col, bool laying) {
    return BrushSweep(row, col, laying, true);
}

Routine SkillLevel::ColBrushCandy(int row, int col, bool laying) {
    return BrushSweep(row, col, laying, false);
}

Routine SkillLevel::BrushSweep(int row, int col, bool laying, bool alongRow) {
    const CandyObj* tapped = BoardGrid::Piece(row, col);
    // Read before the wait, only to colour the score bubble; 1 stands in when the cell is empty.
    const int type = tapped ? tapped->candy.CandyType : 1;
    co_await WaitForSeconds(kBrushWait);
    const int length = alongRow ? BoardGrid::Width() : BoardGrid::Height();
    int score = 0;
    int k = 0;
    for (int i = 0; i < length; ++i) {
        const int r = alongRow ? row : i, c = alongRow ? i : col;
        // Looked up after the wait, so the sweep takes whatever lies on the line at that moment.
        CandyObj* piece = BoardGrid::Piece(r, c);
        if (!OnBoard(piece)) continue;
        const std::string& key = piece->candy.Key;
        // This piece stays and earns nothing. A pipe below stays too, but a lock on it is lowered.
        if (key == "GDFSQ") continue;
        if (IsPipe(key)) {
            TopObj* lock = BoardGrid::Top(r, c);
            if (lock && IsPipeLock(lock->top.Key)) lock->RemoveTopBySuo();
            continue;
        }
        if (laying) piece->candy.islaying = true;
        // k counts the pieces taken, not the cells, so skipped cells leave no gap in the rhythm:
        // the first piece gets 0, the second 2.5 and the third 5.
        piece->candy.RemoveIndex = static_cast<float>(k) * kBrushStep;
        piece->HideTips();
        piece->Destroy();
        ++k;
        score += CalcScore::iCandyBase;
        CalcScore::KillOneCandy();
    }
    // Each sweep lowers the flag and shows its own bubble over the tapped cell, with the sum of
    // its own line.
    DataManager::bSkillIng = false;
    if (EffectSpawner::spawn) EffectSpawner::spawn->CreateScoreBubble(row, col, score, type);
}

void SkillLevel::ApplyShuffle() {
    Analytics::Event("Level:BuyRefresh:Level_" + LevelSuffix());
    DelSkillConut(Put_SkillType::skill_xipai);
    HideAllSkillBg();
    // Started before IEShuffleEnd, which waits on the state this call leaves behind.
    if (PassLevel* play = PassLevel::action) play->StartCheckStalemate(false);
    CloseSkill();
    StartCoroutine(IEShuffleEnd(), "SkillLevel.IEShuffleEnd");
}

// The rearrangement lets the board go when its candies land; one that finds nothing to do
// must let it go too.
Routine SkillLevel::IEShuffleEnd() {
    // One frame is let pass before isRestChange is first read, so a rearrangement that raises it a
    // little late is still waited for.
    co_await NextFrame();
    while (PassLevel::isRestChange) co_await WaitForSeconds(kShufflePoll);
    DataManager::bSkillIng = false;
}

void SkillLevel::ApplyCream(CandyObj* piece) {
    Analytics::Event("Level:BuyPaint:Level_" + LevelSuffix());
    DelSkillConut(Put_SkillType::skill_cream);
    HideAllSkillBg();
    GameObject* tool = ShowTool("cream");
    GameObject::Destroy(tool, kEffectLife);
    CloseSkill();
    auto* animation = tool->AddComponent<SkeletonAnimation>();
    animation->art = "cream";
    Ref<CandyObj> target = piece;
    // Works at the end of the animation, unlike the spoon and the dropper, which act on "use".
    animation->onComplete = [this, target](int, const std::string&) {
        if (CandyObj* candy = target.get(); OnBoard(candy)) {
            // Draws 1 to 99, the range CreamKind divides.
            const SkillType kind = CreamKind(Random::Range(1, 100));
            if (EffectSpawner::spawn)
                EffectSpawner::spawn->PlayParticularParticle("cream_splash", candy->Row(),
                                                             candy->Col(), kEffectLife,
                                                             candy->candy.CandyType);
            candy->ChangeToSkill_daoju(kind, true, false);
            candy->render->localScale = {1, 1, 1};
        }
        // Done even when the candy has gone, and so is the delay below that lowers bSkillIng;
        // otherwise a lost target would leave the booster running.
        bskill_spoon_Switch = false;
        Tweens::Delay(static_cast<float>(kCreamRest), [] {
            DataManager::bSkillIng = false;
        }).SetTarget(gameObject);
    };
    animation->SetAnimation(0, "use", false);
    SoundController::playNow("item_spray");
}
