/*
 * Reads rows, columns and cell-code fields for the board builders. The row getters go through Find
 * and throw a DataError for a key without a row, whereas Value and Number answer a missing column
 * or a non-number with an empty text or 0. Rows and values come back as references into
 * DataManager's tables, so they last only as long as those entries do.
 */
#include "board/BoardTables.h"

#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"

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

const BoardTables::Row& BoardTables::GameObjRowNamedBy(const std::string& key,
                                                       const std::string& byKey,
                                                       const char* column) {
    auto it = DataManager::dDataGameObj.find(key);
    // The lookup is done here rather than through Find so that the error can name the referring
    // row and column.
    if (it == DataManager::dDataGameObj.end())
        throw DataError::NamedRowMissing("GameObj", byKey, column, key, "GameObj");
    return it->second;
}

const std::string& BoardTables::Value(const Row& row, const std::string& column) {
    // Static, because a reference to it is handed out and must outlive the call.
    static const std::string kEmpty;
    auto it = row.find(column);
    return it == row.end() ? kEmpty : it->second;
}

int BoardTables::Number(const std::string& text) {
    // Missing and zero look alike to the caller: a row without "function" gives 0, which is
    // neither a conveyor (2) nor a track (1).
    return Decimal::Parse(text).value_or(0);
}

std::string BoardTables::Field(const std::string& code, int n, const char* layer, int row,
                               int col) {
    try {
        return CellCode::Field(code, static_cast<size_t>(n));
    } catch (const DataError& e) {
        // CellCode knows only the code text, so the layer and cell are put in front of its message
        // here.
        throw DataError(std::string(layer) + " layer at row " + std::to_string(row) + ", column " +
                        std::to_string(col) + ": " + e.what());
    }
}
