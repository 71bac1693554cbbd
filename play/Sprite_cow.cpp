/*
 * Shows each character as one still picture and moves it with tweens to suggest a skeletal
 * animation. Create builds the picture, its SkeletonAnimation and an optional bubble; the reaction
 * methods then go through Play, which sets track 0 and lets Motion run the matching scale or
 * rotation tween. When a one-shot animation ends with nothing queued, the completion callback set
 * in Create returns to "static". An empty boss selects the animal's reaction, any other value the
 * boss's.
 */
#include "play/Sprite_cow.h"

#include "level/LevelReader.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Tween.h"
#include "ui/PanelFrame.h"

namespace {

constexpr Vector2 kAnimalSize{84, 84};
constexpr Vector2 kBossSize{124, 116};
constexpr int kOrder = 505;
constexpr float kWalkTime = 0.8f;
// Animals come in from beyond the screen's side.
constexpr float kOffScreen = 460;

}  // namespace

std::string Sprite_cow::Picture(SpritePeopleType type, const std::string& boss) {
    if (!boss.empty()) return "Img/people/" + boss;
    // The enum value is the index, so PeopleNames must keep the order of SpritePeopleType.
    return "Img/people/" + LevelReader::PeopleNames().at(static_cast<size_t>(type));
}

Sprite_cow* Sprite_cow::Create(GameObject* parent, SpritePeopleType type, const std::string& boss,
                               Vector3 home, const std::string& targetIcon) {
    const std::string picture = Picture(type, boss);
    GameObject* object =
        PanelFrame::Image(parent, boss.empty() ? "Sprite_cow" : "Sprite_boss", picture,
                          boss.empty() ? kAnimalSize : kBossSize, home, kOrder);
    auto* animal = object->AddComponent<Sprite_cow>();
    animal->type = type;
    animal->boss = boss;
    animal->home = home;
    animal->anim = object->AddComponent<SkeletonAnimation>();
    // The art name reuses the last part of the picture's path: "Img/people/wolf" gives
    // "people_wolf".
    animal->anim->art = "people_" + picture.substr(picture.rfind('/') + 1);
    animal->anim->onComplete = [animal](int track, const std::string& done) {
        // Anything played once ends in the idle pose, unless something was queued after it.
        const SkeletonAnimation::Track& now = animal->anim->tracks[static_cast<size_t>(track)];
        // A finished "static" is left alone, so the idle pose does not restart itself.
        if (done != "static" && !now.current.loop && now.queue.empty())
            animal->Play("static", true);
    };
    if (!targetIcon.empty()) {
        // The bubble is a child of the animal, so it walks, hops and tilts with it.
        GameObject* bubble = PanelFrame::Image(object, "SpeechBubble", "Img/people/bubble",
                                               {46, 42}, {34, 32, 0}, kOrder + 1);
        PanelFrame::Image(bubble, "Icon", targetIcon, {28, 28}, {0, 2, 0}, kOrder + 2);
    }
    // Play uses anim, so this has to wait until the component exists.
    animal->Play("static", true);
    return animal;
}

std::string Sprite_cow::Current() const {
    return anim->Current(0);
}

void Sprite_cow::Play(const std::string& animation, bool loop) {
    anim->SetAnimation(0, animation, loop);
    Motion(animation);
}

// What the table's animation looks like on the still picture.
void Sprite_cow::Motion(const std::string& animation) {
    // A killed tween leaves its object halfway, so scale and rotation are put back before the next
    // motion starts. Position is not reset here.
    Tweens::Kill(gameObject);
    gameObject->localScale = {1, 1, 1};
    gameObject->localRotation = 0;
    const float length = anim->Duration(animation);
    if (animation == "happy" || animation == "ready") {
        const float hop = animation == "happy" ? 1.18f : 1.08f;
        // The "happy" hop repeats without end even when the track plays once; it stops when the
        // next Play, such as the fall back to "static", kills it here.
        Tweens::Sequence()
            .Append(Tweens::Scale(gameObject, {0.92f, hop, 1}, length / 2).SetEase(Ease::OutQuad))
            .Append(Tweens::Scale(gameObject, 1, length / 2).SetEase(Ease::InQuad))
            .SetLoops(animation == "happy" ? -1 : 1)
            .SetTarget(gameObject);
    } else if (animation == "sad") {
        Tweens::Sequence()
            .Append(Tweens::Scale(gameObject, {1.05f, 0.86f, 1}, length / 2).SetEase(Ease::OutSine))
            .Append(Tweens::Scale(gameObject, 1, length / 2).SetEase(Ease::InSine))
            .SetTarget(gameObject);
    } else if (animation == "angry" || animation == "skill") {
        // Four equal quarters fill the animation's length, and the last one returns to 0 so the
        // figure ends upright.
        Tweens::Sequence()
            .Append(Tweens::Rotate(gameObject, -8, length / 4))
            .Append(Tweens::Rotate(gameObject, 8, length / 4))
            .Append(Tweens::Rotate(gameObject, -8, length / 4))
            .Append(Tweens::Rotate(gameObject, 0, length / 4))
            .SetTarget(gameObject);
    } else if (animation == "walk") {
        Tweens::Sequence()
            .Append(Tweens::Rotate(gameObject, -5, 0.2f))
            .Append(Tweens::Rotate(gameObject, 5, 0.2f))
            .SetLoops(-1)
            .SetTarget(gameObject);
    }
}

void Sprite_cow::SpriteCallMove() {
    // A home left of the centre is entered from x = -460, one at 0 or more from x = 460.
    const float side = home.x < 0 ? -1.0f : 1.0f;
    gameObject->localPosition = {side * kOffScreen, home.y, 0};
    // A figure coming from the right walks left, so it is mirrored until it arrives.
    gameObject->sprite->flipX = side > 0;
    Play("walk", true);
    // The slide starts after Play, because Motion begins by killing the object's tweens.
    Tweens::LocalMoveX(gameObject, home.x, kWalkTime).SetEase(Ease::OutSine).OnComplete([this] {
        gameObject->sprite->flipX = false;
        Play("static", true);
    });
}

void Sprite_cow::FinishSpriteNumber() {
    if (boss.empty())
        Play("happy", false);
    else
        Play("angry", false);
}

void Sprite_cow::PlayAnimationForHappy_Wolf() {
    Play("happy", true);
}

void Sprite_cow::PlayLoseAn(bool bcontinue) {
    if (!boss.empty())
        Play(bcontinue ? "angry" : "happy", !bcontinue);
    else
        Play(bcontinue ? "ready" : "sad", false);
}

void Sprite_cow::PlayWin() {
    if (boss.empty()) {
        Play("happy", true);
        return;
    }
    Play("sad", false);
    // The queued walk keeps the completion callback from playing "static", whose Motion would kill
    // the tweens on this object while it slides out.
    anim->AddAnimation(0, "walk", true);
    const float side = home.x < 0 ? -1.0f : 1.0f;
    // The slide waits until "sad" is over, then takes 1.6 s, twice as long as walking in.
    Tweens::LocalMoveX(gameObject, side * kOffScreen, kWalkTime * 2)
        .SetDelay(anim->Duration("sad"))
        .SetEase(Ease::InSine);
}
