/*
 * Keeps the tree of scene objects: their life, the frame's round of Start and Update calls, and
 * the transforms along the parent chain. The registry owns the objects through shared pointers,
 * while parents and children hold raw ones. An object ends in steps: Destroy marks its subtree and
 * queues it, Flush runs OnDestroy and unlinks it, and Sweep drops it from the registry's lists.
 * Until that sweep the registry keeps its memory, so code in the middle of a frame does not lose
 * the object it runs on.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/GameObjectRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vector3 Rotated(const Vector3& p, float degrees) {
    if (degrees == 0) return p;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale has no inverse; such an axis gives 0 instead of an infinity or NaN that would
// spread through the transforms.
float Divided(float a, float b) {
    return b == 0 ? 0 : a / b;
}

// The next segment of a path: "Panel/Text_anim" yields "Panel", then "Text_anim".
std::string_view NextSegment(std::string_view& rest) {
    // Without a slash `find` gives npos: the segment is all that is left and `rest` becomes empty,
    // which ends the walk in Find.
    size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    return segment;
}

GameObject* ChildNamed(const std::vector<GameObject*>& children, std::string_view name) {
    for (GameObject* c : children)
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace

GameObject::Registry& GameObject::Registry::Get() {
    static Registry* registry = new Registry;  // lives as long as the process
    return *registry;
}

void GameObject::Registry::UpdateAll() {
    const uint64_t bornBefore = nextSerial;  // objects created during the frame wait for the next
    uint64_t insertions = updatedInsertions;
    for (size_t i = 0; i < updated.size(); ++i) {
        GameObject* o = updated[i];
        // The list is sorted by serial, so the first newborn means that only newborns follow.
        if (o->serial_ >= bornBefore) break;
        UpdateObject(o);
        // A call may have put an older object on the list and shifted the rest, so the index is
        // looked up again. With serials 3, 7, 9 and the walk at 7, inserting 5 moves 7 from index
        // 1 to 2; without the lookup 7 would run twice. The 5 waits for the next frame.
        if (insertions != updatedInsertions) {
            insertions = updatedInsertions;
            i = static_cast<size_t>(
                std::lower_bound(updated.begin(), updated.end(), o, BornBefore) - updated.begin());
        }
    }
}

bool GameObject::Registry::BornBefore(const GameObject* a, const GameObject* b) {
    return a->serial_ < b->serial_;
}

void GameObject::Registry::UpdateObject(GameObject* o) {
    if (o->destroyed_ || !o->activeInHierarchy()) return;
    // The object is checked again only after a call that may have changed it, and only when
    // another behaviour of it is still to run.
    for (size_t b = 0; b < o->behaviours_.size(); ++b) {
        // Start and Update may attach more behaviours, which can move the vector's storage but not
        // the behaviours, so the walk goes by index and holds the plain pointer.
        Behaviour* behaviour = o->behaviours_[b].get();
        if (!behaviour->enabled) continue;
        if (!behaviour->started) {
            behaviour->started = true;
            behaviour->Start();
            if (o->destroyed_ || !o->activeInHierarchy()) break;
        }
        behaviour->Update();
        if (b + 1 < o->behaviours_.size() && (o->destroyed_ || !o->activeInHierarchy())) break;
    }
}

// Lists an object once, in serial order. One newer than the last entry is appended; an older one
// that gets its first per-frame behaviour late is inserted at its place. The counter tells
// UpdateAll that the list changed under it.
void GameObject::Registry::Visit(GameObject* object) {
    if (object->updated_) return;
    object->updated_ = true;
    ++updatedInsertions;
    if (updated.empty() || updated.back()->serial_ < object->serial_) {
        updated.push_back(object);
        return;
    }
    updated.insert(std::upper_bound(updated.begin(), updated.end(), object, BornBefore), object);
}

// Stops routines and tweens at once, but calls no OnDestroy and unlinks nothing: the tree stays
// whole for code still running in this frame.
void GameObject::Registry::MarkDestroyed(GameObject* object) {
    object->destroyed_ = true;
    if (object->routines_) object->routines_->StopAll();
    Tweens::Kill(object);
    for (GameObject* child : object->children_)
        if (!child->destroyed_) MarkDestroyed(child);
}

void GameObject::Registry::DestroyNow(GameObject* object) {
    if (object->dead_) return;
    // Still unmarked when DestroyRoots comes straight here, or when a child was moved under a
    // parent already marked.
    if (!object->destroyed_) MarkDestroyed(object);
    // Set before the callbacks, so an OnDestroy that leads back here, or an object queued both by
    // itself and through its parent, stops at the first check.
    object->dead_ = true;
    Get().deaths = true;
    for (size_t b = 0; b < object->behaviours_.size(); ++b) object->behaviours_[b]->OnDestroy();
    std::vector<GameObject*> children = object->children_;  // each child leaves the list
    for (GameObject* c : children) DestroyNow(c);
    if (GameObject* p = object->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object));
        object->parent_ = nullptr;
    }
}

void GameObject::Registry::Flush() {
    size_t kept = 0;
    for (size_t i = 0; i < delayed.size(); ++i) {
        // The small slack keeps rounding in the clock from holding a due object back for another
        // frame. Entries not yet due move down over the gaps: if only the second of three is due,
        // the third takes its slot and the list shrinks to two.
        if (delayed[i].due > Time::time + 1e-9) {
            if (kept != i) delayed[kept] = std::move(delayed[i]);
            ++kept;
            continue;
        }
        // The lock fails when the object was freed before its delay ran out; the entry is then
        // just dropped.
        if (auto object = delayed[i].object.lock()) Destroy(object.get());
    }
    delayed.resize(kept);
    // OnDestroy may doom further objects. The swap sends those to an empty list while this round
    // is walked, and the loop goes on until a round adds none.
    while (!doomed.empty()) {
        doomedScratch.swap(doomed);
        for (GameObject* o : doomedScratch) DestroyNow(o);
        doomedScratch.clear();
    }
    Sweep();
}

void GameObject::Registry::DestroyRoots(bool keptAliveToo) {
    // Destroying may create or destroy others (OnDestroy), so walk by index.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (!o->parent_ && !o->dead_ && (keptAliveToo || !o->keepAlive_)) DestroyNow(o);
    }
    if (keptAliveToo) {
        delayed.clear();
        doomed.clear();
    }
    // During a frame, sweeping could free an object whose method is still running and shift the
    // list UpdateAll walks; `deaths` stays set, so the next Flush sweeps.
    if (!inFrame) Sweep();
}

void GameObject::Registry::Sweep() {
    if (!std::exchange(deaths, false)) return;
    // The raw pointers go first, because erasing from `objects` may free what they point to.
    std::erase_if(doomed, [](GameObject* o) { return o->dead_; });
    std::erase_if(updated, [](GameObject* o) { return o->dead_; });
    std::erase_if(objects, [](const std::shared_ptr<GameObject>& o) { return o->dead_; });
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Registry& r = Registry::Get();
    std::shared_ptr<GameObject> object(new GameObject);
    object->name = name;
    object->serial_ = r.nextSerial++;
    r.objects.push_back(object);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        // A child made under a marked parent missed the marking walk, so it is doomed on its own
        // here.
        if (parent->destroyed_) Destroy(raw);
    }
    return raw;
}

GameObject* GameObject::CreateSprite(const std::string& name, GameObject* parent,
                                     const std::string& path, Vector2 size, Vector3 at, int order) {
    GameObject* go = Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->sprite = SpriteVisual{};
    go->sprite->path = path;
    go->sprite->size = size;
    return go;
}

void GameObject::Destroy(GameObject* object, double delay) {
    if (!object || object->destroyed_) return;
    Registry& r = Registry::Get();
    if (delay > 0) {
        // Until the delay is over the object is not marked and goes on running; the weak reference
        // does not keep it in memory.
        r.delayed.push_back({object->weak_from_this(), Time::time + delay});
        return;
    }
    Registry::MarkDestroyed(object);
    r.doomed.push_back(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    // DestroyRoots reads the flag on roots alone, so a call for a child marks the top of its
    // chain.
    object->keepAlive_ = true;
}

GameObject* GameObject::FindPath(const std::string& path) {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    std::string_view first = NextSegment(rest);
    // Roots are tried in creation order and only the first of that name is searched: when it lacks
    // the rest of the path, a later namesake is not tried.
    for (auto& o : Registry::Get().objects) {
        if (o->parent_ || o->dead_ || o->name != first) continue;
        return rest.empty() ? o.get() : o->Find(std::string(rest));
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& path) const {
    std::string_view rest = path;
    const GameObject* at = this;
    while (at && !rest.empty()) at = ChildNamed(at->children_, NextSegment(rest));
    // An empty path never leaves this object and counts as not found.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Write("SetParent: " + name + " cannot become a child of its own descendant");
            return;
        }
    // World values depend on the old chain, so they are taken before the link changes.
    Vector3 world = position();
    Vector3 scale = lossyScale();
    float worldRotation = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // Cleared so that the object, if it becomes a root again later, does not outlive scene
        // loads through an old mark.
        keepAlive_ = false;
    }
    if (!worldPositionStays) return;
    SetPosition(world);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    // A world scale of 2 under a parent of scale 4 becomes a local 0.5; likewise a world rotation
    // of 90 under a parent at 30 becomes 60.
    localScale = {Divided(scale.x, parentScale.x), Divided(scale.y, parentScale.y),
                  Divided(scale.z, parentScale.z)};
    localRotation = worldRotation - (newParent ? newParent->rotation() : 0);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    active_ = active;
}

Vector3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 GameObject::lossyScale() const {
    Vector3 s = localScale;
    for (const GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 GameObject::TransformPoint(const Vector3& local) const {
    Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vector3 p = Rotated(scaled, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, the outermost parent first: (5, 2) goes back through (0,
// 2) and (2, 0) to (1, 0).
Vector3 GameObject::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotated(p - localPosition, -localRotation);
    return {Divided(p.x, localScale.x), Divided(p.y, localScale.y), Divided(p.z, localScale.z)};
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour, bool runsEachFrame) {
    Behaviour* raw = behaviour.get();
    raw->gameObject = this;
    behaviours_.push_back(std::move(behaviour));
    if (runsEachFrame) Registry::Get().Visit(this);
    // Called last, so Awake can already use gameObject, find this behaviour through GetComponent
    // and attach others.
    raw->Awake();
}

RoutineId GameObject::StartCoroutine(Routine routine, const char* name) {
    if (destroyed_) return 0;  // a destroyed owner runs nothing; the routine is dropped unrun
    return routines().Start(std::move(routine), name);
}

void GameObject::StopCoroutine(RoutineId id) {
    if (routines_) routines_->Stop(id);
}

void GameObject::StopAllCoroutines() {
    if (routines_) routines_->StopAll();
}

// Makes the runner on first use; the stopping calls test the pointer instead, so they never create
// one just to stop nothing.
RoutineRunner& GameObject::routines() {
    if (!routines_) routines_ = std::make_unique<RoutineRunner>();
    return *routines_;
}

RoutineId Behaviour::StartCoroutine(Routine routine, const char* name) {
    return gameObject->StartCoroutine(std::move(routine), name);
}
