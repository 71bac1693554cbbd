// The result screen of a won level: its stars, score and gold, and its buttons.
#include <algorithm>
#include <string>

#include "level/DataManager.h"
#include "level/EnumSceneType.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "play/WinScreen.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/SceneManager.h"

namespace {

constexpr double kWinSoundWait = 0.6;
constexpr float kSlideTime = 0.6f;
constexpr double kStarsWait = 0.6;
constexpr double kExitWait = 0.2;
constexpr float kStarStep = 0.3f;
constexpr float kStarFade = 0.7f;
constexpr float kStarStartScale = 5;
// Counted from the start of the star's own delay, so the sound comes just before the first scaling
// ends at 0.2 s.
constexpr float kStarSoundAt = 0.16f;
// The star lands in three scalings: to 0.9, to 1.1, to 1.
constexpr float kLand1 = 0.2f, kLand2 = 0.06f, kLand3 = 0.05f;
constexpr float kMascotGrow = 0.5f;
constexpr float kDanceTime = 0.45f;
constexpr int kVideoGold = 5;
constexpr const char* kWinReward = "winPlay";
constexpr float kCoinGrow = 0.3f;
constexpr float kCoinFlyDelay = 0.1f;
constexpr float kCoinFly = 0.5f;
// Interstitials wait for players past this level, and come at most this often (seconds).
constexpr int kInterstitialLevel = 10;
constexpr int kInterstitialGap = 120;

std::string Level() {
    return std::to_string(LevelManager::iLevelIndex);
}

// The level number is part of the key, so the video reward is remembered separately for each
// level.
std::string FreeRewardKey() {
    return "DB_GoogleRewardFreeeBtn" + Level();
}

// With the day appended to the key, each new day starts counting from 0 and earlier days keep
// their totals.
void AddToDayCounter(const std::string& key) {
    const std::string day = key + Util::GetNowTime_Day();
    DataManager::SaveDBKey(day, DataManager::GetDBKey(day, 0) + 1);
}

void SetText(GameObject* object, const std::string& text) {
    if (object && object->text) object->text->text = text;
}

}  // namespace

void PassLevel::PlayWinAnim() {
    // Keeps a repeated call from building a second screen and starting the animations twice.
    if (bWinShown) return;
    bWinShown = true;
    WinScreen::Build(*this);
    // The gold is granted here, ahead of the animations, so leaving the screen early does not lose
    // it. iWinGold also decides later which buttons OpenNextBtn leaves visible.
    iWinGold = GoogleRewardGBForWin();
    SetText(GbNumberText.get(), "+" + std::to_string(iWinGold));
    if (GIRL) GIRL->SetActive(false);
    StartCoroutine(MoveWin(), "PassLevel.MoveWin");
}

// Pays one gold for each star rank reached for the first time on this level. A first win with two
// stars sets flags 1 and 2 and pays 2; a later win with three finds those set and pays 1. Ranks
// are flagged from 1 up to k together, so a set flag for k means there is nothing left to pay.
int PassLevel::GoogleRewardGBForWin() {
    const int k = LevelManager::iStarResult;
    const std::string prefix = "DB_GoogleRewardGBForWin" + Level() + "Start_";
    if (k <= 0 || DataManager::GetDBKey(prefix + std::to_string(k), 0) != 0) return 0;
    int gold = 0;
    for (int i = 1; i <= k; ++i) {
        const std::string flag = prefix + std::to_string(i);
        if (DataManager::GetDBKey(flag, 0) != 0) continue;
        DataManager::SaveDBKey(flag, 1);
        ++gold;
    }
    UserManager::addGold(gold);
    return gold;
}

// First link of the chain: the music stops, the panels slide in, and WinStar then waits out the
// slide before it shows anything.
Routine PassLevel::MoveWin() {
    Audio::StopMusic();
    SoundController::playNow("ui_win");
    co_await WaitForSeconds(kWinSoundWait);
    if (GameUIPanel) Tweens::LocalMoveY(GameUIPanel.get(), WinScreen::kShownY, kSlideTime);
    if (ScreenPanel) Tweens::LocalMoveY(ScreenPanel.get(), WinScreen::kShownY, kSlideTime);
    SetText(ScoreText.get(), std::to_string(LevelManager::LevelScore));
    StartCoroutine(WinStar(), "PassLevel.WinStar");
}

