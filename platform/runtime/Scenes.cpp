/*
 * Keeps a process-wide table of scene builders and changes scenes through it. Load only records a
 * name, a later request replacing an earlier one; ApplyPending passes it to LoadNow, which calls
 * onChange, destroys the old roots and runs the build.
 */
#include "platform/runtime/Scenes.h"

#include <map>

#include "platform/runtime/GameObjectRegistry.h"
#include "platform/runtime/Log.h"

namespace {

struct SceneTable {
    std::map<std::string, std::function<void()>> builds;
    std::string active;
    std::string pending;
    bool hasPending = false;
};

SceneTable& T() {
    static SceneTable* table = new SceneTable;
    return *table;
}

}  // namespace

void Scenes::Register(const std::string& name, std::function<void()> build) {
    T().builds[name] = std::move(build);
}

bool Scenes::IsRegistered(const std::string& name) {
    return T().builds.count(name) > 0;
}

std::vector<std::string> Scenes::Names() {
    std::vector<std::string> names;
    for (const auto& entry : T().builds) names.push_back(entry.first);
    return names;
}

void Scenes::Load(const std::string& name) {
    T().pending = name;
    T().hasPending = true;
}

void Scenes::LoadNow(const std::string& name) {
    auto it = T().builds.find(name);
    if (it == T().builds.end()) {
        Log::Write("scene is not registered: " + name);
        return;
    }
    std::function<void()> build = it->second;  // the build may register scenes itself
    if (onChange) onChange(T().active, name);
    GameObject::Registry::Get().DestroyRoots(false);
    // Set before the build runs, so build code that asks for Active gets the new scene.
    T().active = name;
    build();
}

const std::string& Scenes::Active() {
    return T().active;
}

void Scenes::ApplyPending() {
    if (!T().hasPending) return;
    // Cleared before loading, so a Load requested from onChange or the build stays pending for the
    // next ApplyPending.
    T().hasPending = false;
    std::string name = std::move(T().pending);
    LoadNow(name);
}

void Scenes::Reset() {
    T().active.clear();
    T().pending.clear();
    T().hasPending = false;
}
