/*
 * Gives a run its own key-value store in a fresh temporary folder. The constructor first clears
 * folders whose process has ended, then makes one named after its own pid, which later runs go by.
 */
#include "app/TempProfile.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "level/Decimal.h"
#include "platform/runtime/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "m3-run-";

// The process that made a folder "m3-run-<pid>-XXXXXX".
std::optional<pid_t> Owner(const std::string& name) {
    if (name.rfind(kPrefix, 0) != 0) return std::nullopt;
    const size_t start = std::string(kPrefix).size();
    // In "m3-run-123-abcdef" the number starts at 7 and this dash is at 10, which gives 123.
    const size_t dash = name.find('-', start);
    if (dash == std::string::npos) return std::nullopt;
    std::optional<int> pid = Decimal::Parse(std::string_view(name).substr(start, dash - start));
    // kill treats zero and negative numbers as process groups, so they never count as an owner.
    if (!pid || *pid <= 0) return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// A run killed before its end (kill -9) cannot remove its folder; the next run does.
void RemoveFoldersOfEndedRuns(const fs::path& tmp) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(tmp, ec)) {
        std::optional<pid_t> owner = Owner(entry.path().filename().string());
        if (!owner || !entry.is_directory(ec)) continue;
        // Signal 0 only tests for existence. A failure other than ESRCH, such as EPERM, can mean a
        // live process, so the folder stays.
        if (kill(*owner, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

TempProfile::TempProfile() {
    const fs::path tmp = fs::temp_directory_path();
    RemoveFoldersOfEndedRuns(tmp);
    std::string pattern = (tmp / (kPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    KeyValueStore::OpenScratch(dir_ + "/profile.db");
}

TempProfile::~TempProfile() {
    // The store's file lies in the folder, so it is closed before the removal.
    KeyValueStore::Close();
    if (dir_.empty()) return;
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}
