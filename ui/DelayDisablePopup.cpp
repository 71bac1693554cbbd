#include "ui/DelayDisablePopup.h"

#include "platform/runtime/Time.h"

void DelayDisablePopup::Update() {
    // Updates run only while the object is shown, so a gap means it was hidden in between.
    if (lastFrame_ != Time::frameCount - 1) GameObject::Destroy(gameObject, kSeconds);
    lastFrame_ = Time::frameCount;
}
