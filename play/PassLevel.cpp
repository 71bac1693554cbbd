/*
 * Runs the goals of one attempt, from the loaded level to the win or the loss. Update waits for
 * the level and the overlay, then builds one counter per target. A removed piece reaches
 * RemoveTarget, which either recounts the floor or sends an icon flying to a counter, and only the
 * icon's landing in EndFlyNew lowers the count and tests for the win. When the moves run out,
 * PlayLoseAn waits for icons in flight, tracked by BaseUIAnimation::flyCount, before the loss flow
 * opens. Counters keep the order of AllTarget, and their index is shared with the animals and the
 * wolf's panel.
 */
#include "play/PassLevel.h"

#include <algorithm>

#include "level/DataManager.h"
#include "level/Decimal.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/WolfUI.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// How long the opening panel and the banner of the met targets show, for when they cannot open.
constexpr float kReadyGoTime = 1.0f;
constexpr float kTipWinTime = 1.8f;
constexpr float kCounterY = 0.38f;
constexpr float kIconZ = -2;
constexpr int kIconOrder = 530;
constexpr int kSoundGuardMs = 200;

// (x, posx) of counter i of n, for one to five targets.
constexpr std::pair<float, float> kPlaces[5][5] = {
    {{0.2f, 3.4f}},
    {{-0.6f, 2.42f}, {0.6f, 3.62f}},
    {{-1.3f, -0.2f}, {-0.15f, 1}, {1, 2.2f}},
    {{-1.215f, 1.03f}, {-0.215f, 2.02f}, {0.785f, 3.02f}, {1.785f, 4.02f}},
    {{-2.4f, 0.63f}, {-1.2f, 1.82f}, {0, 3.02f}, {1.2f, 4.23f}, {2.4f, 5.42f}},
};

// Looks a cell up without inserting into the table. A missing row or column gives a reference to
// the static empty string, which stays valid after the return.
const std::string& Value(const DataTable& table, const std::string& key,
                         const std::string& column) {
    static const std::string none;
    auto row = table.find(key);
    if (row == table.end()) return none;
    auto value = row->second.find(column);
    return value == row->second.end() ? none : value->second;
}

// A missing cell and text that does not parse as a number both give 0.
int Number(const DataTable& table, const std::string& key, const std::string& column) {
    return Decimal::Parse(Value(table, key, column)).value_or(0);
}

// The length test keeps out longer keys that merely begin with such a letter, such as CHO.
bool IsPlainColourKey(const std::string& key) {
    return key.size() == 1 && key[0] >= 'A' && key[0] <= 'F';
}

// The colour variants of the chocolate coin all count for the coin.
std::string TargetKey(const std::string& key) {
    for (const char* variant :
         {"CHO_ZI", "CHO_LV", "CHO_LAN", "CHO_HUANG", "CHO_HONG", "CHO_CHENG"})
        if (key == variant) return "CHO";
    return key;
}

// A picture of a family numbered from 1, or the board's stand-in when there is no art for it.
std::string Picture(const std::string& family, int number) {
    const std::string path = family + std::to_string(number);
    return Resources::ImageFile(path).empty() ? "Img/board/placeholder_piece" : path;
}

// Offset of an icon from its anchor cell's centre: pieces of two cells or two by two reach down
// and to the right of the anchor.
Vector3 IconOffset(const std::string& key) {
    // Half a cell: a two by two piece moves its icon half a cell right and half a cell down, while
    // a two-cell piece moves along one axis only.
    const float half = DataManager::CandySzie / 2;
    int shape = Number(DataManager::dDataGameObj, key, "shape");
    int direction = 0;
    // An entry in the ice table overrides the shape from the object table. A key in neither has
    // shape 0 and gets no offset.
    if (DataManager::dDataIce.count(key)) {
        shape = Number(DataManager::dDataIce, key, "shape");
        direction = Number(DataManager::dDataIce, key, "direction");
    }
    if (shape == 4) return {half, -half, 0};
    if (shape == 2) return direction == 1 ? Vector3{0, -half, 0} : Vector3{half, 0, 0};
    return {};
}

}  // namespace

