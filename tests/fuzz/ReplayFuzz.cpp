// Any text handed to the replay reader either becomes a replay that writes back to a file it
// reads as the same, or a DataError; anything else escaping (a crash, a hang) is a fault.
#include <cstdlib>

#include "app/Replay.h"
#include "level/DataError.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    try {
        replay = Replay::Read(FuzzText(data, size));
    } catch (const DataError&) {
        return 0;
    }
    const std::string written = replay.Write();
    if (Replay::Read(written).Write() != written) std::abort();
    return 0;
}
