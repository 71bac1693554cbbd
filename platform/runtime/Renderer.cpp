/*
 * Builds the sorted list of what to draw from the live scene objects. Collect walks the registry,
 * skips objects that are destroyed, inactive or have neither sprite nor text, converts the rest to
 * screen space through the main camera and attaches the clip box gathered from their ancestors.
 * The sorting layer names are shared state: a name's position in the list is its rank, for drawing
 * and for hit tests alike.
 */
#include "platform/runtime/Renderer.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObjectRegistry.h"

namespace {

std::vector<std::string>& LayerNames() {
    static auto* names = new std::vector<std::string>{"Default"};
    return *names;
}

// The screen box of one clip area, rotation included by taking the box around its corners.
void ClipBox(const GameObject& o, const Camera& camera, Vector2& lo, Vector2& hi) {
    const ClipArea& area = *o.clip;
    // Starts inverted, so the first corner sets both bounds.
    lo = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    hi = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            const Vector3 local{area.offset.x + sx * area.size.x, area.offset.y + sy * area.size.y,
                                0};
            const Vector3 screen = camera.WorldToScreenPoint(o.TransformPoint(local));
            lo = {std::min(lo.x, screen.x), std::min(lo.y, screen.y)};
            hi = {std::max(hi.x, screen.x), std::max(hi.y, screen.y)};
        }
    }
}

// Intersects the clip areas of the object and its ancestors into the item's clip box.
void ApplyClips(const GameObject& o, const Camera& camera, DrawItem& item) {
    for (const GameObject* g = &o; g; g = g->parent()) {
        if (!g->clip) continue;
        Vector2 lo, hi;
        ClipBox(*g, camera, lo, hi);
        // Each further area can only shrink the box: x from 0 to 100 met with 60 to 200 leaves 60
        // to 100. Areas that do not overlap leave a minimum above the maximum.
        if (item.clipped) {
            lo = {std::max(lo.x, item.clipMin.x), std::max(lo.y, item.clipMin.y)};
            hi = {std::min(hi.x, item.clipMax.x), std::min(hi.y, item.clipMax.y)};
        }
        item.clipped = true;
        item.clipMin = lo;
        item.clipMax = hi;
    }
}

}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
    LayerNames() = names;
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // An unknown name ranks as "Default". The check stops the recursion when "Default" itself is
    // not in the list, and the rank is then 0.
    if (name != "Default") return IndexOf("Default");
    return 0;
}

std::vector<DrawItem> Renderer::Collect() {
    std::vector<DrawItem> items;
    Collect(items);
    return items;
}

void Renderer::Collect(std::vector<DrawItem>& out) {
    // Clearing keeps the capacity, so a caller that passes the same vector again avoids new
    // allocations.
    out.clear();
    const Camera& camera = Camera::main();
    float ppu = camera.pixelsPerUnit();
    for (const auto& object : GameObject::Registry::Get().objects) {
        const GameObject& o = *object;
        if (o.destroyed() || (!o.sprite && !o.text) || !o.activeInHierarchy()) continue;
        Vector3 screen = camera.WorldToScreenPoint(o.position());
        Vector3 scale = o.lossyScale();
        DrawItem item;
        // Sprite and text are pointed to, not copied, so the list must be used before its objects
        // are freed or lose them.
        item.sprite = o.sprite ? &*o.sprite : nullptr;
        item.text = o.text ? &*o.text : nullptr;
        item.center = {screen.x, screen.y};
        // Turns world scale into pixels per local unit: scale 2 at 100 pixels per unit gives 200.
        item.scale = {scale.x * ppu, scale.y * ppu};
        item.rotation = o.rotation();
        item.layer = SortingLayers::IndexOf(o.sortingLayer);
        item.order = o.sortingOrder;
        item.serial = o.serial();
        ApplyClips(o, camera, item);
        out.push_back(item);
    }
    // Objects are already in creation order, so a stable sort keeps it for ties.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
}
