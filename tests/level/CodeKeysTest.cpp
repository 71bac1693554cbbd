/*
 * Reads the game's source folders as plain text, gathers their string literals into one set and
 * compares that set with the keys of Language.csv and the lists in CodeKeys. The check runs both
 * ways: a table key written out in the code must be listed, and a listed key must exist in the
 * table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "BuildPaths.h"
#include "level/CodeKeys.h"
#include "level/DataTable.h"
#include "level/TableReader.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every string literal of the game's code, comments left out.
std::set<std::string> LiteralsInCode() {
    std::set<std::string> literals;
    for (const char* folder : {"level", "board", "play", "profile", "ui", "app"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(M3_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadText(entry.path());
            for (size_t at = 0; at < text.size(); ++at) {
                if (text.compare(at, 2, "//") == 0) {
                    at = text.find('\n', at);
                    // A comment that ends the file has no line feed after it; without this break,
                    // ++at would wrap npos round to 0 and scan the file again, endlessly.
                    if (at == std::string::npos) break;
                } else if (text[at] == '"') {
                    // A backslash takes the next character with it, so an escaped quote does not
                    // end the literal. Escapes are stored as spelled, not decoded.
                    size_t end = at + 1;
                    while (end < text.size() && text[end] != '"' && text[end] != '\n')
                        end += text[end] == '\\' ? 2 : 1;
                    literals.insert(text.substr(at + 1, end - at - 1));
                    at = end;
                } else if (text[at] == '\'') {
                    // Steps to the closing quote, so that a quoted '"' does not open a string: 2
                    // for 'a', 3 for '\n'.
                    at += text[at + 1] == '\\' ? 3 : 2;
                }
            }
        }
    }
    return literals;
}

// m3 validate checks a designer's data for the texts the code shows by name: each key of the
// game's text table that the code writes out must be on its list.
TEST(CodeKeysTest, ValidateKnowsEveryTextTheCodeShowsByName) {
    const fs::path file = fs::path(M3_DATA_DIR) / "Data" / "Language.csv";
    const DataTable texts = TableReader::Parse(ReadText(file), "Data/Language");
    const std::set<std::string> listed(std::begin(CodeKeys::kTexts), std::end(CodeKeys::kTexts));
    const std::set<std::string> families(std::begin(CodeKeys::kTextFamilies),
                                         std::end(CodeKeys::kTextFamilies));
    const std::set<std::string> literals = LiteralsInCode();
    // If the scan found nothing, the loop below would pass without checking a key, so two known
    // literals are asked for first.
    for (const char* key : {"Game_Title", "Common_Start"})
        ASSERT_TRUE(literals.count(key)) << "the scan no longer finds \"" << key << "\"";
    for (const auto& [key, row] : texts) {
        if (literals.count(key) && !families.count(key)) {
            EXPECT_TRUE(listed.count(key)) << "\"" << key << "\" is not in CodeKeys::kTexts";
        }
    }
    for (const std::string& key : listed) EXPECT_TRUE(texts.count(key)) << key;
}

}  // namespace
