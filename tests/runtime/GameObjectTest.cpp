/*
 * Checks the frame loop and the object tree: the order of behaviour callbacks, when destruction
 * takes effect, what happens to routines and tweens of destroyed objects, path lookup, transforms
 * and scene changes. Time moves only through Engine::Step, at 60 frames a second, so waits can be
 * counted in frames. Behaviours append to a shared journal, whose exact order is then compared.
 * Destruction marks objects at once but frees them at the end of a frame, and the tests look on
 * both sides of that point through Ref, which turns null when its object is freed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Tween.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

// Behaviours write into the journal, which outlives the objects (they are destroyed in TearDown).
class GameObjectTest : public RuntimeTest {
  protected:
    std::vector<std::string> journal;
};
using SceneTest = GameObjectTest;

// Records its life cycle into a shared journal.
struct Probe : Behaviour {
    std::vector<std::string>* journal;
    std::string tag;
    Probe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    void Awake() override { journal->push_back(tag + " awake"); }
    void Start() override { journal->push_back(tag + " start"); }
    // The frame number in the entry shows in which frame an update ran, not just that it ran.
    void Update() override {
        journal->push_back(tag + " update " + std::to_string(Time::frameCount));
    }
    void OnDestroy() override { journal->push_back(tag + " destroy"); }
};

// Spawns a new object from its first Update.
struct Spawner : Behaviour {
    std::vector<std::string>* journal;
    explicit Spawner(std::vector<std::string>* j) : journal(j) {}
    void Update() override {
        // Frame numbers start at 1 in each test, so this runs in the first frame only.
        if (Time::frameCount == 1) GameObject::Create("late")->AddComponent<Probe>(journal, "late");
    }
};

// Counts tenths of a second, one tick in six frames, and has no end of its own: it stops when its
// owner is destroyed. The counter has to outlive the routine, which keeps just a pointer to it.
Routine Ticker(int* ticks) {
    while (true) {
        co_await WaitForSeconds(0.1);
        ++*ticks;
    }
}

// The tolerance absorbs the float rounding of rotations; a turn by 90 degrees does not give exact
// zeros.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Awake runs inside AddComponent, before any frame. Start is not a separate pass over all objects:
// it comes right before an object's own first update, so "a update 1" precedes "b start".
TEST_F(GameObjectTest, LifeCycleRunsAwakeStartUpdateInCreationOrder) {
    GameObject::Create("a")->AddComponent<Probe>(&journal, "a");
    GameObject::Create("b")->AddComponent<Probe>(&journal, "b");
    EXPECT_EQ(journal, (std::vector<std::string>{"a awake", "b awake"}));
    Engine::Step(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a awake", "b awake", "a start", "a update 1", "b start",
                                        "b update 1", "a update 2", "b update 2"}));
}

TEST_F(GameObjectTest, ObjectCreatedDuringAFrameStartsUpdatingOnTheNext) {
    GameObject::Create("spawner")->AddComponent<Spawner>(&journal);
    Engine::Step(2);
    // Awake belongs to frame 1, in which the object was made; Start and the first update wait for
    // frame 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"late awake", "late start", "late update 2"}));
}

// On its first frame, gives a probe to an object made before it and one made after it.
struct Adder : Behaviour {
    std::vector<std::string>* journal;
    GameObject *before, *after;
    Adder(std::vector<std::string>* j, GameObject* b, GameObject* a)
        : journal(j), before(b), after(a) {}
    // Both probes are added from the middle of the pass over the objects, when one target has been
    // passed and the other is still to come.
    void Update() override {
        if (Time::frameCount != 1) return;
        before->AddComponent<Probe>(journal, "before");
        after->AddComponent<Probe>(journal, "after");
    }
};

// The frame loop visits only objects with behaviours that work in it, in creation order; one that
// gains such a behaviour during a frame is visited in its place, this frame when it is still to
// come, from the next when it has been passed.
TEST_F(GameObjectTest, BehaviourAddedDuringAFrameRunsInCreationOrder) {
    GameObject* before = GameObject::Create("before");
    GameObject* adder = GameObject::Create("adder");
    GameObject* after = GameObject::Create("after");
    adder->AddComponent<Adder>(&journal, before, after);
    Engine::Step(2);
    // "after" still starts in frame 1. "before" has to wait for frame 2, but there it runs ahead
    // of "after" again, since creation order decides and not the order in which behaviours were
    // added.
    EXPECT_EQ(journal, (std::vector<std::string>{"before awake", "after awake", "after start",
                                                 "after update 1", "before start",
                                                 "before update 2", "after update 2"}));
}

TEST_F(GameObjectTest, InactiveObjectsAndDisabledBehavioursDoNotUpdate) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>(&journal, "c");
    GameObject* other = GameObject::Create("other");
    // Awake has already run when the flag is cleared, so "o awake" is in the journal but no start
    // follows.
    other->AddComponent<Probe>(&journal, "o")->enabled = false;
    parent->SetActive(false);
    // An object's own flag is unaffected by its parent; only the state in the hierarchy changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Engine::Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"c awake", "o awake"}));
    parent->SetActive(true);
    Engine::Step();
    // The first update carries number 2, because frame 1 passed while the parent was inactive.
    EXPECT_EQ(journal.back(), "c update 2");
}

TEST_F(GameObjectTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>(&journal, "p");
    GameObject* child = GameObject::Create("child", parent);
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(parent->GetComponent<Probe>());
    Engine::Step();
    GameObject::Destroy(parent);
    // The raw pointers may still be read here, as the objects are only marked, children along with
    // their parent. After the next step they must not be used.
    EXPECT_TRUE(parent->destroyed());
    EXPECT_TRUE(child->destroyed());
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    Engine::Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(journal.back(), "p destroy");
    EXPECT_EQ(GameObject::FindPath("parent"), nullptr);
}

TEST_F(GameObjectTest, DestroyWithDelayWaitsThatLong) {
    GameObject* o = GameObject::Create("bomb");
    Ref<GameObject> ref(o);
    GameObject::Destroy(o, 0.5);
    // 29 frames are 29/60 s, just under the delay of 0.5 s; the 30th frame completes it. Until
    // then the object is not even marked as destroyed.
    Engine::Step(29);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(o->destroyed());
    Engine::Step();
    EXPECT_FALSE(ref);
}

TEST_F(GameObjectTest, DestroyingTheOwnerEndsItsRoutinesWithoutResumingThem) {
    int ticks = 0;
    GameObject* o = GameObject::Create("piece");
    o->StartCoroutine(Ticker(&ticks), "Ticker");
    // Six frames make the first tick; the second would be due in frame 12.
    Engine::Step(6);
    EXPECT_EQ(ticks, 1);
    GameObject::Destroy(o);  // before the frame in which the wait would end
    Engine::Step(60);
    EXPECT_EQ(ticks, 1);
}

TEST_F(GameObjectTest, RoutineDestroyingItsOwnObjectFinishesItsPart) {
    int after = 0;
    GameObject* o = GameObject::Create("piece");
    // The lambda captures nothing and takes its pointers as parameters, because parameters are
    // copied into the coroutine's frame while captures stay in the lambda object.
    auto body = [](GameObject* self, int* a) -> Routine {
        co_await NextFrame();
        GameObject::Destroy(self);
        ++*a;
        co_await NextFrame();
        ++*a;
    };
    o->StartCoroutine(body(o, &after));
    Engine::Step(3);
    // The code after Destroy still ran up to the next co_await, which gives 1. The wait there was
    // never resumed, or the count would be 2.
    EXPECT_EQ(after, 1);
}

TEST_F(GameObjectTest, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
    GameObject* o = GameObject::Create("piece");
    bool completed = false;
    Tweens::LocalMove(o, {1, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    Engine::Step(5);
    GameObject::Destroy(o);
    // The tweens are gone as soon as Destroy returns, without waiting for the end of the frame.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Engine::Step(60);
    EXPECT_FALSE(completed);
}

TEST_F(GameObjectTest, FindsByPath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* text = GameObject::Create("Text_anim", panel);
    GameObject::Create("Other");
    struct Case {
        std::string path;
        GameObject* expected;
    };
    // A path starts at a root object, with or without a leading slash, so "Panel" alone finds
    // nothing although an object of that name exists below Canvas.
    const Case cases[] = {
        {"Canvas", canvas},
        {"/Canvas", canvas},
        {"Canvas/Panel", panel},
        {"Canvas/Panel/Text_anim", text},
        {"Panel", nullptr},
        {"Canvas/Missing", nullptr},
        {"Canvas/Panel/Text_anim/x", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::FindPath(c.path), c.expected) << c.path;
    // Find on an object starts at its children: the object's own name is not part of the path, and
    // an object does not find itself.
    EXPECT_EQ(canvas->Find("Panel/Text_anim"), text);
    EXPECT_EQ(panel->Find("Text_anim"), text);
    EXPECT_EQ(panel->Find("Panel"), nullptr);
}

TEST_F(GameObjectTest, WorldTransformFollowsParentScaleRotationAndPosition) {
    GameObject* parent = GameObject::Create("parent");
    parent->localPosition = {1, 2, 0};
    parent->localScale = {2, 2, 1};
    parent->localRotation = 90;
    GameObject* child = GameObject::Create("child", parent);
    child->localPosition = {1, 0, 0};
    ExpectNear(child->position(), {1, 4, 0});  // (1,0) scaled to (2,0), turned to (0,2)
    ExpectNear(child->lossyScale(), {2, 2, 1});
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    // The two conversions have to undo each other, scale and rotation included.
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.3f, -0.2f, 0})),
               {0.3f, -0.2f, 0});
    child->SetPosition({-3, 2, 0});
    ExpectNear(child->position(), {-3, 2, 0});
    // The inverse of the steps above: (-3,2) less (1,2) is (-4,0), turned back by 90 degrees
    // (0,4), divided by the scale (0,2).
    ExpectNear(child->localPosition, {0, 2, 0});
}

TEST_F(GameObjectTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->localPosition = {5, 0, 0};
    a->localScale = {2, 2, 1};
    GameObject* b = GameObject::Create("b");
    b->localPosition = {1, 1, 0};
    // To stay in place under a parent at (5,0) with scale 2, the local position becomes ((1-5)/2,
    // 1/2) = (-2, 0.5) and the local scale 0.5.
    b->SetParent(a);
    ExpectNear(b->position(), {1, 1, 0});
    ExpectNear(b->lossyScale(), {1, 1, 1});
    EXPECT_EQ(a->children().size(), 1u);
    // With false the local values are left as they are, so the object may jump in the world.
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), b->localPosition);
    EXPECT_TRUE(a->children().empty());
    a->SetParent(a);  // refused: no cycles
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(SceneTest, LoadDestroysTheSceneButNotKeptAliveObjectsAtTheEndOfTheFrame) {
    int sceneTicks = 0, keptTicks = 0, globalTicks = 0;
    Scenes::Register("MainScene", [&] {
        GameObject::Create("Map")->StartCoroutine(Ticker(&sceneTicks), "Map.Ticker");
    });
    Scenes::Register("GameScene", [] { GameObject::Create("Board"); });
    Scenes::LoadNow("MainScene");
    GameObject* manager = GameObject::Create("Manager");
    GameObject::DontDestroyOnLoad(manager);
    manager->StartCoroutine(Ticker(&keptTicks));
    // Belongs to no object, so a scene change does not end it.
    RoutineRunner::Global().Start(Ticker(&globalTicks));
    Ref<GameObject> map(GameObject::FindPath("Map"));
    EXPECT_EQ(Scenes::Active(), "MainScene");

    Engine::Step(6);
    Scenes::Load("GameScene");
    EXPECT_TRUE(map);  // deferred to the end of the frame
    Engine::Step();
    EXPECT_EQ(Scenes::Active(), "GameScene");
    EXPECT_FALSE(map);
    EXPECT_NE(GameObject::FindPath("Board"), nullptr);
    EXPECT_EQ(GameObject::FindPath("Manager"), manager);
    Engine::Step(53);
    // 6 + 1 + 53 = 60 frames have run, one second in all. The map's routine ended with frame 7,
    // before its second tick in frame 12; the other two made all ten.
    EXPECT_EQ(sceneTicks, 1);
    EXPECT_EQ(keptTicks, 10);
    EXPECT_EQ(globalTicks, 10);
}

TEST_F(SceneTest, LoadNowDuringAFrameKeepsOldObjectsInMemoryUntilItEnds) {
    Scenes::Register("A", [&] { GameObject::Create("a")->AddComponent<Probe>(&journal, "a"); });
    Scenes::Register("B", [&] { GameObject::Create("b")->AddComponent<Probe>(&journal, "b"); });
    Scenes::LoadNow("A");
    GameObject* a = GameObject::FindPath("a");
    Ref<GameObject> ref(a);
    // 0.05 s is three frames, so the load happens inside frame 3, while objects of the old scene
    // are still in use by the loop.
    Tweens::Delay(0.05f, [] { Scenes::LoadNow("B"); });
    Engine::Step(3);
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::FindPath("b"), nullptr);
    // The old scene is told of its end before the new one is built. "b" has no start yet, since it
    // was created during this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a awake", "a start", "a update 1", "a update 2",
                                                 "a update 3", "a destroy", "b awake"}));
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingIsDestroyed) {
    GameObject* o = GameObject::Create("x");
    Scenes::LoadNow("Nowhere");
    Engine::Step();
    // An unknown name must be noticed before the current scene is cleared, or the game would be
    // left with no scene at all.
    EXPECT_EQ(GameObject::FindPath("x"), o);
}

TEST_F(SceneTest, ResetDestroysKeptAliveObjectsToo) {
    GameObject* o = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(o);
    Ref<GameObject> ref(o);
    Engine::Step(10);
    // DontDestroyOnLoad protects against scene changes only. Reset also takes the frame count and
    // the time back to 0, on which tests that name frame numbers depend.
    Engine::Reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::time, 0);
}

}  // namespace
