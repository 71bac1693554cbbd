// Any text handed to the level reader either becomes a level record or a DataError; anything
// else escaping (a JSON library exception, a crash) is a fault.
#include "level/DataError.h"
#include "level/LevelReader.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    try {
        LevelReader::Read(FuzzText(data, size), "Data/level/lv1_1");
    } catch (const DataError&) {
    }
    return 0;
}
