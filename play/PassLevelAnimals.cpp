/*
 * Puts the characters above the board and drives their reactions during a level: either one boss
 * or a row of animals standing for the targets. _SpriteCreate fills Sprite_boss or lSprite_cow,
 * and the reaction methods check for both, so nothing shows until it has run. On wolf levels it
 * also starts a coroutine that follows the move count, plays the throw when a bout is due and
 * passes the unfinished counters to the board's throw callback.
 */
#include <algorithm>

#include "platform/runtime/Animator.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "play/SpriteGirl.h"
#include "play/Sprite_cow.h"
#include "play/WolfUI.h"
#include "play/pandaSkill.h"

namespace {

// The band between the top bar and the board, in the overlay's pixels.
constexpr float kRoomY = 332;
constexpr Vector3 kGirlAt{-298, 338, 0};
constexpr Vector3 kBossAt{0, 334, 0};
constexpr float kAnimalsX = -20;
constexpr float kAnimalStep = 90;
// Between the girl and the panda; more animals than fit stand closer together.
constexpr float kAnimalsRoom = 440;
// The wolf's panel in the target box, in place of the counters.
constexpr Vector3 kWolfPanelAt{0, -4, 0};

const char* BossName() {
    switch (LevelManager::levelTpye) {
        case LevelsType::TIGER:
            return "tiger";
        case LevelsType::WOLF:
            return "wolf";
        default:
            return "";
    }
}

}  // namespace

void PassLevel::_SpriteCreate() {
    GamePanelUI* hud = GamePanelUI::action;
    if (!hud) return;
    GameObject* room = GameObject::Create("SpriteInRoom", hud->gameObject);
    SpriteGirl::Create(room, kGirlAt);
    const std::string boss = BossName();
    if (!boss.empty()) {
        Sprite_boss = Sprite_cow::Create(room, SpritePeopleType::cow, boss, kBossAt, "");
    } else {
        // One animal per "targetPeople" slot, each holding up the icon of the target it stands
        // for (slot i for target i; an animal beyond the targets holds none).
        const auto& people = LevelManager::ObjTargetPeople;
        const float n = static_cast<float>(people.size());
        // Up to five animals keep the full step of 90; six would need 450, so their step shrinks
        // to 440 / 5 = 88. A lone animal gets 0, which avoids dividing by n - 1 = 0.
        const float step = n > 1 ? std::min(kAnimalStep, kAnimalsRoom / (n - 1)) : 0;
        for (size_t i = 0; i < people.size(); ++i) {
            // The row is centred on kAnimalsX: three animals with a step of 90 stand at -110, -20
            // and 70.
            const Vector3 home{kAnimalsX + (static_cast<float>(i) - (n - 1) / 2) * step, kRoomY, 0};
            const std::string icon = i < AllTarget.size() ? getNewSprite(AllTarget[i].key) : "";
            Sprite_cow* animal = Sprite_cow::Create(room, people[i].second, "", home, icon);
            animal->SpriteCallMove();
            lSprite_cow.push_back(animal);
        }
    }
    if (LevelManager::levelTpye == LevelsType::WOLF && CenterBG) {
        wolfui = WolfUI::Create(CenterBG->parent(), AllTarget);
        SpriteTmpBox = wolfui->gameObject;
        SpriteTmpBox->localPosition = kWolfPanelAt;
        // Emptied before the coroutine starts, because a move count left in the list would make
        // WolfBoutDue refuse that bout.
        SkillList.clear();
        StartCoroutine(IEWolfBout(), "PassLevel.IEWolfBout");
    }
    pandaSkill::Create(hud->gameObject, LevelManager::iLevelIndex);
}

void PassLevel::UpdateBlood() {
    if (wolfui) wolfui->UpdateBlood(wolfHp, wolfHpAll);
    if (Sprite_boss && wolfHp <= 0) Sprite_boss->PlayWin();
}