Routine PassLevel::WinStar() {
    co_await WaitForSeconds(kStarsWait);
    if (GameObject* girl = GIRL.get()) {
        // The mascot pops up, then dances.
        girl->SetActive(true);
        girl->localScale = {0, 0, 1};
        Tweens::Sequence()
            .Append(Tweens::Scale(girl, 1, kMascotGrow).SetEase(Ease::OutBack))
            .Append(Tweens::Scale(girl, {1.08f, 0.94f, 1}, kDanceTime)
                        .SetEase(Ease::InOutSine)
                        .SetLoops(-1, LoopType::Yoyo))
            .SetTarget(girl);
        if (role_girl_win_dance_lizi) role_girl_win_dance_lizi->SetActive(true);
    }
    co_await WaitForSeconds(kExitWait);
    if (ExitBtn) ExitBtn->SetActive(true);
    // Started only once the exit button has been activated, since the watch treats the back key as
    // a press of that button.
    StartCoroutine(WinScreenWatch(), "PassLevel.WinScreenWatch");
    // A result above the number of star objects is cut down to them, so the indexing below stays
    // in range.
    const int stars = std::min(LevelManager::iStarResult, static_cast<int>(Star.size()));
    if (stars <= 0) {
        OpenNextBtn();
        co_return;
    }
    for (int i = 0; i < stars; ++i) {
        GameObject* star = Star[i].get();
        if (!star) continue;
        // Stars start 0.3 s apart: the third one (i = 2) waits 0.6 s, and its fade, scaling and
        // sound all count from there.
        const float d = kStarStep * static_cast<float>(i);
        star->localScale = {kStarStartScale, kStarStartScale, 1};
        Tweens::Fade(star, 1, kStarFade).SetDelay(d);
        Tweens::Sequence()
            .AppendInterval(d)
            .Append(Tweens::Scale(star, 0.9f, kLand1))
            .Append(Tweens::Scale(star, 1.1f, kLand2))
            .Append(Tweens::Scale(star, 1.0f, kLand3))
            .SetTarget(star);
        const std::string sound = "ui_winStar_" + std::to_string(i + 1);
        // Bound to this object rather than to the star, which already has its own tweens. The
        // burst is a copy, so the template stays available for the next star, and it is destroyed
        // at 0.6 s, just after its 0.5 s tweens.
        Tweens::Delay(d + kStarSoundAt, [this, sound, star] {
            SoundController::playNow(sound);
            if (parUI_winStar) {
                GameObject* burst =
                    WinScreen::Copy(parUI_winStar.get(), star->parent(), star->localPosition);
                burst->SetActive(true);
                Tweens::Scale(burst, 2.2f, 0.5f);
                Tweens::Fade(burst, 0, 0.5f);
                GameObject::Destroy(burst, 0.6);
            }
        }).SetTarget(gameObject);
    }
    // The moment the last star has landed: for three stars 0.6 + 0.31 = 0.91 s. The buttons open
    // only then.
    const float last = kStarStep * static_cast<float>(stars - 1) + kLand1 + kLand2 + kLand3;
    Tweens::Delay(last, [this] { OpenNextBtn(); }).SetTarget(gameObject);
}

void PassLevel::OpenNextBtn() {
    if (Next_Btn) Next_Btn->SetActive(true);
    if (Free_Btn) Free_Btn->SetActive(true);
    const bool taken = DataManager::GetDBKey(FreeRewardKey(), 0) == 1;
    // The free button goes away only if this win paid nothing and the video reward was taken
    // before. If gold was won, it stays visible and RefreshFreeButton makes it inactive.
    if (iWinGold == 0 && taken) {
        if (Free_Btn) Free_Btn->SetActive(false);
        if (Next_Btn) Next_Btn->localPosition.x += WinScreen::kNextAloneShift;
    }
    RefreshFreeButton();
}

// Runs every frame so that the back key is not missed, but refreshes the free button only each
// time delayTime has built up. Closing the screen ends it, so one press cannot close twice.
Routine PassLevel::WinScreenWatch() {
    while (true) {
        if (ExitBtn && ExitBtn->activeInHierarchy() && Input::GetBackKeyDown()) {
            OnWinUIClose();
            co_return;
        }
        hasVideoTime += Time::deltaTime;
        if (hasVideoTime >= delayTime) {
            hasVideoTime = 0;
            RefreshFreeButton();
        }
        co_await NextFrame();
    }
}

void PassLevel::RefreshFreeButton() {
    if (!Free_Btn || !Free_Btn->activeInHierarchy()) return;
    if (freeBtn) freeBtn->interactable = DataManager::GetDBKey(FreeRewardKey(), 0) == 0;
}