bool PassLevel::isCanUseSkill(bool isCheckShake) const {
    return !boardAtRest || boardAtRest(isCheckShake);
}

void PassLevel::ResetNowbCheckTipTime() {
    iNowbCheckTipTime = 0;
}

bool PassLevel::OpenedPanel(UIPanelType type) {
    UI::OpenPanel(type);
    // The result is judged by what lies on top afterwards, so a panel that opened beneath another
    // one counts as not opened.
    BasePanel* top = UI::TopPanel();
    return top && top->GetUIPanelType() == type;
}

void PassLevel::Start() {
    // These flags are static and outlive the previous attempt's object, so each attempt has to
    // reset them itself.
    isLoseFlag = false;
    isWinFlag = false;
    isStartGame = false;
    isRestChange = false;
    isWolfSkill = false;
    // The level's opening has no transition of its own.
    isLevelSwitch = true;
    isUpdate = true;
    // Without its panel the board opens when the panel would have closed.
    if (!OpenedPanel(UIPanelType::ReadyGo))
        Tweens::Delay(kReadyGoTime, [] {
            isLevelStart = true;
            if (GamePanelUI::action) GamePanelUI::action->Playlianzi();
        }).SetTarget(gameObject);
    iNowbCheckTipTime = 0;
    bShuffleLose = false;
    StartCoroutine(IECheckTipTime(), "PassLevel.IECheckTipTime");
}

void PassLevel::Update() {
    // The level data and the overlay can become ready in either order, so both are polled each
    // frame until the takeover clears isUpdate.
    if (isUpdate && LevelManager::isNetLoadOver && GamePanelUI::action) TakeOverLevel();
}

void PassLevel::TakeOverLevel() {
    isUpdate = false;
    GamePanelUI& hud = *GamePanelUI::action;
    hud.SetMovesView(LevelManager::iNowMove, 0);
    // Must run before SetSprite_Num, which shows the target count loaded here, and before
    // InitTarget, which builds counters from the loaded list.
    LoadPassLevellData();
    if (LevelManager::levelTpye != LevelsType::WOLF) hud.SetSprite_Num(_ShowiAllTarget, 0);
    hud._Start();
    InitTarget();
    _SpriteCreate();
}

void PassLevel::LoadPassLevellData() {
    iMoveCount = 0;
    switch (LevelManager::levelTpye) {
        case LevelsType::WOLF:
            AllTarget = LevelManager::ObjWolfTarget;
            // Health starts full, with the second value kept as the maximum. The target counts are
            // left alone, as a wolf level is won by health.
            wolfHp = wolfHpAll = static_cast<float>(LevelManager::wolfHp);
            wolfbout = LevelManager::wolfbout;
            break;
        case LevelsType::TIGER:
            AllTarget = LevelManager::ObjTarget;
            // A tiger level counts the entries of its target list, where other levels use the
            // number stored with the level.
            iAllTarget = _ShowiAllTarget = static_cast<int>(AllTarget.size());
            break;
        default:
            AllTarget = LevelManager::ObjTarget;
            iAllTarget = _ShowiAllTarget = LevelManager::iAllTarget;
            break;
    }
}

