#pragma once

#include <string>

// A profile of its own for a headless run, opened as the store and removed at the end, so a
// screenshot or a scenario never touches the player's progress.
class TempProfile {
  public:
    TempProfile();
    ~TempProfile();
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;
    // False when no temporary folder could be made; the store is then not open.
    bool ok() const { return !dir_.empty(); }

  private:
    std::string dir_;
};
