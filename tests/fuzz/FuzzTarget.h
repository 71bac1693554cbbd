#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The entry point libFuzzer calls with each input; the replay test calls the same one on the
// files of the regression corpus. Each fuzz target defines it once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
