/*
 * Scrolls a content object vertically by drag, wheel and page keys. Update begins tracking at a
 * press on the view, and Track moves the content with the finger; the speed left at release feeds
 * Glide, while wheel and key steps set a target for Slide. Drag, glide and slide exclude one
 * another, and all three go through Move, which clamps the position and records whether
 * onValueChanged is due.
 */
#include "platform/runtime/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"

namespace {

// Below this speed (units per second) a glide stops.
constexpr float kStopSpeed = 5;
// How fast a wheel or page slide closes on its target: the share left after a second.
constexpr float kSlideRate = 1e-6f;

bool IsWithin(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

}  // namespace

float ScrollView::y() const {
    return content ? content->localPosition.y : 0;
}

void ScrollView::SetY(float y) {
    // Ends tracking as well, so during a drag the content stays where it is put until a new press.
    StopMovement();
    Move(y);
}

void ScrollView::ScrollBy(float by) {
    if (!vertical || !content || tracking_) return;
    // Steps made during a slide add to its target: from 0, two quick steps of 100 aim at 200.
    const float from = sliding_ ? target_ : y();
    target_ = std::clamp(from + by, minY, maxY);
    velocity_ = 0;
    sliding_ = true;
}

void ScrollView::StopMovement() {
    velocity_ = 0;
    sliding_ = false;
    tracking_ = dragging_ = false;
}

bool ScrollView::moving() const {
    return dragging_ || sliding_ || velocity_ != 0;
}

void ScrollView::Move(float y) {
    if (!content) return;
    // std::clamp requires minY <= maxY.
    y = std::clamp(y, minY, maxY);
    if (content->localPosition.y == y) return;
    content->localPosition.y = y;
    moved_ = true;
}

bool ScrollView::PressOnView() const {
    const Vector3 world = Camera::main().ScreenToWorldPoint(Input::pressPosition);
    return IsWithin(Input::OverlapPoint({world.x, world.y}), gameObject);
}

float ScrollView::FingerY() const {
    const Vector3 world = Camera::main().ScreenToWorldPoint(Input::mousePosition);
    return gameObject->InverseTransformPoint(world).y;
}

void ScrollView::CancelPresses(GameObject* object) {
    if (auto* button = object->GetComponent<Button>()) button->CancelPress();
    for (GameObject* child : object->children()) CancelPresses(child);
}

void ScrollView::Track() {
    const float finger = FingerY();
    if (!dragging_ && std::fabs(finger - pressFingerY_) >= dragThreshold) {
        dragging_ = true;
        // The gesture is now a scroll, so buttons in the content give up their press.
        CancelPresses(content.get());
    }
    if (dragging_) {
        const float before = y();
        // Measured from the press rather than the last frame, so clamping at a bound builds up no
        // offset: pressed at 10 with the content at 50, a finger at 35 gives 75.
        Move(pressContentY_ + finger - pressFingerY_);
        if (Time::deltaTime > 0) {
            const float now = (y() - before) / Time::deltaTime;
            // Smooths the speed kept for the glide: a 0.02 s frame takes in 20% of the difference,
            // one of 0.1 s or longer all of it.
            velocity_ += (now - velocity_) * std::min(1.0f, Time::deltaTime * 10);
        }
    }
    if (Input::GetMouseButtonUp()) {
        tracking_ = false;
        if (!dragging_) velocity_ = 0;
        dragging_ = false;
    }
}

void ScrollView::Glide(float dt) {
    if (velocity_ == 0) return;
    const float before = y();
    Move(before + velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    // At a bound, or too slow to see, the glide ends.
    if (std::fabs(velocity_) < kStopSpeed || y() == before) velocity_ = 0;
}

void ScrollView::Slide(float dt) {
    if (!sliding_) return;
    const float left = target_ - y();
    if (std::fabs(left) < 0.5f) {
        Move(target_);
        sliding_ = false;
        return;
    }
    // The power keeps the pace independent of frame rate: 0.5 s leaves a factor of 0.001 of the
    // distance, however many frames it spans.
    Move(y() + left * (1 - std::pow(kSlideRate, dt)));
}

void ScrollView::Update() {
    moved_ = false;
    if (!content || !vertical) {
        StopMovement();
        return;
    }
    if (Input::GetMouseButtonDown() && PressOnView()) {
        StopMovement();
        tracking_ = true;
        const Vector3 world = Camera::main().ScreenToWorldPoint(Input::pressPosition);
        pressFingerY_ = gameObject->InverseTransformPoint(world).y;
        pressContentY_ = y();
    }
    if (tracking_) {
        Track();
    } else {
        if (Input::mouseScrollDelta != 0) ScrollBy(-Input::mouseScrollDelta * wheelStep);
        if (Input::GetPageKeys() != 0)
            ScrollBy(-static_cast<float>(Input::GetPageKeys()) * pageStep);
        Glide(Time::deltaTime);
        Slide(Time::deltaTime);
    }
    if (moved_ && onValueChanged) onValueChanged();
}
