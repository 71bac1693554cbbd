/*
 * Feeds pointer and key events into the engine, hit-tests touch areas, converts camera coordinates
 * and inspects the collected draw list. Input is queued and becomes visible when a frame starts,
 * so those tests step between sending and checking. Hit tests and Renderer::Collect read the
 * objects as they stand and need no step. Sorting layers are shared by the whole process, so a
 * test that sets its own list puts the plain one back at its end.
 */
#include <string>
#include <vector>

#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Renderer.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

using InputTest = RuntimeTest;
using CameraTest = RuntimeTest;
using DrawListTest = RuntimeTest;

// Gives the object a touch area one unit square and centred on it, so a point within half a unit
// on both axes hits. The order and the layer decide which of several overlapping areas is on top.
GameObject* Button(const std::string& name, Vector3 at, int order, const char* layer = "Default") {
    GameObject* o = GameObject::Create(name);
    o->localPosition = at;
    o->sortingOrder = order;
    o->sortingLayer = layer;
    o->touch = TouchArea{{1, 1}, {0, 0}, true};
    return o;
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (auto* o : objects) names.push_back(o->name);
    return names;
}

TEST_F(InputTest, PointerEventsAreSeenAtTheNextFrameStart) {
    Input::PointerDown(100, 200);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    Engine::Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition, (Vector3{100, 200, 0}));
    // A move while the button is held changes the position but raises no new down edge.
    Input::PointerMove(130, 200);
    Engine::Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition.x, 130);
    Input::PointerUp(160, 200);
    Engine::Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    // The up edge lasts a single frame, like the down edge, and the touch is no longer counted in
    // this one.
    Engine::Step();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, TapWithinOneFrameIsBothDownAndUp) {
    Input::PointerDown(10, 10);
    Input::PointerUp(10, 10);
    Engine::Step();
    // Both edges show in the same frame and the button is never seen as held, so code that watches
    // just GetMouseButton misses such a tap.
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST_F(InputTest, BackKeyLastsOneFrame) {
    Input::BackKey();
    Engine::Step();
    EXPECT_TRUE(Input::GetBackKeyDown());
    Engine::Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputTest, OverlapFindsActiveEnabledAreasTopmostFirst) {
    // Layers are listed from back to front and weigh more than the order within a layer, so "ui"
    // with order -10 still beats "high" with 5.
    SortingLayers::Set({"Default", "UI"});
    Button("low", {0, 0, 0}, 1);
    Button("high", {0.2f, 0, 0}, 5);
    Button("ui", {0.3f, 0.3f, 0}, -10, "UI");
    Button("later", {0, 0.1f, 0}, 5);  // ties on order: the newer one is on top
    Button("off", {0, 0, 0}, 9)->SetActive(false);
    Button("disabled", {0, 0, 0}, 9)->touch->enabled = false;
    Button("far", {3, 0, 0}, 9);
    // No step follows, so the object is still in memory, but being marked is enough to keep it out
    // of the hits.
    GameObject::Destroy(Button("gone", {0, 0, 0}, 9));
    // The point lies inside the unit squares of all but "far", which begins at x 2.5, so the other
    // absentees are missing because of their state and not their place.
    EXPECT_EQ(Names(Input::OverlapPointAll({0.1f, 0.1f})),
              (std::vector<std::string>{"ui", "later", "high", "low"}));
    EXPECT_EQ(Input::OverlapPoint({0.1f, 0.1f})->name, "ui");
    EXPECT_EQ(Input::OverlapPoint({10, 10}), nullptr);
    SortingLayers::Set({"Default"});
}

TEST_F(InputTest, OverlapUsesTheAreaInTheObjectsSpace) {
    GameObject* board = GameObject::Create("board");
    board->localPosition = {1, 1, 0};
    board->localScale = {2, 2, 1};
    GameObject* cell = GameObject::Create("cell", board);
    cell->localPosition = {0.76f, 0, 0};
    // Size and offset are in the cell's own units, and the board's scale doubles both. The area
    // covers x 1.76 to 3.28 and y 0.64 to 2.16, so the test points lie just inside or outside its
    // edges.
    cell->touch = TouchArea{{0.76f, 0.76f}, {0, 0.2f}, true};
    struct Case {
        Vector2 world;
        bool hit;
    };
    // The cell's centre is at (2.52, 1); its area is 1.52 wide and shifted up by 0.4.
    const Case cases[] = {{{2.52f, 1.4f}, true},
                          {{3.2f, 2.0f}, true},
                          {{3.4f, 1.4f}, false},
                          {{2.52f, 0.5f}, false},
                          {{2.52f, 2.2f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Input::OverlapPoint(c.world) == cell, c.hit) << c.world.x << "," << c.world.y;
}

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
    Camera& camera = Camera::main();
    // At 100 pixels per unit the 720 by 1280 screen shows 7.2 by 12.8 units, with the camera at
    // its centre. For example (0.76, -1.52) lands on 360 + 76 = 436 and 640 - 152 = 488.
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 100);
    struct Case {
        Vector3 world, screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {360, 640, 10}},
        {{-3.6f, -6.4f, 0}, {0, 0, 10}},  // screen origin is the bottom left
        {{3.6f, 6.4f, 0}, {720, 1280, 10}},
        {{0.76f, -1.52f, 0}, {436, 488, 10}},
    };
    for (const Case& c : cases) {
        Vector3 s = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // The screen point goes back with the depth it came with, so the pair of conversions has
        // to cancel out.
        Vector3 back = camera.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-5f);
        EXPECT_NEAR(back.y, c.world.y, 1e-5f);
    }
    Vector3 v = camera.WorldToViewportPoint({3.6f, 0, 0});
    EXPECT_NEAR(v.x, 1, 1e-6f);
    EXPECT_NEAR(v.y, 0.5f, 1e-6f);
    // Viewport coordinates run from 0 to 1 from the bottom left: 0.25 * 7.2 - 3.6 = -1.8 and 0.75
    // * 12.8 - 6.4 = 3.2.
    Vector3 w = camera.ViewportToWorldPoint({0.25f, 0.75f, 0});
    EXPECT_NEAR(w.x, -1.8f, 1e-5f);
    EXPECT_NEAR(w.y, 3.2f, 1e-5f);
    // Conversions follow the camera, so the point right under it maps to the middle of the screen
    // again.
    camera.position = {1, 2, -10};
    EXPECT_NEAR(camera.WorldToScreenPoint({1, 2, 0}).x, 360, 1e-3f);
}

