#include <gtest/gtest.h>

#include <string>

#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/JsonText.h"
#include "level/LevelReader.h"

namespace {

// `{"zz":[[…]],"a":1}` with the array nested `depth` deep: copying or walking a value nested
// this way recurses once per level.
std::string Nested(int depth) {
    return "{\"zz\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"a\":1}";
}

std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonTextTest, RefusesTextNestedDeeperThanTheLimit) {
    const struct {
        int depth;
        bool ok;
    } cases[] = {
        {1, true}, {JsonText::kDeepest - 1, true}, {JsonText::kDeepest, false}, {200000, false}};
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { JsonText::Parse(Nested(c.depth), "Data/x"); });
        if (c.ok)
            EXPECT_EQ(error, "") << c.depth;
        else
            EXPECT_EQ(error, "Data/x: the JSON is nested deeper than 64 levels") << c.depth;
    }
}

TEST(JsonTextTest, BrokenJsonSaysWhere) {
    EXPECT_EQ(ErrorOf([] { JsonText::Parse("{\n\"a\": tru }", "Data/Config"); }),
              "Data/Config: not valid JSON: [json.exception.parse_error.101] parse error at line "
              "2, column 9: syntax error while parsing value - invalid literal; last read: "
              "\"\"a\": tru \"");
}

// Each reader of JSON text refuses the deep value with one line naming its file, instead of
// overflowing the stack.
TEST(JsonTextTest, EveryReaderRefusesDeepNesting) {
    const std::string deep = Nested(200000);
    EXPECT_EQ(ErrorOf([&] { LevelReader::Read(deep, "Data/level/lv1_1"); }),
              "Data/level/lv1_1: the JSON is nested deeper than 64 levels");
    EXPECT_EQ(ErrorOf([&] { DataManager::ParseConfig(deep); }),
              "Data/Config: the JSON is nested deeper than 64 levels");
}

}  // namespace
