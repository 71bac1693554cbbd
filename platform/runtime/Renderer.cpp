#include "platform/runtime/Renderer.h"

#include <algorithm>

#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObjectRegistry.h"

namespace {

std::vector<std::string>& LayerNames() {
    static auto* names = new std::vector<std::string>{"Default"};
    return *names;
}

}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
    LayerNames() = names;
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    if (name != "Default") return IndexOf("Default");
    return 0;
}

std::vector<DrawItem> Renderer::Collect() {
    std::vector<DrawItem> items;
    Collect(items);
    return items;
}

void Renderer::Collect(std::vector<DrawItem>& out) {
    out.clear();
    const Camera& camera = Camera::main();
    float ppu = camera.pixelsPerUnit();
    for (const auto& object : GameObject::Registry::Get().objects) {
        const GameObject& o = *object;
        if (o.destroyed() || (!o.sprite && !o.text) || !o.activeInHierarchy()) continue;
        Vector3 screen = camera.WorldToScreenPoint(o.position());
        Vector3 scale = o.lossyScale();
        DrawItem item;
        item.sprite = o.sprite ? &*o.sprite : nullptr;
        item.text = o.text ? &*o.text : nullptr;
        item.center = {screen.x, screen.y};
        item.scale = {scale.x * ppu, scale.y * ppu};
        item.rotation = o.rotation();
        item.layer = SortingLayers::IndexOf(o.sortingLayer);
        item.order = o.sortingOrder;
        item.serial = o.serial();
        out.push_back(item);
    }
    // Objects are already in creation order, so a stable sort keeps it for ties.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
}
