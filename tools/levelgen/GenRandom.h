#pragma once

#include <cstdint>
#include <initializer_list>

// The generator's own dice: splitmix64 from a seed mixed of the numbers that name a draw (the
// level, the run's seed, the candidate), so the same names give the same level on every machine.
class GenRandom {
  public:
    GenRandom(std::initializer_list<uint64_t> names) {
        for (uint64_t name : names) state_ = Mix(state_ ^ (name + 0x632be59bd9b4e019ULL));
    }

    uint64_t Next() {
        state_ += 0x9e3779b97f4a7c15ULL;
        return Mix(state_);
    }
    // A whole number from lo to hi, both included.
    int Between(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // True with the chance `percent` in a hundred.
    bool Chance(int percent) { return Between(0, 99) < percent; }

  private:
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    uint64_t state_ = 0x853c49e6748fea9bULL;
};
