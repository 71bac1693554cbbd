#include "board/BoardTables.h"

#include <charconv>

#include "level/DataError.h"
#include "level/DataManager.h"

const BoardTables::Row& BoardTables::Find(const Table& table, const char* name,
                                          const std::string& key) {
    auto it = table.find(key);
    if (it == table.end()) throw DataError("key \"" + key + "\" has no row in table " + name);
    return it->second;
}

const BoardTables::Row& BoardTables::GameObjRow(const std::string& key) {
    return Find(DataManager::dDataGameObj, "GameObj", key);
}

const BoardTables::Row& BoardTables::GameSubRow(const std::string& key) {
    return Find(DataManager::dDataGameSub, "GameSub", key);
}

const BoardTables::Row& BoardTables::GameTopRow(const std::string& key) {
    return Find(DataManager::dDataGameTop, "GameTop", key);
}

const BoardTables::Row& BoardTables::GameBarrierRow(const std::string& key) {
    return Find(DataManager::dDataGameBarrier, "GameBarrier", key);
}

const BoardTables::Row& BoardTables::GameTransferRow(const std::string& key) {
    return Find(DataManager::dDataGameTransfer, "GameTransfer", key);
}

const BoardTables::Row& BoardTables::IceRow(const std::string& key) {
    return Find(DataManager::dDataIce, "Ice", key);
}

const std::string& BoardTables::Value(const Row& row, const std::string& column) {
    static const std::string kEmpty;
    auto it = row.find(column);
    return it == row.end() ? kEmpty : it->second;
}

int BoardTables::Number(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string BoardTables::Field(const std::string& code, int n, const char* layer, int row,
                               int col) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        size_t hash = code.find('#', start);
        if (hash == std::string::npos)
            start = code.size() + 1;
        else
            start = hash + 1;
    }
    size_t end = start <= code.size() ? code.find('#', start) : std::string::npos;
    if (end == std::string::npos)
        throw DataError(std::string(layer) + " code \"" + code + "\" at row " +
                        std::to_string(row) + ", column " + std::to_string(col) + " has no field " +
                        std::to_string(n));
    return code.substr(start, end - start);
}
