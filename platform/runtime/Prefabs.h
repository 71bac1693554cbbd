#pragma once

#include <functional>
#include <string>

class GameObject;

// Templates of scene objects by resource path ("Prefabs/UI/MessagePanel"). A template is a
// function that builds the object tree under a parent and returns its root; instantiating runs it.
// Registrations live for the process, so templates outlive the scenes that use them.
class Prefabs {
  public:
    using Build = std::function<GameObject*(GameObject* parent)>;

    // Registers (or replaces) the template at the path.
    static void Register(const std::string& path, Build build);
    static bool Exists(const std::string& path);
    // A new copy of the template under the parent; nullptr (and a log line naming the path) when
    // no template has that path.
    static GameObject* Instantiate(const std::string& path, GameObject* parent);
};