// A missing boss or an empty row counts as idle, so there is nothing to wait for. The wolf may
// also be in "happy" or "ready".
bool PassLevel::AnimalsIdle() const {
    switch (LevelManager::levelTpye) {
        case LevelsType::TIGER:
            return !Sprite_boss || Sprite_boss->Current() == "static";
        case LevelsType::WOLF: {
            if (!Sprite_boss) return true;
            const std::string now = Sprite_boss->Current();
            return now == "happy" || now == "ready" || now == "static";
        }
        default:
            return std::all_of(
                lSprite_cow.begin(), lSprite_cow.end(),
                [](const Sprite_cow* animal) { return animal->Current() == "static"; });
    }
}

void PassLevel::AnimalsLose(bool bcontinue) {
    if (Sprite_boss) Sprite_boss->PlayLoseAn(bcontinue);
    for (Sprite_cow* animal : lSprite_cow) animal->PlayLoseAn(bcontinue);
    if (!bcontinue && SpriteGirl::action) SpriteGirl::action->PlayLoseAn();
}

void PassLevel::AnimalsWin() {
    if (SpriteGirl::action) SpriteGirl::action->PlayAnimationForHappy_Wolf();
    // The wolf left as its health ran out.
    if (Sprite_boss && LevelManager::levelTpye != LevelsType::WOLF) Sprite_boss->PlayWin();
    for (Sprite_cow* animal : lSprite_cow) animal->PlayWin();
}

void PassLevel::BossHappy() {
    if (Sprite_boss) Sprite_boss->PlayAnimationForHappy_Wolf();
}

void PassLevel::AnimalReact(size_t i) {
    if (isWinFlag) return;
    if (Sprite_boss) {
        // A wolf with no health left stops reacting; on other level types the boss reacts whatever
        // wolfHp holds.
        if (wolfHp > 0 || LevelManager::levelTpye != LevelsType::WOLF)
            Sprite_boss->FinishSpriteNumber();
    } else if (i < lSprite_cow.size()) {
        lSprite_cow[i]->FinishSpriteNumber();
    }
}

bool PassLevel::WolfBoutDue() const {
    // Testing wolfbout >= 2 first keeps the remainder below from dividing by zero. With wolfbout
    // 3, bouts fall due at move counts 3, 6 and 9; a count of 0 would also divide evenly, and
    // iMoveCount > 1 shuts it out.
    return LevelManager::levelTpye == LevelsType::WOLF && wolfbout >= 2 && !isWinFlag &&
           !bShuffleLose && LevelManager::iNowMove > 0 && iMoveCount > 1 &&
           iMoveCount % wolfbout == 0 &&
           std::find(SkillList.begin(), SkillList.end(), iMoveCount) == SkillList.end();
}

Routine PassLevel::IEWolfBout() {
    int readied = 0;
    while (!isWinFlag) {
        co_await WaitForSeconds(0.1);
        // Looks one move ahead: with wolfbout 3 the wolf gets ready at count 2 for the throw at 3.
        // Keeping that count in readied starts the animation once instead of on each tick.
        const int next = iMoveCount + 1;
        if (Sprite_boss && wolfbout >= 2 && next % wolfbout == 0 && readied != next &&
            LevelManager::iNowMove > 0) {
            readied = next;
            Sprite_boss->Play("ready", false);
        }
        // A due bout is not in SkillList yet, so it is tried again every 0.1 s until the board
        // reports that its move has settled.
        if (!WolfBoutDue() || !boardMoveSettled || !boardMoveSettled()) continue;
        // Recorded before the waits, so the same move count cannot bring a second throw when the
        // loop comes round.
        SkillList.push_back(iMoveCount);
        isWolfSkill = true;
        const float length = Sprite_boss ? Sprite_boss->anim->Duration("skill") : 0;
        if (Sprite_boss) Sprite_boss->Play("skill", false);
        // The pieces leave the wolf's paw halfway through its throw.
        co_await WaitForSeconds(length / 2);
        WolfSkill();
        co_await WaitForSeconds(length / 2);
        isWolfSkill = false;
    }
}

void PassLevel::WolfSkill() {
    if (!boardThrowPieces) return;
    // Counters that are gone or already at zero throw nothing.
    for (const Ref<Bubble>& counter : AllTargetBubbles)
        if (counter && counter->value > 0) boardThrowPieces(counter->key, counter->value);
}
