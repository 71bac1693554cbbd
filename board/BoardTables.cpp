#include "board/BoardTables.h"

#include <array>
#include <cstdint>

#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"

namespace {

// Every pass of the board asks for the same few keys and columns again and again, so what was
// found is kept, by the table and key or the row and column. A row and its texts stay where they
// are while their table lives; an entry is good only while no table has been read since.
constexpr size_t kMemoSize = 512;

struct RowMemo {
    const BoardTables::Table* table = nullptr;
    std::string key;
    const BoardTables::Row* row = nullptr;
    uint64_t tablesRead = 0;
};

struct ValueMemo {
    const BoardTables::Row* row = nullptr;
    const char* column = nullptr;
    const std::string* value = nullptr;
    uint64_t tablesRead = 0;
};

std::array<RowMemo, kMemoSize> rowMemo;
std::array<ValueMemo, kMemoSize> valueMemo;

size_t Mix(uintptr_t x) {
    x ^= x >> 17;
    x *= 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(x >> 40) % kMemoSize;
}

// Keys are a few characters (A, CO1, A_B): their length and ends tell most apart.
size_t SlotOf(const BoardTables::Table& table, const std::string& key) {
    uintptr_t x = reinterpret_cast<uintptr_t>(&table) + key.size();
    if (!key.empty())
        x +=
            static_cast<unsigned char>(key.front()) * 131u + static_cast<unsigned char>(key.back());
    return Mix(x);
}

size_t SlotOf(const BoardTables::Row& row, const char* column) {
    return Mix(reinterpret_cast<uintptr_t>(&row) ^ (reinterpret_cast<uintptr_t>(column) << 7));
}

}  // namespace

const BoardTables::Row& BoardTables::Find(const Table& table, const char* name,
                                          const std::string& key) {
    RowMemo& memo = rowMemo[SlotOf(table, key)];
    if (memo.table == &table && memo.tablesRead == DataManager::tablesRead &&
        BoardTables::SameKey(memo.key, key))
        return *memo.row;
    auto it = table.find(key);
    if (it == table.end()) throw DataError("key \"" + key + "\" has no row in table " + name);
    memo = {&table, key, &it->second, DataManager::tablesRead};
    return it->second;
}

void BoardTables::Forget() {
    rowMemo.fill({});
    valueMemo.fill({});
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

const std::string& BoardTables::Value(const Row& row, const char* column) {
    static const std::string kEmpty;
    ValueMemo& memo = valueMemo[SlotOf(row, column)];
    if (memo.row == &row && memo.column == column && memo.tablesRead == DataManager::tablesRead)
        return *memo.value;
    auto it = row.find(column);
    if (it == row.end()) return kEmpty;  // a column added later must be seen
    memo = {&row, column, &it->second, DataManager::tablesRead};
    return it->second;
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
