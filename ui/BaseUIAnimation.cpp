/*
 * Flies an icon to a counter in two stages: a short pop in size where it stands, then a curved
 * flight whose time depends on the distance. Each stage starts from the completion of the one
 * before, and the caller's arrived callback is handed along and runs at the end of the flight.
 */
#include <algorithm>
#include <cmath>

#include "platform/runtime/Tween.h"
#include "ui/UIManager.h"

namespace {

constexpr float kPopTime = 0.1f;
constexpr float kShortestFlight = 4.3f;
constexpr float kLongestFlight = 6.3f;
constexpr float kFlightSpeed = 5.2f;
// The curve bows out sideways by this share of the distance.
constexpr float kBow = 0.25f;

}  // namespace

float BaseUIAnimation::FlightTime(float distance) {
    if (distance > kLongestFlight) return 1.0192308f;
    // Short flights count as 4.3 long: a distance of 2 takes 4.3 / 5.2, about 0.83 s, while 5.2
    // takes 1 s.
    return std::max(distance, kShortestFlight) / kFlightSpeed;
}

void BaseUIAnimation::GatherAnimation(GameObject* icon, GameObject* counter,
                                      std::function<void()> arrived) {
    ++flyCount;
    icon->localScale = {0.5f, 0.5f, 1};
    Ref<GameObject> target = counter;
    Tweens::Scale(icon, Vector3{1.1f, 1.1f, 1}, kPopTime)
        .OnComplete([icon, target, arrived = std::move(arrived)]() mutable {
            // A counter gone with its scene leaves the icon nowhere to go.
            if (!target) return;
            FlyNew(icon, target.get(), std::move(arrived));
        });
}

void BaseUIAnimation::FlyNew(GameObject* icon, GameObject* counter, std::function<void()> arrived) {
    // Must come before the positions are read: only under the same parent are the two
    // localPositions comparable.
    icon->SetParent(counter->parent(), true);
    const Vector3 from = icon->localPosition;
    const Vector3 to = counter->localPosition;
    const Vector3 along = to - from;
    const float distance = std::sqrt(along.x * along.x + along.y * along.y);
    // The path turned by a quarter circle and scaled: for along = (4, 0) the bow is (0, 1), so the
    // curve passes through from + (2, 1).
    const Vector3 bow{-along.y * kBow, along.x * kBow, 0};
    const Vector3 middle = from + along * 0.5f + bow;
    Tweens::Path(icon, {middle, {to.x, to.y, from.z}}, FlightTime(distance), PathType::CatmullRom,
                 PathMode::TopDown2D, 10, true)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(arrived));
}
