// Any text handed to the tutorial script reader either becomes a script or a DataError, and a
// script's marks are either taken or refused for a board; anything else escaping (a JSON library
// exception, a crash) is a fault.
#include "level/DataError.h"
#include "level/GuideScript.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    try {
        const GuideScript script = GuideScript::Read(FuzzText(data, size), "Data/guide/lv1");
        for (const GuideStep& step : script.steps) GuideScript::MarksProblem(step, 9, 9);
    } catch (const DataError&) {
    }
    return 0;
}
