#pragma once

#include "platform/runtime/Vector.h"

// The screen: the logical canvas of 720 x 1280 pixels whatever the window is.
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
};

// Orthographic camera: `orthographicSize` is half the visible height in world units (6.4 shows
// 12.8 units, 100 pixels a unit at 1280 pixels high).
class GameObject;

class Camera {
  public:
    Vector3 position{0, 0, -10};
    float orthographicSize = 6.4f;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    float pixelsPerUnit() const;
    // Puts a root object over the camera's view at one local unit a screen pixel, as the
    // screen-sized overlays (the panels' canvas, the loading curtain, a video) are laid out.
    void PlaceScreenCanvas(GameObject* root) const;

    static Camera& main();
};
