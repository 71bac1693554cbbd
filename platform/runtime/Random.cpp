/*
 * Serves ranged draws from one process-wide 64-bit Mersenne Twister, seeded with 1 until Seed or
 * Restore changes it.
 */
#include "platform/runtime/Random.h"

#include <sstream>

std::mt19937_64& Random::engine() {
    static std::mt19937_64 source(1);
    return source;
}

void Random::Seed(uint64_t seed) {
    engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    float value = std::uniform_real_distribution<float>(min, max)(engine());
    return value < max ? value : min;  // the distribution may round up to max itself
}

std::string Random::State() {
    std::ostringstream out;
    out << engine();
    return out.str();
}

bool Random::Restore(const std::string& state) {
    std::istringstream in(state);
    // Parsed into a spare engine, since a failed read could spoil the live one.
    std::mt19937_64 restored;
    in >> restored;
    if (!in) return false;
    engine() = restored;
    return true;
}
