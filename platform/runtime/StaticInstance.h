#pragma once

#include <stdexcept>
#include <string>

// The static pointer of a per-scene controller (`CandySpawner::spawn`, `PassLevel::action`):
// a member of the controller that sets the pointer while the controller lives and clears it when
// it is destroyed, so that a destroyed controller reads as missing. Two controllers of one kind
// at once are a fault of the scene's build, reported when the second is made.
template <class T>
class StaticInstance {
  public:
    StaticInstance(T*& slot, T* owner, const char* name) : slot_(slot), owner_(owner) {
        if (slot_) throw std::logic_error(std::string("a second ") + name + " while one lives");
        slot_ = owner;
    }
    ~StaticInstance() {
        if (slot_ == owner_) slot_ = nullptr;
    }
    StaticInstance(const StaticInstance&) = delete;
    StaticInstance& operator=(const StaticInstance&) = delete;

  private:
    T*& slot_;
    T* owner_;
};
