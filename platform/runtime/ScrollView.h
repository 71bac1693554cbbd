#pragma once

#include <functional>

#include "platform/runtime/GameObject.h"

// A vertical scroll view: the object it sits on is the viewport (its touch area takes the
// presses), `content` a child that slides up and down between minY and maxY. A finger drags the
// content once it has moved dragThreshold pixels (letting go of any button it pressed inside the
// content), and a flick glides on, slowing down; the mouse wheel and the page keys slide it
// smoothly by wheelStep and pageStep. Positions are the viewport's local units.
class ScrollView : public Behaviour {
  public:
    Ref<GameObject> content;
    float minY = 0;
    float maxY = 0;
    float dragThreshold = 8;
    // The share of a glide's speed left after one second.
    float decelerationRate = 0.135f;
    float wheelStep = 240;
    float pageStep = 1280;
    // While false the view takes no scrolling and stands still.
    bool vertical = true;
    // Runs after every frame in which the content moved.
    std::function<void()> onValueChanged;

    void Update() override;

    float y() const;
    // Places the content at y, kept within the bounds, and stops any movement.
    void SetY(float y);
    // Slides the content smoothly by `by` units, within the bounds.
    void ScrollBy(float by);
    void StopMovement();
    bool dragging() const { return dragging_; }
    // Whether the content is moving: dragged, gliding or sliding to a wheel or page target.
    bool moving() const;
    float velocity() const { return velocity_; }

  private:
    bool PressOnView() const;
    float FingerY() const;
    void Move(float y);
    void Track();
    void Glide(float dt);
    void Slide(float dt);
    void CancelPresses(GameObject* object);

    bool tracking_ = false;
    bool dragging_ = false;
    float pressFingerY_ = 0;
    float pressContentY_ = 0;
    float velocity_ = 0;
    bool sliding_ = false;
    float target_ = 0;
    bool moved_ = false;
};
