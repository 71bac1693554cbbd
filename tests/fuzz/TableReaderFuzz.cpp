// Any text handed to the table reader either becomes a table or a DataError; the board tables'
// key index and the prize tables' reader then take whatever table came out.
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "level/TableReader.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    DataTable table;
    try {
        table = TableReader::Parse(FuzzText(data, size), "Data/GameObj");
    } catch (const DataError&) {
        return 0;
    }
    RewardTables::Problems([&table](const std::string&) { return &table; });
    DataManager::dDataGameObj = table;
    DataManager::dDataGameTop = std::move(table);
    DataManager::initKeyCache();
    return 0;
}