std::pair<float, float> PassLevel::TargetPlace(int n, int i) {
    if (n >= 1 && n <= 5 && i < n) return kPlaces[n - 1][i];
    // More targets than the table places share the row evenly, so none is hidden.
    const float step = std::min(1.2f, 6.4f / static_cast<float>(n));
    // Centres the row around 0. With 8 targets the step is 0.8, so x runs from -2.8 to 2.8.
    return {(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step, 0};
}

void PassLevel::InitTarget() {
    // Every target below adds exactly one entry, hidden or not, so index i means the same target
    // in both lists.
    AllTargetBubbles.clear();
    const int n = static_cast<int>(AllTarget.size());
    for (int i = 0; i < n; ++i) {
        const LevelManager::LevelObject& target = AllTarget[i];
        GameObject* object = Bubble::Create(CenterBG);
        auto [x, posx] = TargetPlace(n, i);
        object->localPosition = {x, kCounterY, 0};
        Bubble* counter = object->GetComponent<Bubble>();
        counter->posx = posx;
        counter->SetBubbleStyle(target.key, getTargetObjType(target.key));
        counter->SetBubbleNumber(target.value);
        // The wolf's panel shows what hurts it; the counters only keep the count.
        if (LevelManager::levelTpye == LevelsType::WOLF) object->SetActive(false);
        AllTargetBubbles.push_back(counter);
    }
    // Set only once all the counters exist.
    isStartGame = true;
}

void PassLevel::RemoveTarget(const Vector3& pos, int row, int col, const std::string& key,
                             GameObject* obj, float) {
    // Pieces removed after the goal is met no longer count. An empty counter list also passes as
    // met, so nothing is counted before InitTarget has run.
    if (CheckPass()) return;
    if (LevelManager::bDIBAN)
        RecountFloor();
    else
        ClearCommon(pos, row, col, key, obj);
}

void PassLevel::RecountFloor() {
    // Without the board's count there is nothing to show and no win can be decided.
    if (!boardFloorLeft) return;
    // The board's own count is the truth here, so it is read afresh each time instead of being
    // lowered per piece. No icon flies, and the win follows directly.
    olddibancount = boardFloorLeft();
    for (const Ref<Bubble>& counter : AllTargetBubbles)
        if (counter) counter->SetBubbleNumber(olddibancount);
    // At or below 0: a count that jumps past 0 still wins.
    if (olddibancount <= 0 && !isWinFlag) Win();
}

bool PassLevel::IsICESprite(const std::string& counterKey, const std::string& key) {
    // Any ice piece counts for any ice counter, whatever the two keys are.
    return DataManager::dDataIce.count(counterKey) && DataManager::dDataIce.count(key);
}

bool PassLevel::IsCookieSprite(const std::string& counterKey, const std::string& key) {
    const DataTable& barriers = DataManager::dDataGameBarrier;
    // Only the removed key CO1 has this wider match, and both entries must be marked as gathered
    // in the barrier table.
    return key == "CO1" && Value(barriers, counterKey, "gather") == "Y" &&
           Value(barriers, key, "gather") == "Y";
}

bool PassLevel::Accepts(const std::string& counterKey, const std::string& key) {
    return key == counterKey || IsICESprite(counterKey, key) || IsCookieSprite(counterKey, key);
}

void PassLevel::ClearCommon(const Vector3& pos, int row, int col, const std::string& removed,
                            GameObject* obj) {
    if (isWinFlag) return;
    const std::string key = TargetKey(removed);
    // The first counter that accepts the piece and still has something left takes it, and the
    // return keeps one piece from counting twice. With two ice counters, the second gets pieces
    // only once the first has reached 0.
    for (const Ref<Bubble>& ref : AllTargetBubbles) {
        Bubble* counter = ref.get();
        if (!counter || counter->value <= 0 || !Accepts(counter->key, key)) continue;
        if (obj && boardPlayMachineAdd) boardPlayMachineAdd(obj);
        ClearCreateFlyNew(pos, row, col, key, counter);
        if (boardCheckAddDangao) boardCheckAddDangao();
        return;
    }
}

void PassLevel::ClearCreateFlyNew(const Vector3& pos, int row, int col, const std::string& key,
                                  Bubble* counter) {
    // Without a piece layer or a counter no icon is made, and as counting happens on landing, the
    // piece is not counted either.
    if (!CandyParent || !counter) return;
    GameObject* icon = GameObject::Create("GCandyIco", CandyParent);
    icon->sprite = SpriteVisual{};
    icon->sprite->path = getNewSprite(key);
    icon->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    icon->sortingOrder = kIconOrder;
    // The board reports where the piece was drawn, in world space.
    Vector3 at = pos.x == 0 && pos.y == 0 && pos.z == 0
                     ? DataManager::GetPositionByRowCol(row, col) + IconOffset(key)
                     : CandyParent->InverseTransformPoint(pos);
    // By now the place is in the layer's local space: converted from the world position, or taken
    // from the cell when that position was exactly zero. Only the depth is replaced, to a fixed
    // one for icons.
    at.z = kIconZ;
    icon->localPosition = at;
    // The counter may be destroyed while the icon is in the air. The Ref then yields null and
    // EndFlyNew skips the counting.
    Ref<Bubble> target = counter;
    GameObject* to = counter->gameObject;
    // On a wolf level the icon hurts the wolf: it flies to the wolf's panel.
    for (size_t i = 0; wolfui && i < AllTargetBubbles.size() && i < wolfui->lWolf.size(); ++i)
        if (AllTargetBubbles[i].get() == counter) to = wolfui->lWolf[i];
    BaseUIAnimation::GatherAnimation(
        icon, to, [this, icon, target, key] { EndFlyNew(icon, target.get(), key); });
}

// Runs once per icon. Several icons can be under way to a counter that stands at 1, which is why
// the win tests accept values below 0 as well.
void PassLevel::EndFlyNew(GameObject* icon, Bubble* counter, const std::string& key) {
    if (counter) {
        counter->SetBubbleNumber(counter->value - 1);
        const size_t i = static_cast<size_t>(
            std::find(AllTargetBubbles.begin(), AllTargetBubbles.end(), Ref<Bubble>(counter)) -
            AllTargetBubbles.begin());
        if (LevelManager::levelTpye == LevelsType::WOLF) {
            // Each icon that lands costs one point of health, whichever counter it belongs to.
            // Health alone decides the win here, even if counters still show a remainder.
            wolfHp -= 1;
            if (wolfui) wolfui->SetCount(i, counter->value);
            UpdateBlood();
        }
        AnimalReact(i);
        // Adds to a saved total of plain colour pieces, which carries on across levels.
        if (IsPlainColourKey(counter->key))
            DataManager::SaveDBKey("DB_NowPsscandy",
                                   DataManager::GetDBKey("DB_NowPsscandy", 0) + 1);
    }
    SoundController::play(key == "CO1" ? "ui_box2" : "fly_in", kSoundGuardMs);
    GameObject::Destroy(icon);
    // Must happen even when the counter is gone, because the lose routine holds back for as long
    // as this is above 0.
    --BaseUIAnimation::flyCount;
    if (TargetsMet()) Win();
}

bool PassLevel::TargetsMet() const {
    return LevelManager::levelTpye == LevelsType::WOLF ? wolfHp <= 0 : AllCountersMet();
}

bool PassLevel::AllCountersMet() const {
    // A destroyed counter counts as met, so it cannot block the win for ever.
    return std::all_of(AllTargetBubbles.begin(), AllTargetBubbles.end(),
                       [](const Ref<Bubble>& counter) { return !counter || counter->value < 1; });
}

bool PassLevel::CheckPass() const {
    if (LevelManager::levelTpye == LevelsType::WOLF) return wolfHp <= 0;
    return std::all_of(AllTargetBubbles.begin(), AllTargetBubbles.end(),
                       [](const Ref<Bubble>& counter) { return !counter || counter->value <= 0; });
}

void PassLevel::Win() {
    // Icons still in the air land after the goal is met and each calls this again. The flag lets
    // only the first call through, so the life comes back once and one end sequence starts.
    if (isWinFlag) return;
    isWinFlag = true;
    AnimalsWin();
    if (!OpenedPanel(UIPanelType::TipWin))
        Tweens::Delay(kTipWinTime, [] {
            // IEWin waits for this flag, so it has to be raised even when the banner could not
            // open.
            LevelManager::isPlayTipWinUI = true;
        }).SetTarget(gameObject);
    Analytics::LevelEvent(LevelManager::iLevelIndex, "2");
    // The life the attempt's start took comes back with the win.
    UserManager::returnPower();
    StartCoroutine(IEWin(), "PassLevel.IEWin");
}

Routine PassLevel::IEWin() {
    // Gives the banner a moment, then looks every 0.1 seconds whether it has finished before the
    // end of the level begins.
    co_await WaitForSeconds(0.2);
    while (!LevelManager::isPlayTipWinUI) co_await WaitForSeconds(0.1);
    PrepareKillSkill();
}

void PassLevel::CheckLoseType() {
    // The tip names a single goal, so it is prepared only for levels with one target, and not for
    // the wolf, whose goal is health.
    if (iAllTarget != 1 || LevelManager::levelTpye == LevelsType::WOLF) return;
    DataManager::bLoseTip = true;
    for (const Ref<Bubble>& counter : AllTargetBubbles) {
        if (!counter || counter->value <= 0) continue;
        // Despite the matching names, the first field holds how many are left and the second holds
        // the key of the target.
        DataManager::iLoseTipCount1 = counter->value;
        DataManager::iLoseTipCount2 = counter->key;
        return;
    }
}

void PassLevel::PlayLoseAn(bool bcontinue) {
    if (LevelManager::iNowMove > 0) return;
    // Cleared so that running out again, after more moves were gained, can open the loss flow a
    // second time.
    bOpenBuySetupUI = false;
    StartCoroutine(IEPlayLoseAn(bcontinue), "PassLevel.IEPlayLoseAn");
}

// Polls until the attempt is settled. Icons in flight come first, since one of them may still win
// the level. After that, bcontinue plays the animals' reaction once and waits for moves to arrive,
// while a real loss waits for the animals to stand idle. Moves rising above 0 end the loop in
// every case.
Routine PassLevel::IEPlayLoseAn(bool bcontinue) {
    co_await WaitForSeconds(0.01);
    // An animation that never ends (or is missing) must not hold the loss up.
    const double giveUp = Time::time + kAnimalWait;
    bool reacted = false;
    while (LevelManager::iNowMove <= 0) {
        if (BaseUIAnimation::flyCount > 0) {
            if (isWinFlag) co_return;
        } else if (bcontinue) {
            if (!reacted) AnimalsLose(true);
            reacted = true;
        } else if (AnimalsIdle() || Time::time >= giveUp) {
            // The two-second limit runs from near the start of the routine, so time spent waiting
            // for icons uses it up too.
            OpenBuySetupUI();
            AnimalsLose(false);
            co_return;
        }
        co_await WaitForSeconds(0.01);
    }
}

// Asks for the loss flow at most once until the flag is cleared. Moves that arrived in the
// meantime cancel it.
void PassLevel::OpenBuySetupUI() {
    if (LevelManager::iNowMove > 0) {
        bOpenBuySetupUI = false;
        return;
    }
    if (bOpenBuySetupUI) return;
    bOpenBuySetupUI = true;
    // In this case only the tip data is prepared and the music stopped. The Lose panel is not
    // opened from here.
    if (LevelManager::bBuySetup) {
        CheckLoseType();
        Audio::StopMusic();
        return;
    }
    UI::OpenPanel(UIPanelType::Lose);
}

bool PassLevel::haveSkill() const {
    // Without a board to ask, the answer is no.
    return boardHasSkill && boardHasSkill();
}

bool PassLevel::isFsqShooting() const {
    return boardFsqShooting && boardFsqShooting();
}

bool PassLevel::isTarget(const std::string& key) const {
    // Looks at the key alone, so a target that is already met still counts as one.
    return std::any_of(AllTargetBubbles.begin(), AllTargetBubbles.end(),
                       [&](const Ref<Bubble>& counter) { return counter && counter->key == key; });
}

bool PassLevel::isTargetCandy(int candyType) const {
    // Types above 6 are not among the plain colours, so they are never reported as targets.
    if (candyType > 6) return false;
    const auto isOfType = [candyType](const std::string& key) {
        return DataManager::dDataGameObj.count(key) &&
               Number(DataManager::dDataGameObj, key, "type") == candyType;
    };
    if (LevelManager::levelTpye == LevelsType::COMMON ||
        LevelManager::levelTpye == LevelsType::TIGER)
        return std::any_of(AllTargetBubbles.begin(), AllTargetBubbles.end(),
                           [&](const Ref<Bubble>& counter) {
                               // On these levels a colour stops being a target once its counter
                               // reaches 0. The other level types check the original list below,
                               // whatever is left.
                               return counter && counter->value > 0 && isOfType(counter->key);
                           });
    return std::any_of(
        AllTarget.begin(), AllTarget.end(),
        [&](const LevelManager::LevelObject& target) { return isOfType(target.key); });
}

std::vector<std::pair<int, int>> PassLevel::GetSwitchSkillPos_White_List2() const {
    return boardPlainCandies ? boardPlainCandies(false) : std::vector<std::pair<int, int>>{};
}

std::vector<std::pair<int, int>> PassLevel::GetSwitchSkillPos_White_List3() const {
    return boardPlainCandies ? boardPlainCandies(true) : std::vector<std::pair<int, int>>{};
}

void PassLevel::refreshTarget(int num) {
    int sum = 0;
    for (const Ref<Bubble>& counter : AllTargetBubbles) {
        if (!counter) continue;
        // Only the GD counter takes the number passed in, but the sum covers every counter.
        if (counter->key == "GD") counter->SetBubbleNumber(num);
        sum += counter->value;
    }
    // Reports the last steps toward the goal: targetindex starts at 3, so a sum of 3 sends 6_3,
    // then 2 sends 6_2 and 1 sends 6_1, each once.
    if (sum == targetindex && targetindex > 0) {
        Analytics::LevelEvent(LevelManager::iLevelIndex, "6_" + std::to_string(sum));
        --targetindex;
    }
}

ObjType PassLevel::getTargetObjType(const std::string& key) {
    // The tables are asked in a fixed order, so a key found in more than one is classed by the
    // first.
    if (DataManager::dDataGameObj.count(key)) return ObjType::CANDY;
    if (DataManager::dDataGameBarrier.count(key)) return ObjType::BARRIER;
    if (DataManager::dDataIce.count(key)) return ObjType::ICE;
    if (DataManager::dDataGameTop.count(key)) return ObjType::TOP;
    return ObjType::NONE;
}

// Always returns a usable path: unknown keys and missing numbered art end at the placeholder. A
// special candy is drawn by its specialtype, checked before the colour, while a plain one of type
// 3 gives Img/candy/C.
std::string PassLevel::getNewSprite(const std::string& key) {
    switch (getTargetObjType(key)) {
        case ObjType::CANDY: {
            const DataTable& candies = DataManager::dDataGameObj;
            if (Value(candies, key, "special") == "Y")
                return Picture("Img/targetpiece/", Number(candies, key, "specialtype"));
            const int type = Number(candies, key, "type");
            // The six colours are drawn by their keys.
            if (type >= 1 && type <= 6) return std::string("Img/candy/") + "ABCDEF"[type - 1];
            return Picture("Img/candy/type_", type);
        }
        case ObjType::BARRIER: {
            const int type = Number(DataManager::dDataGameBarrier, key, "type");
            // Frosting is white on the board; on the white target card it has an icon of its own.
            const std::string icon = "Img/targetpiece/barrier_" + std::to_string(type);
            // An icon made for the target card wins, and otherwise the board's own picture of the
            // barrier is used.
            return Resources::HasImage(icon) ? icon : Picture("Img/barrier/", type);
        }
        case ObjType::ICE:
            // Ice is numbered by its resType column, where the other tables use type.
            return Picture("Img/ice/", Number(DataManager::dDataIce, key, "resType"));
        case ObjType::TOP:
            return Picture("Img/top/", Number(DataManager::dDataGameTop, key, "type"));
        case ObjType::NONE:
            break;
    }
    return "Img/board/placeholder_piece";
}
