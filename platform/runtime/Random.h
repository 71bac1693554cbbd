#pragma once

#include <cstdint>
#include <random>

// The one source of random choices of the rules: uniform whole numbers over [min, max).
class Random {
  public:
    static void Seed(uint64_t seed);
    // A number in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A real in [min, max), for looks only (never for rules).
    static float Range(float min, float max);

  private:
    static std::mt19937_64& engine();
};
