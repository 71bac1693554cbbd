// Any text handed to the level picture reader (a scenario's NAME.board, make_level's input)
// either becomes a level file or a DataError; anything else escaping is a fault.
#include "level/DataError.h"
#include "level/LevelPicture.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    try {
        LevelPicture::Parse(FuzzText(data, size)).Json();
    } catch (const DataError&) {
    }
    return 0;
}
