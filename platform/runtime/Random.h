#pragma once

#include <cstdint>
#include <random>
#include <string>

// The one source of random choices of the rules: uniform whole numbers over [min, max).
class Random {
  public:
    static void Seed(uint64_t seed);
    // A number in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A real in [min, max), for looks only (never for rules).
    static float Range(float min, float max);
    // The source's whole state as text, and its return: a replay starts where the attempt did.
    static std::string State();
    // False, leaving the source as it was, for a text that is no state of it.
    static bool Restore(const std::string& state);

  private:
    static std::mt19937_64& engine();
};
