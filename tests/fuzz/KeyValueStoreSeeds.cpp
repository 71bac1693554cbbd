// Writes the seed inputs of the key-value store target into OUT_DIR, made from the rows of the
// table TABLE_FILE: an operation list storing each row's key with a text, an int and a float,
// and the database file such a profile leaves on disk.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/DataError.h"
#include "level/TableReader.h"
#include "platform/runtime/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// Operation codes of the target (KeyValueStoreFuzz.cpp).
enum Op : char { SetInt = 0, SetFloat = 1, SetString = 2, Reopen = 5, Check = 6 };

// The target cuts keys to 24 bytes and texts to 255.
void Text(std::string& out, const std::string& text, size_t maxLength) {
    const std::string cut = text.substr(0, maxLength);
    out += static_cast<char>(cut.size());
    out += cut;
}

void Operation(std::string& out, Op op, const std::string& key) {
    out += op;
    Text(out, key, 24);
}

template <class T>
void Raw(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void Save(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_kv_seeds TABLE_FILE OUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    DataTable table;
    try {
        table = TableReader::Parse(text.str(), argv[1]);
    } catch (const DataError& e) {
        std::fprintf(stderr, "fuzz_kv_seeds: %s\n", e.what());
        return 1;
    }
    const fs::path out = argv[2];
    fs::create_directories(out);

    const fs::path db = out / "profile.db.tmp";
    fs::remove(db);
    KeyValueStore::Open(db.string());
    std::string ops(1, '\0');
    int n = 0;
    for (const auto& [key, row] : table) {
        const std::string value = row.empty() ? key : row.begin()->second;
        Operation(ops, SetString, key);
        Text(ops, value, 255);
        Operation(ops, SetInt, key + "_n");
        Raw(ops, ++n);
        Operation(ops, SetFloat, key + "_t");
        Raw(ops, n * 0.5f);
        KeyValueStore::SetString(key.substr(0, 24), value.substr(0, 255));
        KeyValueStore::SetInt(key + "_n", n);
        KeyValueStore::SetFloat(key + "_t", n * 0.5f);
    }
    KeyValueStore::Close();
    Operation(ops, Reopen, "");
    Operation(ops, Check, "");
    Save(out / "operations", ops);

    std::ifstream file(db, std::ios::binary);
    std::stringstream image;
    image << file.rdbuf();
    Save(out / "database", "\1" + image.str());
    fs::remove(db);
    return 0;
}
