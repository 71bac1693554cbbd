#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Vector.h"

struct SpriteVisual;
struct TextVisual;

// One thing to draw, in screen pixels of the canvas (origin bottom left, y up).
struct DrawItem {
    const SpriteVisual* sprite = nullptr;
    const TextVisual* text = nullptr;
    Vector2 center;       // screen pixels
    Vector2 scale{1, 1};  // pixels per local unit along x and y (the object's world scale x camera)
    float rotation = 0;   // degrees
    int layer = 0;        // sorting layer index
    int order = 0;        // sorting order
    uint64_t serial = 0;  // creation order, ties last
    // Drawn only inside the box clipMin..clipMax (screen pixels) that the clip areas of the
    // object and its ancestors leave; an empty box hides it.
    bool clipped = false;
    Vector2 clipMin, clipMax;
};

// Sorting layers from back to front; unknown names draw with "Default".
class SortingLayers {
  public:
    static void Set(const std::vector<std::string>& names);
    static int IndexOf(const std::string& name);
};

// A backend's drawing. The frame loop collects the active visuals, sorts them by layer, order
// and creation, and hands them over once per frame.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Draw(const std::vector<DrawItem>& items) = 0;
    // Collects what the current scene shows, sorted back to front.
    static std::vector<DrawItem> Collect();
    // The same into a list kept by the caller, so the frame loop reuses its memory.
    static void Collect(std::vector<DrawItem>& out);
};
