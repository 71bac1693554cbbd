#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "BuildPaths.h"
#include "level/CodeKeys.h"
#include "level/DataTable.h"
#include "level/TableReader.h"
#include "platform/runtime/Resources.h"

// Every sound the code can play must have a row in the Audio table (its volume) and every row a
// clip. (m3 validate checks that the sounds the board tables give their pieces have rows.)
namespace {

namespace fs = std::filesystem;

const char* const kCodeFolders[] = {"level", "board", "play", "profile", "ui", "app"};
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

DataTable GameTable(const std::string& name) {
    const fs::path file = fs::path(M3_DATA_DIR) / "Data" / (name + ".csv");
    return TableReader::Parse(ReadText(file), "Data/" + name);
}

// A name played in the code, or a prefix when the code adds a number or text to it.
struct PlayedName {
    std::string name;
    bool prefix;
    std::string where;
};

// The calls whose literal first argument is a sound name.
constexpr const char* kPlayCalls[] = {"SoundController::playNow(", "SoundController::play(",
                                      "SoundController::DelayedPlay(", "Audio::Play(",
                                      "Audio::PlayMusic("};

size_t SkipSpace(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// The literal first argument of every call to the sound player or the audio layer, and whether
// the code adds to it.
void NamesInText(const std::string& text, const std::string& where,
                 std::vector<PlayedName>& names) {
    for (const char* call : kPlayCalls) {
        const std::string head = call;
        for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
            const size_t open = SkipSpace(text, at + head.size());
            if (open >= text.size() || text[open] != '"') continue;
            const size_t close = text.find('"', open + 1);
            if (close == std::string::npos || close == open + 1) continue;
            const size_t next = SkipSpace(text, close + 1);
            const bool prefix = next < text.size() && text[next] == '+';
            names.push_back({text.substr(open + 1, close - open - 1), prefix, where});
        }
    }
}

std::vector<PlayedName> NamesInCode() {
    std::vector<PlayedName> names;
    for (const char* folder : kCodeFolders) {
        const fs::path dir = fs::path(M3_SOURCE_DIR) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            NamesInText(ReadText(entry.path()), fs::relative(entry.path(), M3_SOURCE_DIR).string(),
                        names);
        }
    }
    return names;
}

bool HasClip(const std::string& name) {
    for (const fs::path& dir : {fs::path(M3_DATA_DIR) / "Audio", fs::path(M3_AUDIO_DIR)})
        for (const char* ext : {".ogg", ".wav"})
            if (fs::is_regular_file(dir / (name + ext))) return true;
    return false;
}

class SoundNamesTest : public ::testing::Test {
  protected:
    DataTable audio = GameTable("Audio");
};

TEST_F(SoundNamesTest, EveryNameTheCodePlaysHasARow) {
    const std::vector<PlayedName> names = NamesInCode();
    std::set<std::string> seen;
    for (const PlayedName& played : names) {
        seen.insert(played.name);
        SCOPED_TRACE(played.where);
        if (!played.prefix) {
            EXPECT_TRUE(audio.count(played.name)) << "\"" << played.name << "\" has no row";
            continue;
        }
        bool any = false;
        for (const auto& [key, row] : audio) any = any || key.rfind(played.name, 0) == 0;
        EXPECT_TRUE(any) << "no row starts with \"" << played.name << "\"";
    }
    // The scan must see the calls it is meant to check.
    for (const char* known : {"switch_sound_2", "candy_fall4", "music_level"})
        EXPECT_TRUE(seen.count(known)) << "the scan no longer finds \"" << known << "\"";
}

// m3 validate checks a designer's data for the sounds the code plays by name: its list must name
// each of them.
TEST_F(SoundNamesTest, ValidateKnowsEverySoundTheCodePlaysByName) {
    const std::set<std::string> listed(std::begin(CodeKeys::kSounds), std::end(CodeKeys::kSounds));
    for (const PlayedName& played : NamesInCode()) {
        if (!played.prefix) {
            EXPECT_TRUE(listed.count(played.name))
                << played.where << ": \"" << played.name << "\" is not in CodeKeys::kSounds";
        }
    }
}

TEST_F(SoundNamesTest, EveryRowHasAClipAndEveryClipARow) {
    for (const auto& [name, row] : audio) EXPECT_TRUE(HasClip(name)) << "\"" << name << "\"";
    for (const auto& entry : fs::directory_iterator(M3_AUDIO_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(audio.count(name)) << entry.path().filename() << " is baked but has no row";
    }
}

}  // namespace
