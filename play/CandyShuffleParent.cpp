/*
 * Runs the shuffle machine from opening to removal. ShowImgShuffle builds two fresh halves and
 * plays "open"; when that ends, OnHalfComplete starts a chain of delays that plays "shake" and
 * "close" and then destroys both halves. Play drives the skeleton animation and the matching
 * tweens together. This class only raises candy_in and candy_out and never lowers them.
 */
#include "play/CandyShuffleParent.h"

#include <string>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Tween.h"

namespace {

constexpr float kShakeDelay = 0.8f;
constexpr float kCloseDelay = 1.1f;
constexpr float kGoneDelay = 1.0f;
constexpr float kHalfSize = 2.2f;
// The candies inside draw between the two halves: at 101 over the board's high layer (30).
constexpr int kBackOrder = 120;
// The candies end up at 30 + 101 = 131, which has to stay between the two orders.
constexpr int kFrontOrder = 140;
// The look of each animation on the halves: the lid lifts and tilts while open and both rock
// while shaking.
constexpr float kLidLift = 0.9f;
constexpr float kLidTilt = 18;
constexpr float kRock = 7;
constexpr float kRockStep = 0.1f;

}  // namespace

void CandyShuffleParent::Awake() {
    ImgShuffle = GameObject::Create("ImgShuffle", gameObject);
}

void CandyShuffleParent::UpdateImgPos(const Vector3& pos) {
    gameObject->localPosition = pos;
    ImgShuffle->localPosition = {0, -1, 0};
}

// The art name serves three times: as the object's name, its picture file and the skeleton
// animation to run.
SkeletonAnimation* CandyShuffleParent::Half(const char* art, int order) {
    GameObject* half = GameObject::Create(art, ImgShuffle);
    half->localPosition = {0, 0, 0};
    half->sprite = SpriteVisual{};
    half->sprite->path = std::string("Img/effect/") + art;
    half->sprite->size = {kHalfSize, kHalfSize};
    half->sortingOrder = order;
    auto* animation = half->AddComponent<SkeletonAnimation>();
    animation->art = art;
    return animation;
}

void CandyShuffleParent::ShowImgShuffle() {
    if (half1_) GameObject::Destroy(half1_.get());
    if (half2_) GameObject::Destroy(half2_.get());
    SkeletonAnimation* first = Half("xipai1", kBackOrder);
    SkeletonAnimation* second = Half("xipai2", kFrontOrder);
    half1_ = first->gameObject;
    half2_ = second->gameObject;
    // Only the back half reports completion, so each stage is handled once and not once per half.
    first->onComplete = [this](int, const std::string& animation) { OnHalfComplete(animation); };
    Play("open");
}

void CandyShuffleParent::Play(const char* animation) {
    const std::string name = animation;
    for (GameObject* half : {half1_.get(), half2_.get()}) {
        if (!half) continue;
        half->GetComponent<SkeletonAnimation>()->SetAnimation(0, name, false);
        // Tweens of the previous step are dropped first, or the rocking could still turn a half
        // while "close" brings it back to 0.
        Tweens::Kill(half);
    }
    GameObject* lid = half2_.get();
    if (!lid) return;
    if (name == "open") {
        Tweens::LocalMove(lid, {0, kLidLift, 0}, 0.3f).SetEase(Ease::OutBack);
        Tweens::Rotate(lid, kLidTilt, 0.3f);
    } else if (name == "shake") {
        // Eight loops of 0.1 s take 0.8 s, which fits in the 1.1 s before "close" starts.
        for (GameObject* half : {half1_.get(), lid})
            Tweens::Rotate(half, kRock, kRockStep).SetLoops(8, LoopType::Yoyo);
    } else {
        Tweens::LocalMove(lid, {0, 0, 0}, 0.25f).SetEase(Ease::InQuad);
        Tweens::Rotate(lid, 0, 0.25f);
        if (half1_) Tweens::Rotate(half1_.get(), 0, 0.25f);
    }
}

void CandyShuffleParent::OnHalfComplete(const std::string& animation) {
    if (animation == "open") {
        candy_in = true;
        // Each wait starts inside the previous one, so after opening ends the shake comes at 0.8
        // s, the close at 1.9 s and the removal at 2.9 s. The waits are tied to ImgShuffle; tied
        // to a half, they would meet the Tweens::Kill in Play.
        Tweens::Delay(kShakeDelay, [this] {
            Play("shake");
            Tweens::Delay(kCloseDelay, [this] {
                Play("close");
                Tweens::Delay(kGoneDelay, [this] {
                    if (half1_) GameObject::Destroy(half1_.get());
                    if (half2_) GameObject::Destroy(half2_.get());
                }).SetTarget(ImgShuffle);
            }).SetTarget(ImgShuffle);
        }).SetTarget(ImgShuffle);
    } else if (animation == "shake") {
        candy_out = true;
    }
}
