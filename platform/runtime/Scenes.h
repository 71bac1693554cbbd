#pragma once

#include <functional>
#include <string>
#include <vector>

// Named scenes, each with a build function that creates its objects. Loading a scene destroys
// the objects of the previous one (except objects kept alive across loads) at the end of the
// frame, then builds the new scene.
class Scenes {
  public:
    static void Register(const std::string& name, std::function<void()> build);
    static bool IsRegistered(const std::string& name);
    // The registered names, in alphabetical order.
    static std::vector<std::string> Names();
    // Requests a load; it happens at the end of the current frame.
    static void Load(const std::string& name);
    // Loads at once (start-up and tests).
    static void LoadNow(const std::string& name);
    static const std::string& Active();
    // Frame loop: performs a requested load.
    static void ApplyPending();
    // Called at a load before the scene left (`from`, empty at the first) is destroyed and the
    // next (`to`) is built.
    static inline std::function<void(const std::string& from, const std::string& to)> onChange;

    // Forgets the active scene and any requested load; registrations stay.
    static void Reset();
};
