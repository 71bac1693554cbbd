/*
 * Turns the frame's pointer input into presses, releases and clicks on one object, with a scale
 * tween as feedback. Update and CancelPress decide when a press begins or ends; Press and Release
 * change the state first, then start the tween, then run the callbacks.
 */
#include "platform/runtime/Button.h"

#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Tween.h"

namespace {
constexpr float kSqueezeSeconds = 0.08f;
constexpr float kReboundSeconds = 0.2f;
}  // namespace

bool Button::Hit(const Vector3& screen) const {
    Vector3 world = Camera::main().ScreenToWorldPoint(screen);
    return Input::OverlapPoint({world.x, world.y}) == gameObject;
}

void Button::Update() {
    if (!interactable) {
        if (pressed_) Release(false);
        return;
    }
    // Not an else: a press and its release can both belong to this frame.
    if (!pressed_ && Input::GetMouseButtonDown() && Hit(Input::pressPosition)) Press();
    if (pressed_ && Input::GetMouseButtonUp()) Release(Hit(Input::mousePosition));
}

void Button::CancelPress() {
    if (pressed_) Release(false);
}

void Button::Press() {
    pressed_ = true;
    restScale_ = gameObject->localScale;
    Tweens::Kill(gameObject);
    Tweens::Scale(gameObject, restScale_ * pressedScale, kSqueezeSeconds);
    if (onPress) onPress();
}

void Button::Release(bool onButton) {
    pressed_ = false;
    // A quick tap can end while the squeeze still runs, and both tweens would drive the same
    // scale.
    Tweens::Kill(gameObject);
    Tweens::Scale(gameObject, restScale_, kReboundSeconds).SetEase(Ease::OutBack);
    if (onRelease) onRelease(onButton);
    if (onButton && onClick) onClick();
}
