#include "platform/runtime/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "BuildPaths.h"
#include "platform/runtime/FileText.h"
#include "platform/runtime/Log.h"

namespace {

namespace fs = std::filesystem;

// Tried in this order, so a file with exactly the given name wins over one with an added
// extension.
const char* const kTextExtensions[] = {"", ".csv", ".txt", ".json"};

std::string& chosenDataDir() {
    static std::string dir;
    return dir;
}

// The directory given by SetDataDir, else the one in M3_DATA, else the build's data folder.
const std::string& dataDir() {
    static std::string dir;
    const char* env = std::getenv("M3_DATA");
    if (!chosenDataDir().empty())
        dir = chosenDataDir();
    else if (env && *env)
        dir = env;
    else
        dir = M3_DATA_DIR;
    return dir;
}

std::string& artDir() {
    static std::string dir = M3_ART_DIR;
    return dir;
}

// Names already reported missing or rejected, so each is logged once per directory.
void ReportOnce(const std::string& dir, const std::string& name, const std::string& line) {
    // The key holds the directory too, so a name missing again after a change of directory gets a
    // fresh line.
    static std::unordered_set<std::string> reported;
    if (reported.insert(dir + '\n' + name).second) Log::Write(line);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false where the other one would throw.
    return fs::is_regular_file(path, ec);
}

// The file of a text resource, or empty when none of the tried names exists. A regular file
// comes first; else a FIFO, a device or a folder named like a data file is the resource, so
// that reading it says what it is instead of "not found".
fs::path FindText(const std::string& name) {
    fs::path other;
    for (const char* ext : kTextExtensions) {
        fs::path candidate = fs::path(dataDir()) / (name + ext);
        if (IsRegularFile(candidate)) return candidate;
        std::error_code ec;
        const fs::file_status status = fs::status(candidate, ec);
        const bool folder = fs::is_directory(status);
        if (other.empty() && fs::exists(status) && (!folder || candidate.has_extension()))
            other = candidate;
    }
    return other;
}

}  // namespace

bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path path(name);
    // On Windows "C:x" has a root name without being absolute, and "/x" is not absolute either, so
    // both need their own test.
    if (path.is_absolute() || path.has_root_name() || name.front() == '/') return false;
    // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would
    // end up inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

void Resources::SetDataDir(const std::string& dir) {
    chosenDataDir() = dir;
}

const std::string& Resources::DataDir() {
    return dataDir();
}

void Resources::SetArtDir(const std::string& dir) {
    artDir() = dir;
}

const std::string& Resources::ArtDir() {
    return artDir();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!IsSafeName(name)) {
        ReportOnce(dataDir(), name, "resource name rejected: \"" + name + "\"");
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = LoadText(name, error);
    if (text) return text;
    const fs::path file = FindText(name);
    if (file.empty())
        ReportOnce(dataDir(), name, "resource not found: " + name + " (in " + dataDir() + ")");
    else
        ReportOnce(dataDir(), name, "resource " + name + ": " + file.string() + " " + error);
    return text;
}

std::optional<std::string> Resources::LoadText(const std::string& name, std::string& error) {
    if (!IsSafeName(name)) {
        error = "is not a resource name";
        return std::nullopt;
    }
    fs::path file = FindText(name);
    if (file.empty()) {
        error = "is missing";
        return std::nullopt;
    }
    return FileText::Read(file.string(), error);
}

bool Resources::Exists(const std::string& name) {
    return IsSafeName(name) && IsRegularFile(FindText(name));
}

bool Resources::HasImage(const std::string& path) {
    return IsSafeName(path) && IsRegularFile(fs::path(artDir()) / (path + ".png"));
}

std::string Resources::ImageFile(const std::string& path) {
    if (!IsSafeName(path)) {
        ReportOnce(artDir(), path, "image path rejected: \"" + path + "\"");
        return "";
    }
    fs::path file = fs::path(artDir()) / (path + ".png");
    if (IsRegularFile(file)) return file.string();
    ReportOnce(artDir(), path, "image not found: " + path + " (in " + artDir() + ")");
    return "";
}
