/*
 * Plays a rewarded video as an overlay of game objects and pays its reward at the end.
 * ShowRewardedVideo builds the overlay and starts the Play coroutine on its root; Play adds up
 * frame time, updates the bar and the seconds, then removes the overlay and calls the handler
 * registered for the reward. Skip stops that coroutine first, so the paying step is not reached.
 * `overlay` is the shared mark that a video is running.
 */
#include "platform/runtime/Ads.h"

#include <cmath>

#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"

namespace {

constexpr float kScreenW = 600, kScreenH = 900;
constexpr float kBarW = 520;

GameObject* Text(GameObject* parent, const std::string& name, int size, Vector3 at, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->text = TextVisual{};
    go->text->fontSize = size;
    go->text->color = {1, 1, 1, 1};
    go->text->outlineColor = {0.2f, 0.05f, 0.2f, 1};
    go->text->outlineWidth = 0.4f;
    go->text->unitsPerPixel = 1;
    return go;
}

// The overlay in canvas pixels over the camera: a dark backdrop that takes every touch, the
// video's picture, its progress bar and seconds left, and the skip button.
GameObject* BuildOverlay() {
    GameObject* root = GameObject::Create("RewardedVideo");
    Camera::main().PlaceScreenCanvas(root);
    const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    // Everything is layered from this order upwards: backdrop, picture, bar and candies, fill and
    // seconds, and the skip button on top at +4.
    const int o = Ads::kOverlayOrder;
    GameObject* back =
        GameObject::CreateSprite("Backdrop", root, "Img/ads/backdrop", screen, {0, 0, 0}, o);
    back->touch = TouchArea{screen, {0, 0}, true};
    GameObject::CreateSprite("Picture", root, "Img/ads/video", {kScreenW, kScreenH}, {0, 40, 0},
                             o + 1);
    GameObject::CreateSprite("Bar", root, "Img/ads/bar", {kBarW, 24}, {0, -470, 0}, o + 2);
    GameObject* fill = GameObject::CreateSprite("Fill", root, "Img/ads/bar_fill", {kBarW, 24},
                                                {0, -470, 0}, o + 3);
    fill->sprite->fillAmount = 0;
    Text(root, "Seconds", 40, {0, -530, 0}, o + 3);
    // The advert's candies hop along the hill while it plays.
    const char* candies[] = {"Img/candy/A", "Img/candy/B", "Img/candy/C"};
    for (int i = 0; i < 3; ++i) {
        GameObject* candy =
            GameObject::CreateSprite("Candy" + std::to_string(i), root, candies[i], {90, 90},
                                     {static_cast<float>(i - 1) * 150, -250, 0}, o + 2);
        // Each candy moves between y -250 and -170, 0.35 s each way, without end; the delays of 0,
        // 0.12 and 0.24 s keep the three out of step.
        Tweens::LocalMoveY(candy, -170, 0.35f)
            .SetEase(Ease::OutQuad)
            .SetDelay(0.12f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    GameObject* skip =
        GameObject::CreateSprite("SkipBtn", root, "Img/ads/skip", {96, 96}, {270, 540, 0}, o + 4);
    skip->touch = TouchArea{{96, 96}, {0, 0}, true};
    skip->AddComponent<Button>()->onClick = [] { Ads::Skip(); };
    return root;
}

// Finds its parts by the names BuildOverlay gave them; a renamed part is silently left as it is.
// At 1.2 s of 3 the bar is 0.4 full and the label, rounded up, says 2; past the end both are
// clamped, to 1 and 0.
void ShowProgress(GameObject* root, double elapsed) {
    const double left = std::max(0.0, Ads::kVideoSeconds - elapsed);
    if (GameObject* fill = root->Find("Fill"))
        fill->sprite->fillAmount = static_cast<float>(std::min(1.0, elapsed / Ads::kVideoSeconds));
    if (GameObject* seconds = root->Find("Seconds"))
        seconds->text->text = std::to_string(static_cast<int>(std::ceil(left)));
}

// `reward` is taken by value because the coroutine goes on after ShowRewardedVideo has returned,
// when a reference to the caller's string could be dangling.
Routine Play(GameObject* root, std::string reward) {
    double elapsed = 0;
    while (elapsed < Ads::kVideoSeconds) {
        ShowProgress(root, elapsed);
        co_await NextFrame();
        elapsed += Time::deltaTime;
    }
    ShowProgress(root, elapsed);
    // The overlay goes before the reward is paid, so the handler finds no video showing and may
    // start the next one. Clearing `overlay` after the handler would wipe the mark of that new
    // video.
    GameObject::Destroy(root);
    Ads::overlay = nullptr;
    auto handler = Ads::rewardHandlers.find(reward);
    if (handler == Ads::rewardHandlers.end()) {
        Log::Write("rewarded video completed, no one credits the reward " + reward);
        co_return;
    }
    // A copy: the handler may remove itself, or close the panel that registered it.
    const std::function<void()> credit = handler->second;
    credit();
}

}  // namespace

bool Ads::IsRewardedVideoReady() {
    if (!rewardedReady || IsShowing()) return false;
    // With no open store, or no value under the key, videos are available; only a stored 1 turns
    // them off.
    return !KeyValueStore::IsOpen() || KeyValueStore::GetInt(kVideoOffKey, 0) != 1;
}

bool Ads::ShowRewardedVideo(const std::string& reward) {
    if (!IsRewardedVideoReady()) return false;
    GameObject* root = BuildOverlay();
    overlay = root;
    root->StartCoroutine(Play(root, reward), "Ads.RewardedVideo");
    return true;
}

void Ads::SetRewardHandler(const std::string& reward, std::function<void()> credit) {
    if (credit)
        rewardHandlers[reward] = std::move(credit);
    else
        rewardHandlers.erase(reward);
}

bool Ads::IsShowing() {
    // A root destroyed by other code, without Skip or Play clearing the reference, does not count
    // as showing.
    return overlay.get() != nullptr && !overlay->destroyed();
}

void Ads::Skip() {
    if (GameObject* root = overlay.get()) {
        root->StopAllCoroutines();
        GameObject::Destroy(root);
    }
    overlay = nullptr;
}

void Ads::ShowBanner(bool) {
    bannerShown = true;
}
