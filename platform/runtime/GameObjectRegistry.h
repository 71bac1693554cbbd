#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/GameObject.h"

// Owns every scene object in creation order. Destruction has two stages: when an object is
// destroyed its routines and tweens end at once and it stops updating; at the end of the frame it
// gets OnDestroy, leaves its parent and is freed, so Ref<> to it reads as missing from then on.
struct GameObject::Registry {
    std::vector<std::shared_ptr<GameObject>> objects;
    // The objects with a behaviour that works in the frame loop, in creation order, and a count
    // of insertions into it, so that a frame that grows it finds its place again.
    std::vector<GameObject*> updated;
    uint64_t updatedInsertions = 0;
    bool deaths = false;  // an object died since the last sweep
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> doomedScratch;
    struct Delayed {
        std::weak_ptr<GameObject> object;
        double due;
    };
    std::vector<Delayed> delayed;
    uint64_t nextSerial = 1;
    bool inFrame = false;  // objects are freed only at the end of the frame while it runs

    static Registry& Get();

    // Frame loop: Start and Update of the active behaviours of the objects that existed when the
    // frame began, in creation order.
    void UpdateAll();
    // Puts the object on the frame loop's list.
    void Visit(GameObject* object);
    // Frame loop: due delayed destructions, OnDestroy of the destroyed objects, then freeing.
    void Flush();
    // OnDestroy and detaching now, freeing at the end of the frame (scene loads).
    void DestroyNow(GameObject* object);
    // Destroys every root object not kept alive, or every one.
    void DestroyRoots(bool keptAliveToo);
    void Sweep();

    static void MarkDestroyed(GameObject* object);

  private:
    static bool BornBefore(const GameObject* a, const GameObject* b);
    static void UpdateObject(GameObject* o);
};
