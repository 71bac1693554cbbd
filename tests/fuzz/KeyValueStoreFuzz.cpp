// Two kinds of input, told apart by the first byte:
//  - even: a list of store operations (set, read, delete, reopen) checked against a plain map,
//    so every value stored reads back the same, also after the file is closed and reopened;
//  - odd: the bytes of a profile database file, which the store must open (repairing or
//    replacing it) and keep working with.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <variant>

#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// Hands out the input's bytes; past the end, zeros.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // One byte gives the length, taken modulo maxLength + 1: with a limit of 24, a length byte of
    // 30 means 30 % 25 = 5 characters. With a limit of 255 the byte is the length as it stands.
    std::string Text(size_t maxLength) {
        size_t length = std::min<size_t>(Byte() % (maxLength + 1), size_ - at_);
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return text;
    }
    std::string Rest() {
        std::string text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return text;
    }
    // Zeros fill in for bytes the input no longer has. Any bit pattern can come out, so a float
    // may be NaN or infinite; memcpy builds the value without breaking alignment or aliasing
    // rules.
    template <class T>
    T Raw() {
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& b : bytes) b = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

using Value = std::variant<int, float, std::string>;

// Aborting is what makes libFuzzer count a mismatch as a crash and keep the input; a plain return
// would let it pass.
[[noreturn]] void Fail(const std::string& key, const char* what) {
    std::fprintf(stderr, "key-value store: \"%s\": %s\n", key.c_str(), what);
    std::abort();
}

// NaN is stored as NULL by SQLite and reads back as 0; every other float comes back exactly.
bool SameFloat(float stored, float read) {
    // NaN needs its own branch because it never equals itself. With ==, a stored -0.0 may come
    // back as 0.
    return std::isnan(stored) ? read == 0 : stored == read;
}

// Reads each entry through all three getters: the one of the stored type must give the value, the
// other two their default. For an int 5 that means 5, -7 and "-7". HasKey goes first because
// GetInt cannot tell a stored -7 from a missing entry.
void Check(const std::map<std::string, Value>& model) {
    for (const auto& [key, value] : model) {
        if (!KeyValueStore::HasKey(key)) Fail(key, "stored entry is missing");
        const int asInt = KeyValueStore::GetInt(key, -7);
        const float asFloat = KeyValueStore::GetFloat(key, -7);
        const std::string asString = KeyValueStore::GetString(key, "-7");
        if (auto* i = std::get_if<int>(&value)) {
            if (asInt != *i || asFloat != -7 || asString != "-7") Fail(key, "int reads back wrong");
        } else if (auto* f = std::get_if<float>(&value)) {
            if (!SameFloat(*f, asFloat) || asInt != -7 || asString != "-7")
                Fail(key, "float reads back wrong");
        } else if (asString != std::get<std::string>(value) || asInt != -7 || asFloat != -7) {
            Fail(key, "string reads back wrong");
        }
    }
}

// The model starts empty, so the file must hold no entries yet; WorkDir::Fresh sees to that. Each
// pass of the loop takes at least one byte, so the list ends with the input.
void RunOperations(Bytes& in, const std::string& file) {
    std::map<std::string, Value> model;
    KeyValueStore::Open(file);
    while (!in.empty()) {
        const uint8_t op = in.Byte() % 7;
        const std::string key = in.Text(24);
        switch (op) {
            case 0: {
                const int v = in.Raw<int>();
                KeyValueStore::SetInt(key, v);
                // Assigning also replaces an older value of another type, so the store has to
                // forget the old type as well.
                model[key] = v;
                break;
            }
            case 1: {
                const float v = in.Raw<float>();
                KeyValueStore::SetFloat(key, v);
                model[key] = v;
                break;
            }
            case 2: {
                const std::string v = in.Text(255);
                KeyValueStore::SetString(key, v);
                model[key] = v;
                break;
            }
            case 3:
                KeyValueStore::DeleteKey(key);
                model.erase(key);
                if (KeyValueStore::HasKey(key)) Fail(key, "deleted entry is still there");
                break;
            case 4:
                KeyValueStore::DeleteAll();
                model.clear();
                break;
            // The model is left as it is, so later checks compare the reopened file with what was
            // set before.
            case 5:
                KeyValueStore::Close();
                KeyValueStore::Open(file);
                break;
            default:
                Check(model);
        }
    }
    Check(model);
    KeyValueStore::Close();
}

void OpenDatabaseImage(Bytes& in, const std::string& file) {
    const std::string image = in.Rest();
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    KeyValueStore::Open(file);
    if (!KeyValueStore::IsOpen()) Fail(file, "store is not open after opening a damaged file");
    for (const char* key : {"DB_Level", "DB_Gold", "a"}) {
        KeyValueStore::GetInt(key);
        KeyValueStore::GetFloat(key);
        KeyValueStore::GetString(key);
    }
    KeyValueStore::SetString("fuzz", "written");
    if (KeyValueStore::GetString("fuzz") != "written") Fail("fuzz", "write after open is lost");
    KeyValueStore::Close();
}

// A folder of its own for the store's files, emptied before each input and removed at exit.
class WorkDir {
  public:
    WorkDir() {
        // mkdtemp writes the final name over the X's in place, so the path is stored only after
        // the call.
        std::string pattern = (fs::temp_directory_path() / "m3-fuzz-kv-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~WorkDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Everything in the folder goes, not just the named file, so that a journal SQLite left beside
    // an earlier database cannot affect the next one. The store must be closed by then, which both
    // kinds of run do at their end.
    std::string Fresh(const std::string& name) const {
        for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
        return (path_ / name).string();
    }

  private:
    fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    static const WorkDir dir;
    const std::string file = dir.Fresh("profile.db");
    Bytes in(data, size);
    // An empty input reads as 0 and so runs an empty list of operations.
    if (in.Byte() % 2 == 0)
        RunOperations(in, file);
    else
        OpenDatabaseImage(in, file);
    return 0;
}