TEST_F(DrawListTest, CollectsActiveVisualsInScreenPixelsSortedByLayerOrderAndCreation) {
    SortingLayers::Set({"Background", "Default", "UI"});
    auto make = [](const char* name, const char* layer, int order) {
        GameObject* o = GameObject::Create(name);
        o->sprite = SpriteVisual{};
        o->sortingLayer = layer;
        o->sortingOrder = order;
        return o;
    };
    make("ui", "UI", -5);
    GameObject* a = make("a", "Default", 2);
    make("b", "Default", 2);
    make("back", "Background", 100);
    make("unknown", "NoSuchLayer", 1);  // drawn with Default
    make("hidden", "UI", 0)->SetActive(false);
    GameObject::Create("empty");
    GameObject* label = GameObject::Create("label", a);
    label->text = TextVisual{};
    label->localPosition = {1, 0, 0};
    label->sortingOrder = 3;
    a->localPosition = {-1, 2, 0};
    a->localScale = {0.5f, -1, 1};
    a->localRotation = 30;

    std::vector<DrawItem> items = Renderer::Collect();
    std::vector<std::string> order;
    for (const DrawItem& item : items)
        order.push_back(item.sprite ? std::to_string(item.layer) + ":" + std::to_string(item.order)
                                    : "text");
    // Items come in drawing order, back to front, written as layer index and order. The two at 1:2
    // keep their order of creation, so the newer one is drawn on top, in line with the hit test.
    // The hidden object and the one without a visual yield no item.
    EXPECT_EQ(order, (std::vector<std::string>{"0:100", "1:1", "1:2", "1:2", "text", "2:-5"}));
    EXPECT_LT(items[2].serial, items[3].serial);
    const DrawItem& sprite = items[2];
    // World (-1, 2) becomes 360 - 100 = 260 and 640 + 200 = 840.
    EXPECT_NEAR(sprite.center.x, 260, 1e-3f);
    EXPECT_NEAR(sprite.center.y, 840, 1e-3f);
    // The scale is given in pixels per unit, 0.5 * 100 and -1 * 100. The minus sign is kept, so a
    // mirrored sprite stays mirrored.
    EXPECT_NEAR(sprite.scale.x, 50, 1e-4f);
    EXPECT_NEAR(sprite.scale.y, -100, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.rotation, 30);
    // The label sits one unit along a's x axis, which the parent's scale halves to 50 pixels and
    // the 30 degree turn shortens by cos 30 to about 43.3.
    EXPECT_NEAR(items[4].center.x, 260 + 100 * 0.5f * 0.8660254f, 1e-2f);
    SortingLayers::Set({"Default"});
}

TEST_F(DrawListTest, VisualsAreCutToTheClipAreasOfTheirObjectAndAncestors) {
    auto sprite = [](const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent);
        o->sprite = SpriteVisual{};
        return o;
    };
    GameObject* board = GameObject::Create("board");
    board->localPosition = {1, 0, 0};
    board->localScale = {0.5f, 0.5f, 1};
    // A clip area is a size and an offset in the object's own space, so the board's position and
    // scale move and shrink it like its children.
    board->clip = ClipArea{{4, 2}, {0, 1}};
    GameObject* layer = GameObject::Create("layer", board);
    layer->clip = ClipArea{{2, 8}, {1, 0}};
    sprite("inner", layer);
    sprite("outside", nullptr);
    sprite("self", nullptr)->clip = ClipArea{{1, 1}};
    // Shifted 4 units to the left, this area covers world x -1.25 to -0.75 and shares nothing with
    // the layer's 1 to 2.
    sprite("disjoint", layer)->clip = ClipArea{{1, 1}, {-4, 0}};

    struct Expect {
        bool clipped;
        Vector2 min, max;
    };
    // board: x 0..2, y 0..1 in world units; layer: x 1..2, y -2..2; together x 1..2, y 0..1.
    const Expect expected[] = {{true, {460, 640}, {560, 740}},
                               {false, {}, {}},
                               {true, {310, 590}, {410, 690}},
                               {true, {}, {}}};
    std::vector<DrawItem> items = Renderer::Collect();
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].clipped, expected[i].clipped);
        // Without a clip the corner values carry no meaning, so they are not compared.
        if (!expected[i].clipped) continue;
        EXPECT_NEAR(items[i].clipMin.x, expected[i].min.x, 1e-3f);
        EXPECT_NEAR(items[i].clipMin.y, expected[i].min.y, 1e-3f);
        EXPECT_NEAR(items[i].clipMax.x, expected[i].max.x, 1e-3f);
        EXPECT_NEAR(items[i].clipMax.y, expected[i].max.y, 1e-3f);
    }
    // An empty intersection stays in the list as clipped with its maximum below its minimum.
    // Drawing code must take that as nothing to show, not as unclipped.
    EXPECT_TRUE(items[3].clipped);
    EXPECT_LT(items[3].clipMax.x, items[3].clipMin.x) << "nothing of it is left";
}

}  // namespace
