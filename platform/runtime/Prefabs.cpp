/*
 * Keeps a process-wide table from path to build function and runs the matching function for each
 * copy requested.
 */
#include "platform/runtime/Prefabs.h"

#include <unordered_map>

#include "platform/runtime/Log.h"

namespace {

std::unordered_map<std::string, Prefabs::Build>& Table() {
    static auto* table = new std::unordered_map<std::string, Prefabs::Build>;
    return *table;
}

}  // namespace

void Prefabs::Register(const std::string& path, Build build) {
    Table()[path] = std::move(build);
}

bool Prefabs::Exists(const std::string& path) {
    return Table().count(path) > 0;
}

GameObject* Prefabs::Instantiate(const std::string& path, GameObject* parent) {
    auto it = Table().find(path);
    if (it == Table().end()) {
        Log::Write("template not found: " + path);
        return nullptr;
    }
    // The builder alone creates and attaches the tree; its result is passed on unchecked.
    return it->second(parent);
}
