/*
 * Creates a uniquely named temporary folder and opens the store inside it; destruction closes the
 * store before deleting the folder.
 */
#include "app/TempProfile.h"

#include <unistd.h>

#include <filesystem>

#include "platform/runtime/KeyValueStore.h"

TempProfile::TempProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "m3-run-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern names the real folder only afterwards.
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    KeyValueStore::Open(dir_ + "/profile.db");
}

TempProfile::~TempProfile() {
    KeyValueStore::Close();
    if (dir_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}
