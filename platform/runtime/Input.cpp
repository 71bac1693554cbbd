/*
 * Turns the pointer, key and wheel events queued between frames into per-frame state, and finds
 * the touch areas under a world point. The queueing calls only append; BeginFrame replays the
 * queue in arrival order, and the getters report the outcome until the next BeginFrame or Reset.
 * The hit tests keep no state and walk the object registry afresh on each call.
 */
#include "platform/runtime/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObjectRegistry.h"
#include "platform/runtime/Renderer.h"

Vector3 Input::mousePosition;
Vector3 Input::pressPosition;
float Input::mouseScrollDelta = 0;

namespace {

using Event = Input::Event;

struct PointerState {
    std::vector<Event> queue;  // keeps its capacity from frame to frame
    bool down = false, held = false, up = false, back = false, resumed = false;
    int pages = 0;
};

PointerState& P() {
    // Never deleted, so input calls made while static objects are destroyed at exit still find it.
    static PointerState* state = new PointerState;
    return *state;
}

bool Contains(const GameObject& o, Vector2 world) {
    const TouchArea& area = *o.touch;
    // In the object's local space, a width of 2 with offset 0.5 accepts x from -0.5 to 1.5, edges
    // included.
    Vector3 local = o.InverseTransformPoint({world.x, world.y, 0});
    return std::fabs(local.x - area.offset.x) <= area.size.x / 2 &&
           std::fabs(local.y - area.offset.y) <= area.size.y / 2;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && P().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && P().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && P().up;
}
int Input::touchCount() {
    // The release frame still counts as one touch, although held is already false by then.
    return P().held || P().down || P().up ? 1 : 0;
}
bool Input::GetBackKeyDown() {
    return P().back;
}
int Input::GetPageKeys() {
    return P().pages;
}
bool Input::GetApplicationResumed() {
    return P().resumed;
}

void Input::Queue(const Event& event) {
    P().queue.push_back(event);
}

void Input::PointerDown(float x, float y) {
    P().queue.push_back({Event::Down, x, y});
}
void Input::PointerMove(float x, float y) {
    P().queue.push_back({Event::Move, x, y});
}
void Input::PointerUp(float x, float y) {
    P().queue.push_back({Event::Up, x, y});
}
void Input::BackKey() {
    P().queue.push_back({Event::Back, 0, 0});
}
void Input::Wheel(float notches) {
    P().queue.push_back({Event::Wheel, notches, 0});
}
void Input::PageKey(int pages) {
    P().queue.push_back({Event::Page, static_cast<float>(pages), 0});
}
void Input::ApplicationResume() {
    P().queue.push_back({Event::Resume, 0, 0});
}

void Input::BeginFrame() {
    PointerState& p = P();
    // held is not cleared, because a press lasts across frames until its Up arrives.
    p.down = p.up = p.back = p.resumed = false;
    p.pages = 0;
    mouseScrollDelta = 0;
    for (const Event& e : p.queue) {
        // The recorder must not queue events: growing the vector would invalidate this loop.
        if (recorder) recorder(e);
        if (e.kind == Event::Wheel) {
            mouseScrollDelta += e.x;
            continue;
        }
        if (e.kind == Event::Page) {
            p.pages += static_cast<int>(e.x);
            continue;
        }
        if (e.kind == Event::Back || e.kind == Event::Resume) {
            (e.kind == Event::Back ? p.back : p.resumed) = true;
            continue;
        }
        // Only pointer events get here; for wheel and page events x is a count, not a position.
        mousePosition = {e.x, e.y, 0};
        if (e.kind == Event::Down) {
            pressPosition = mousePosition;
            p.down = true;
            p.held = true;
        } else if (e.kind == Event::Up && p.held) {
            // Down and Up within one frame leave down and up true and held false, so a quick tap
            // is still seen.
            p.up = true;
            p.held = false;
        }
    }
    p.queue.clear();
}

// Forgets a held press without reporting its release; an Up arriving later only moves the
// position.
void Input::Reset() {
    PointerState& p = P();
    p.queue.clear();
    p.down = p.held = p.up = p.back = p.resumed = false;
    p.pages = 0;
    mouseScrollDelta = 0;
    mousePosition = {};
    pressPosition = {};
}

std::vector<GameObject*> Input::OverlapPointAll(Vector2 world) {
    std::vector<GameObject*> hits;
    for (const auto& object : GameObject::Registry::Get().objects) {
        GameObject* o = object.get();
        // Destroyed objects stay registered until the end of the frame, so they are skipped here.
        if (!o->touch || !o->touch->enabled || o->destroyed() || !o->activeInHierarchy()) continue;
        if (Contains(*o, world)) hits.push_back(o);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const GameObject* a, const GameObject* b) {
        int la = SortingLayers::IndexOf(a->sortingLayer),
            lb = SortingLayers::IndexOf(b->sortingLayer);
        if (la != lb) return la > lb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        // Equal layer and order: the later created object wins, so serials 7 and 9 come out as 9,
        // 7.
        return a->serial() > b->serial();
    });
    return hits;
}

GameObject* Input::OverlapPoint(Vector2 world) {
    std::vector<GameObject*> hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}
