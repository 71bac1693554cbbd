// The JSON resources the game reads at start: any text is read as Config (an object or a
// DataError) and as the panel list (the entries it can use, the rest logged).
#include "level/DataError.h"
#include "level/DataManager.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"
#include "ui/UI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    const std::string text = FuzzText(data, size);
    try {
        DataManager::ParseConfig(text);
    } catch (const DataError&) {
    }
    UI::ReadPanelPaths(text);
    return 0;
}
