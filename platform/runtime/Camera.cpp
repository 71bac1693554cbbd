/*
 * Converts between world, screen and viewport coordinates with a single scale, the camera's
 * position lying at the middle of the screen.
 */
#include "platform/runtime/Camera.h"

#include "platform/runtime/GameObject.h"

float Camera::pixelsPerUnit() const {
    return Screen::height / (2 * orthographicSize);
}

void Camera::PlaceScreenCanvas(GameObject* root) const {
    root->localPosition = {position.x, position.y, 0};
    const float unit = 1 / pixelsPerUnit();
    root->localScale = {unit, unit, 1};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    float ppu = pixelsPerUnit();
    // With the camera at x 0 and 100 pixels a unit, world x 1 lands at 100 + 360 = 460.
    return {(world.x - position.x) * ppu + Screen::width / 2.0f,
            (world.y - position.y) * ppu + Screen::height / 2.0f, world.z - position.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float ppu = pixelsPerUnit();
    // Screen z counts from the camera: 10 with the camera at z -10 gives world z 0.
    return {(screen.x - Screen::width / 2.0f) / ppu + position.x,
            (screen.y - Screen::height / 2.0f) / ppu + position.y, screen.z + position.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / Screen::width, s.y / Screen::height, s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(
        {viewport.x * Screen::width, viewport.y * Screen::height, viewport.z});
}

Camera& Camera::main() {
    static Camera camera;
    return camera;
}