void PassLevel::OpenAdForWinUI() {
    if (!Ads::IsRewardedVideoReady()) return;
    indexads = 1;
    // The handler holds a Ref because the level object may be gone by the time the video ends.
    // indexads is set to 1 for one showing and cleared at the first reward, so a repeated callback
    // pays nothing.
    Ads::SetRewardHandler(kWinReward, [ref = Ref<PassLevel>(this)] {
        PassLevel* self = ref.get();
        if (!self || self->indexads != 1) return;
        self->indexads = 0;
        if (self->freeBtn) self->freeBtn->interactable = false;
        self->ResAdForWinUI();
    });
    Ads::ShowRewardedVideo(kWinReward);
}

void PassLevel::ResAdForWinUI() {
    // The saved key is checked again here, so the reward is paid once per level however this
    // method is reached.
    if (DataManager::GetDBKey(FreeRewardKey(), 0) == 1) return;
    UserManager::addGold(kVideoGold);
    DataManager::SaveDBKey(FreeRewardKey(), 1);
    if (FreeImage) FreeImage->SetActive(false);
    if (Free_Btn) Free_Btn->SetActive(false);
    // Next takes the middle of the button row.
    if (Next_Btn) Next_Btn->localPosition.x = 0;
    // Gold and key are already saved at this point; without these objects only the coin's flight
    // is skipped.
    if (!winfreeObj || !GbNumberText) return;
    // The coin comes out of the button it was won with, below the gold it joins, so its flight
    // crosses neither the score nor the best score.
    GameObject* parent = winfreeObj->parent();
    // The copy is placed in its parent's space, so the button's world position is converted first.
    // The flight's target below stays in world space.
    const Vector3 from =
        Free_Btn ? parent->InverseTransformPoint(Free_Btn->position()) : Vector3{0, 150, 0};
    GameObject* coin = WinScreen::Copy(winfreeObj.get(), parent, from);
    coin->SetActive(true);
    coin->localScale = {0, 0, 1};
    const Vector3 target = GbNumberText->position();
    // Taken before the addition, because the label changes only when the coin arrives: a win of 2
    // gold then reads "+ 7".
    const int before = iWinGold;
    iWinGold += kVideoGold;
    Ref<GameObject> text = GbNumberText;
    Tweens::Sequence()
        .Append(Tweens::Scale(coin, 0.5f, kCoinGrow))
        .Append(Tweens::Scale(coin, 0.8f, kCoinGrow))
        .Append(Tweens::Scale(coin, 1.0f, kCoinGrow))
        .AppendInterval(kCoinFlyDelay)
        .Append(Tweens::Move(coin, target, kCoinFly))
        .AppendCallback([coin, text, before] {
            SetText(text.get(), "+ " + std::to_string(before + kVideoGold));
            GameObject::Destroy(coin);
        })
        .SetTarget(coin);
}

void PassLevel::NextBtnCallBack() {
    Audio::PlayMusic("music_map", true);
    UserManager::NowOverLevelOpenUI = 1;
    const int level = LevelManager::iLevelIndex;
    DataManager::iSelectNowLv = level;
    LevelManager::isNetLoadOver = false;
    PlayWinInterstitial();
    AddToDayCounter("FB_successnum");
    DataManager::SaveDBKey("FB_Leveltype", std::string("normal"));
    // Levels 1 and 2 lead straight into the next level, so both the selected and the current level
    // move on before the game scene loads. From level 3 on the player returns to the level scene.
    if (level == 1 || level == 2) {
        DataManager::iSelectNowLv = level + 1;
        LevelManager::iLevelIndex = level + 1;
        SceneManager::ChangeScene(EnumSceneType::GameScene);
        return;
    }
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
}

void PassLevel::OnWinUIClose() {
    LevelManager::bOpenNewLevel = false;
    PlayWinInterstitial();
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
}

void PassLevel::PlayWinInterstitial() {
    if (UserManager::iNowPassLevelID <= kInterstitialLevel) return;
    const int64_t now = Util::GetNowTime();
    const int64_t last = DataManager::GetDBKey("DB_PayWinInterstitialLastTime", int64_t{0});
    // A stored 0 means there is no earlier time, so the gap does not apply. Otherwise a last time
    // of 1000 holds this back through 1119 and lets it pass at 1120.
    if (last != 0 && now - last < kInterstitialGap) return;
    DataManager::SaveDBKey("DB_PayWinInterstitialLastTime", now);
    AddToDayCounter("FB_inadsnum");
}
