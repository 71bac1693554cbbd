/*
 * Shows the girl and moves her in two ways at once, with named animations on track 0 and a scale
 * tween on the object. Awake creates anim, which both play methods rely on.
 */
#include "play/SpriteGirl.h"

#include "platform/runtime/Animator.h"
#include "platform/runtime/Tween.h"
#include "ui/PanelFrame.h"

namespace {

constexpr Vector2 kSize{92, 118};
constexpr int kOrder = 505;

}  // namespace

SpriteGirl* SpriteGirl::Create(GameObject* parent, Vector3 at) {
    GameObject* object = PanelFrame::Image(parent, "GIRL", "Img/people/girl", kSize, at, kOrder);
    return object->AddComponent<SpriteGirl>();
}

void SpriteGirl::Awake() {
    anim = gameObject->AddComponent<SkeletonAnimation>();
    anim->art = "girl";
    anim->SetAnimation(0, "static", true);
}

void SpriteGirl::PlayAnimationForHappy_Wolf() {
    anim->SetAnimation(0, "happy_generate", false);
    // Queued behind the opening animation, which plays once, and then repeated.
    anim->AddAnimation(0, "happy_loop", true);
    // The loop below never ends by itself, so an earlier tween is removed before two of them pull
    // at the same scale.
    Tweens::Kill(gameObject);
    Tweens::Sequence()
        .Append(Tweens::Scale(gameObject, {0.94f, 1.12f, 1}, 0.3f).SetEase(Ease::OutQuad))
        .Append(Tweens::Scale(gameObject, 1, 0.3f).SetEase(Ease::InQuad))
        .SetLoops(-1)
        .SetTarget(gameObject);
}

void SpriteGirl::PlayLoseAn() {
    anim->SetAnimation(0, "sad", false);
    anim->AddAnimation(0, "static", true);
    Tweens::Kill(gameObject);
    // The happy loop may have been stopped in mid-stretch, so the sag starts from normal size.
    gameObject->localScale = {1, 1, 1};
    Tweens::Sequence()
        .Append(Tweens::Scale(gameObject, {1.04f, 0.88f, 1}, 0.6f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(gameObject, 1, 0.6f).SetEase(Ease::InSine))
        .SetTarget(gameObject);
}
