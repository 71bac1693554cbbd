/*
 * Pins down that ordered_json keeps object keys in document order when reading and when writing,
 * where the library's default json type would sort them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Level files list spawn colours and targets as objects whose key order is meaningful.
TEST(OrderedJson, ObjectsKeepDocumentOrderAtEveryDepth) {
    // The keys are deliberately not alphabetical, as in C, A, F, B, so a container that sorts them
    // would fail.
    const auto doc = nlohmann::ordered_json::parse(R"({
        "name": 12,
        "gemSpawnChance": {"C": 1, "A": 3, "F": 2, "B": 1},
        "Objective": {"target": [{"X1": 5, "A": 20}], "imove": 25},
        "board": {"visibleSize": {"width": 9, "height": 9}}
    })");
    EXPECT_EQ(Keys(doc),
              (std::vector<std::string>{"name", "gemSpawnChance", "Objective", "board"}));
    EXPECT_EQ(Keys(doc["gemSpawnChance"]), (std::vector<std::string>{"C", "A", "F", "B"}));
    EXPECT_EQ(Keys(doc["Objective"]["target"][0]), (std::vector<std::string>{"X1", "A"}));
    EXPECT_EQ(Keys(doc["board"]["visibleSize"]), (std::vector<std::string>{"width", "height"}));
}

TEST(OrderedJson, WritingKeepsTheOrderThatWasRead) {
    const std::string text = R"({"z":1,"a":{"y":2.5,"b":"x"},"m":[3,1]})";
    // dump() without an indent writes no spaces, so the input has to be just as compact for the
    // texts to match.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
}

}  // namespace
