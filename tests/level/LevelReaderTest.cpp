/*
 * Checks how LevelReader::Read turns level JSON into a LevelRecord, and how the cell codes stored
 * in its layers are split into fields. Most reader tests take a valid document from Level(),
 * change one part and pass it through the local Read helper, which turns it into text again.
 * Faults must arrive as DataError, and many tests compare the whole message, so rewording one in
 * the reader breaks them. The cell code tests need no document and call CellCode and the
 * LevelManager getters directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/LevelManager.h"
#include "level/LevelReader.h"

using nlohmann::ordered_json;

namespace {

// A valid common level of width x height whose obj codes name their file position ("r,c#...").
ordered_json Level(int width = 2, int height = 2) {
    // The document starts with an empty board, and the code below fills in the size and the
    // layers. Tests count on these values, for example the single target, which makes isSingleRoom
    // true, and the numeric name.
    ordered_json doc = ordered_json::parse(R"({"name":12,
        "Objective":{"levelTpye":1,"imove":20,"target":[{"A":10}],"targetPeople":{"1":"owl"}},
        "levelMasteryScore1":500,"levelMasteryScore2":800,"levelMasteryScore3":1000,
        "gemSpawnChance":{"A":1,"B":1,"C":1},"board":{}})");
    doc["board"]["visibleSize"] = {{"width", width}, {"height", height}};
    // The layer list comes from the reader itself, so a layer added there appears in these
    // documents too. The cell in file row 1, column 0 of obj becomes "obj10#".
    for (const std::string& layer : LevelReader::LayerNames()) {
        ordered_json rows = ordered_json::array();
        for (int r = 0; r < height; ++r) {
            ordered_json row = ordered_json::array();
            for (int c = 0; c < width; ++c)
                row.push_back(layer + std::to_string(r) + std::to_string(c) + "#");
            rows.push_back(row);
        }
        doc["board"][layer] = rows;
    }
    return doc;
}

LevelRecord Read(const ordered_json& doc) {
    // Going through text makes the parser and the check for repeated keys run as they would for a
    // file. The second argument is the name that DataError messages start with, as in "lv12:
    // missing key".
    return LevelReader::Read(doc.dump(), "lv12");
}

TEST(LevelReader, FirstRowOfTheFileIsTheTopRowOfTheBoard) {
    LevelRecord r = Read(Level(3, 2));
    EXPECT_EQ(r.GribVisibleSize.width, 3);
    EXPECT_EQ(r.GribVisibleSize.height, 2);
    // File row r lands in board row height - 1 - r. With height 2, file row 0 becomes obj[1] and
    // file row 1 becomes obj[0], while columns keep their order. The other layers are checked as
    // well, because one layer left unflipped would put its contents in the wrong cells.
    EXPECT_EQ(r.obj[1][0], "obj00#");
    EXPECT_EQ(r.obj[1][2], "obj02#");
    EXPECT_EQ(r.obj[0][1], "obj11#");
    EXPECT_EQ(r.sub[0][0], "sub10#");
    EXPECT_EQ(r.top[1][1], "top01#");
    EXPECT_EQ(r.ice[0][2], "ice12#");
    EXPECT_EQ(r.transfer[1][0], "transfer00#");
    EXPECT_EQ(r.barrier[0][0], "barrier10#");
}

TEST(LevelReader, BoardOfHeightOneAndLongerArraysAreReadToTheBoardSize) {
    ordered_json doc = Level(2, 1);
    // The extra row shows that the flip counts from visibleSize and not from the array length.
    // With height 1, file row 0 must land in obj[0]; counting from the two rows present would put
    // "extra#" there.
    doc["board"]["obj"].push_back({"extra#", "extra#"});
    doc["board"]["obj"][0].push_back("extra#");
    LevelRecord r = Read(doc);
    ASSERT_EQ(r.obj.size(), 1u);
    ASSERT_EQ(r.obj[0].size(), 2u);
    EXPECT_EQ(r.obj[0][1], "obj01#");
}

TEST(LevelReader, TypeCodes) {
    struct Case {
        int code;
        LevelsType type;
        bool diban;
    };
    // Codes without a meaning of their own, such as 5 and -3, fall back to COMMON instead of
    // failing. Code 4 is COMMON with bDIBAN set. Code 3 is tested separately because it requires
    // the wolf keys.
    const Case cases[] = {{0, LevelsType::COMMON, false}, {1, LevelsType::COMMON, false},
                          {2, LevelsType::TIGER, false},  {4, LevelsType::COMMON, true},
                          {5, LevelsType::COMMON, false}, {-3, LevelsType::COMMON, false}};
    for (const Case& c : cases) {
        ordered_json doc = Level();
        doc["Objective"]["levelTpye"] = c.code;
        LevelRecord r = Read(doc);
        EXPECT_EQ(r.levelTpye, c.type) << c.code;
        EXPECT_EQ(r.bDIBAN, c.diban) << c.code;
    }
}

TEST(LevelReader, WolfLevelReadsItsOwnKeysAndIgnoresTargets) {
    ordered_json doc = Level();
    // "target" is deliberately a string, which a common level refuses with an error. That this
    // document loads at all shows that the key is not looked at for a wolf level.
    doc["Objective"] = ordered_json::parse(R"({"levelTpye":3,"imove":15,"wolfHp":30,
        "wolfbout":3,"wolfskill":{"G":2,"PIE1":1},"wolftarget":{"B":8},"target":"ignored"})");
    LevelRecord r = Read(doc);
    EXPECT_EQ(r.levelTpye, LevelsType::WOLF);
    EXPECT_EQ(r.wolfHp, 30);
    EXPECT_EQ(r.wolfbout, 3);
    std::vector<LevelManager::LevelObject> skill = {{"G", 2}, {"PIE1", 1}};
    std::vector<LevelManager::LevelObject> target = {{"B", 8}};
    EXPECT_EQ(r.ObjWolfSkill, skill);
    EXPECT_EQ(r.ObjWolfTarget, target);
    EXPECT_TRUE(r.ObjTarget.empty());
    EXPECT_EQ(r.iAllTarget, 0);
    EXPECT_TRUE(r.ObjTargetPeople.empty());
}

TEST(LevelReader, TigerLevelNeedsTargetsButNoAnimals) {
    ordered_json doc = Level();
    doc["Objective"]["levelTpye"] = 2;
    doc["Objective"].erase("targetPeople");
    EXPECT_EQ(Read(doc).ObjTarget.size(), 1u);
    // The same document without "targetPeople" passes as type 2 and throws as type 1, so only the
    // type decides whether the key is required.
    doc["Objective"]["levelTpye"] = 1;
    EXPECT_THROW(Read(doc), DataError);
}

TEST(LevelReader, TargetsInFileOrder) {
    ordered_json doc = Level();
    // One array element may hold several pairs, and all of them are joined into one flat list.
    // iAllTarget is the number of entries, 3 here, and not the sum of their counts, which would be
    // 18. With more than one entry isSingleRoom is false.
    doc["Objective"]["target"] = ordered_json::parse(R"([{"A":10,"B":5},{"CHO":3}])");
    LevelRecord r = Read(doc);
    std::vector<LevelManager::LevelObject> expected = {{"A", 10}, {"B", 5}, {"CHO", 3}};
    EXPECT_EQ(r.ObjTarget, expected);
    EXPECT_EQ(r.iAllTarget, 3);
    EXPECT_FALSE(r.isSingleRoom);
    EXPECT_TRUE(Read(Level()).isSingleRoom);
}

TEST(LevelReader, AnimalsByName) {
    ordered_json doc = Level();
    // "unicorn" is not a known animal and reads as cow, without an error. The keys are kept as
    // text, so "x" is as good as "1".
    doc["Objective"]["targetPeople"] = {{"1", "owl"}, {"2", "sloth"}, {"x", "unicorn"}};
    LevelRecord r = Read(doc);
    ASSERT_EQ(r.ObjTargetPeople.size(), 3u);
    EXPECT_EQ(r.ObjTargetPeople[0], std::make_pair(std::string("1"), SpritePeopleType::owl));
    EXPECT_EQ(r.ObjTargetPeople[1].second, SpritePeopleType::sloth);
    EXPECT_EQ(r.ObjTargetPeople[2], std::make_pair(std::string("x"), SpritePeopleType::cow));
}

TEST(LevelReader, RemainingMovesTurnIntoSkills) {
    ordered_json doc = Level();
    // "X" is no skill name, so its count of 2 goes to C_5_SKILL.
    doc["Objective"]["RemainMoveChangeSkill"] = {{"V_SKILL", 3}, {"X", 2}};
    using Pairs = std::vector<std::pair<SkillType, int>>;
    EXPECT_EQ(Read(doc).RemainMoveChangeSkill,
              (Pairs{{SkillType::V_SKILL, 3}, {SkillType::C_5_SKILL, 2}}));

    // The value "x" is not a number and ends the reading: H_SKILL before it is kept, and the pair
    // after it is lost although its count is valid. If only the bad pair were skipped, a second
    // entry with 4 would be expected.
    doc["Objective"]["RemainMoveChangeSkill"] =
        ordered_json::parse(R"({"H_SKILL":1,"V_SKILL":"x","F":4})");
    EXPECT_EQ(Read(doc).RemainMoveChangeSkill, (Pairs{{SkillType::H_SKILL, 1}}));

    // The key is optional, so its absence gives an empty list and no error.
    doc["Objective"].erase("RemainMoveChangeSkill");
    EXPECT_TRUE(Read(doc).RemainMoveChangeSkill.empty());
}

TEST(LevelReader, PandaScoreDefaultsTo50000) {
    ordered_json doc = Level();
    EXPECT_EQ(Read(doc).iPandaScore, 50000);
    doc["iPandaScore"] = 120000;
    EXPECT_EQ(Read(doc).iPandaScore, 120000);
    // Unlike the required numbers, a value of the wrong type falls back to the default here
    // instead of stopping the load.
    doc["iPandaScore"] = "lots";
    EXPECT_EQ(Read(doc).iPandaScore, 50000);
}

TEST(LevelReader, GuideFlagIsTheText1) {
    // Text and number are both compared as text, so "1" and 1 switch the flag on. The value true
    // does not, and 11 shows that the whole text must match and not just its first character.
    const std::pair<ordered_json, bool> cases[] = {
        {"1", true}, {1, true}, {"0", false}, {true, false}, {11, false}};
    for (const auto& [value, on] : cases) {
        ordered_json doc = Level();
        doc["isOpenGuide"] = value;
        EXPECT_EQ(Read(doc).isOpenGuide, on) << value.dump();
    }
    EXPECT_FALSE(Read(Level()).isOpenGuide);
}

TEST(LevelReader, RealNumbersAreTruncated) {
    ordered_json doc = Level();
    doc["Objective"]["imove"] = 20.9;
    // A negative value tells truncation from rounding down: -7.5 becomes -7, where rounding down
    // would give -8.
    doc["levelMasteryScore1"] = -7.5;
    doc["Objective"]["target"] = ordered_json::parse(R"([{"A":10.99}])");
    LevelRecord r = Read(doc);
    EXPECT_EQ(r.iConfigMove, 20);
    EXPECT_EQ(r.levelMasteryScore1, -7);
    EXPECT_EQ(r.ObjTarget[0].value, 10);
}

TEST(LevelReader, SpawnKeysInDocumentOrderAndTheSixColours) {
    ordered_json doc = Level();
    // C stands before A so that a container which sorts its keys would fail the comparison.
    // gemSpawnChanceAll still has six entries, ending with F, though only two keys are given.
    doc["gemSpawnChance"] = ordered_json::parse(R"({"C":1,"A":100})");
    doc["name"] = "7_1";
    LevelRecord r = Read(doc);
    std::vector<LevelManager::LevelObject> spawn = {{"C", 1}, {"A", 100}};
    EXPECT_EQ(r.gemSpawnChance, spawn);
    ASSERT_EQ(r.gemSpawnChanceAll.size(), 6u);
    EXPECT_EQ(r.gemSpawnChanceAll[5].key, "F");
    EXPECT_EQ(r.LevelName, "7_1");
    EXPECT_EQ(Read(Level()).LevelName, "12");
}

TEST(LevelReader, EachFaultStopsTheLoadWithItsReason) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one puts a
        // single fault into a fresh valid document.
        void (*breakIt)(ordered_json&);
        const char* message;
    };
    // Some faults are picked to reach one particular check. Width 16 is within the size limit, so
    // the complaint has to come from the row length, and it names sub, the first layer read.
    // Changing only the type to 3 leaves out every wolf key, and wolfHp is the first one missed.
    // The number 1e12 is a valid JSON number but too large for a 32-bit int.
    const Case cases[] = {
        {"no name", [](ordered_json& d) { d.erase("name"); }, "lv12: missing key \"name\""},
        {"no moves", [](ordered_json& d) { d["Objective"].erase("imove"); },
         "lv12: missing key \"Objective.imove\""},
        {"moves as text", [](ordered_json& d) { d["Objective"]["imove"] = "20"; },
         "lv12: \"Objective.imove\" must be a number, not a string"},
        {"objective array", [](ordered_json& d) { d["Objective"] = ordered_json::array(); },
         "lv12: \"Objective\" must be an object, not an array"},
        {"target object",
         [](ordered_json& d) {
             // nlohmann::json turns a list made up of pairs that start with a string into an
             // object, so this stores {"A":1} and not an array.
             d["Objective"]["target"] = {{"A", 1}};
         },
         "lv12: \"Objective.target\" must be an array, not an object"},
        {"target count", [](ordered_json& d) { d["Objective"]["target"][0]["A"] = "ten"; },
         "lv12: \"Objective.target[0].A\" must be a number, not a string"},
        {"wolf without hp", [](ordered_json& d) { d["Objective"]["levelTpye"] = 3; },
         "lv12: missing key \"Objective.wolfHp\""},
        {"no star score", [](ordered_json& d) { d.erase("levelMasteryScore3"); },
         "lv12: missing key \"levelMasteryScore3\""},
        {"no spawn keys", [](ordered_json& d) { d["gemSpawnChance"] = ordered_json::object(); },
         "lv12: \"gemSpawnChance\" lists no candy key"},
        {"no board", [](ordered_json& d) { d.erase("board"); }, "lv12: missing key \"board\""},
        {"no width", [](ordered_json& d) { d["board"]["visibleSize"].erase("width"); },
         "lv12: missing key \"board.visibleSize.width\""},
        {"empty board", [](ordered_json& d) { d["board"]["visibleSize"]["width"] = 0; },
         "lv12: \"board.visibleSize\" must be from 1 x 1 to 16 x 16, not 0 x 2"},
        {"board too high", [](ordered_json& d) { d["board"]["visibleSize"]["height"] = 17; },
         "lv12: \"board.visibleSize\" must be from 1 x 1 to 16 x 16, not 2 x 17"},
        {"short layer", [](ordered_json& d) { d["board"]["ice"].erase(1); },
         "lv12: \"board.ice\" has 1 rows, the board 2"},
        {"short row", [](ordered_json& d) { d["board"]["top"][1].erase(0); },
         "lv12: \"board.top[1]\" has 1 cells, the board 2"},
        {"width beyond the rows", [](ordered_json& d) { d["board"]["visibleSize"]["width"] = 16; },
         "lv12: \"board.sub[0]\" has 2 cells, the board 16"},
        {"missing layer", [](ordered_json& d) { d["board"].erase("barrier"); },
         "lv12: missing key \"board.barrier\""},
        {"huge number", [](ordered_json& d) { d["Objective"]["imove"] = 1e12; },
         "lv12: \"Objective.imove\" is out of range"},
    };
    for (const Case& c : cases) {
        ordered_json doc = Level();
        c.breakIt(doc);
        try {
            Read(doc);
            // ADD_FAILURE lets the loop go on, where FAIL would leave the test and hide the
            // remaining cases.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(LevelReader, AKeyGivenTwiceIsRefusedWithItsPlace) {
    // The JSON reader keeps one of two values silently; the designer meant one of them.
    struct Case {
        const char* text;
        const char* message;
    };
    // The texts are written by hand because an ordered_json object cannot hold the same key twice.
    // They also lack most required keys, so the repeated key has to be reported before any missing
    // one. Indexes in the place count from 0: the second target object is "Objective.target[1]".
    const Case cases[] = {
        {R"({"name":1,"name":2})", "lv12: key \"name\" is given twice in the level object"},
        {R"({"Objective":{"imove":3,"target":[],"imove":4}})",
         "lv12: key \"imove\" is given twice in \"Objective\""},
        {R"({"Objective":{"target":[{"A":1},{"B":2,"B":3}]}})",
         "lv12: key \"B\" is given twice in \"Objective.target[1]\""},
        {R"({"board":{"obj":[["a#","b#"],["c#"]],"x":[{"k":1,"k":1}]}})",
         "lv12: key \"k\" is given twice in \"board.x[0]\""},
    };
    for (const Case& c : cases) {
        try {
            LevelReader::Read(c.text, "lv12");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The same key in two different objects is fine.
    ordered_json doc = Level();
    // Both A entries are kept as separate targets, so the count is 2 and they are not merged.
    doc["Objective"]["target"] = ordered_json::parse(R"([{"A":1},{"A":2}])");
    EXPECT_EQ(Read(doc).iAllTarget, 2);
}

TEST(LevelReader, TextThatIsNotAnObject) {
    // Text that breaks off must surface as DataError, not as the JSON library's own exception.
    // Valid JSON of the wrong kind, below, is refused with a message of its own.
    EXPECT_THROW(LevelReader::Read("{\"name\":", ""), DataError);
    try {
        LevelReader::Read("[1]", "");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "the level must be a JSON object, not an array");
    }
}

TEST(CellCodes, FieldsByPosition) {
    // Every field ends with "#", and each getter picks one by position, counted from 0. In an obj
    // code they are key, create skill, picture and candy, so "B#2#0#@#" gives "B", "2", "0" and
    // "@". A top code has key, index and transfer. The results are text even where they look like
    // numbers.
    EXPECT_EQ(LevelManager::GetObjKeyByID("B#2#0#@#"), "B");
    EXPECT_EQ(LevelManager::GetObjCreateSkillByID("B#2#0#@#"), "2");
    EXPECT_EQ(LevelManager::GetObjPicByID("PIE1#@#3#@#"), "3");
    EXPECT_EQ(LevelManager::GetObjCreateCandy("@#@#0#G#"), "G");
    EXPECT_EQ(LevelManager::GetObjCreateCandy("@#@#0#D#"), "D");
    EXPECT_EQ(LevelManager::GetSubKeyByID("K#@#0#@#"), "K");
    EXPECT_EQ(LevelManager::GetTopKeyByID("SZ2#0#1001#"), "SZ2");
    EXPECT_EQ(LevelManager::GetTopIndexByID("I#3#0#"), "3");
    EXPECT_EQ(LevelManager::GetTopTransferByID("SZ2#0#1001#"), "1001");
}

TEST(CellCodes, AFieldWithoutItsHashIsMissing) {
    // One rule for every layer: "A#1#0" has two fields, the "0" lacks its "#".
    EXPECT_EQ(CellCode::Field("A#1#0", 1), "1");
    EXPECT_THROW(CellCode::Field("A#1#0", 2), DataError);
    EXPECT_THROW(LevelManager::GetObjPicByID("A#1#0"), DataError);
    EXPECT_THROW(LevelManager::GetObjCreateCandy("A#1#0"), DataError);
    EXPECT_THROW(LevelManager::GetTopTransferByID("@#0"), DataError);
    // An empty code has no field at all, while a lone "#" has one field that is empty. The first
    // throws and the second returns an empty string.
    EXPECT_THROW(CellCode::Field("", 0), DataError);
    EXPECT_EQ(CellCode::Field("#", 0), "");
    try {
        LevelManager::GetObjPicByID("A#");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "cell code \"A#\" has no field 2 (each field ends with \"#\")");
    }
}

TEST(CellCodes, FieldsOfAWholeCode) {
    EXPECT_EQ(CellCode::Fields("A#1#0#@#"), (std::vector<std::string>{"A", "1", "0", "@"}));
    EXPECT_EQ(CellCode::Fields("##"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(CellCode::Fields("").empty());
    try {
        // Field can still read the first two fields of this code, but Fields refuses all of it
        // because of the unfinished end.
        CellCode::Fields("A#1#0");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "cell code \"A#1#0\" does not end with \"#\"");
    }
}

TEST(DataMessages, LongValuesAreCutToAReadableLength) {
    EXPECT_EQ(DataError::Quote("A#1#"), "\"A#1#\"");
    // Only the first 40 bytes of the 500 are quoted, followed by the full size, so the message
    // stays short however long the code is.
    const std::string code(500, 'A');
    try {
        CellCode::Field(code, 1);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "cell code \"" + std::string(40, 'A') +
                                             "...\" (500 bytes) has no field 1 (each field ends "
                                             "with \"#\")");
    }
    // A cut never splits a character: 39 letters and a two-byte "é" keep the letters only.
    EXPECT_EQ(DataError::Quote(std::string(39, 'x') + "\xC3\xA9" + std::string(10, 'x')),
              "\"" + std::string(39, 'x') + "...\" (51 bytes)");
    // The JSON library quotes everything it read of a broken token.
    try {
        // The byte 0xFF is not valid UTF-8, so parsing stops there. The token read so far is the
        // opening quote, 3000 letters and that byte, which makes the 3002 bytes in the message.
        LevelReader::Read("{\"name\":\"" + std::string(3000, 'n') + "\xFF\"}", "lv12");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_LT(std::string(e.what()).size(), 250u) << e.what();
        EXPECT_NE(std::string(e.what()).find("...\" (3002 bytes)"), std::string::npos) << e.what();
    }
}

TEST(CellCodes, CreateSkillNumbers) {
    // The numbers have a gap: 5 and 6 give NONE although 7 is C_SKILL. Zero and negative numbers
    // also give NONE instead of failing.
    const std::pair<int, CreateSkillType> cases[] = {
        {1, CreateSkillType::H_SKILL}, {2, CreateSkillType::V_SKILL}, {3, CreateSkillType::L_SKILL},
        {4, CreateSkillType::T_SKILL}, {7, CreateSkillType::C_SKILL}, {0, CreateSkillType::NONE},
        {5, CreateSkillType::NONE},    {6, CreateSkillType::NONE},    {-1, CreateSkillType::NONE}};
    for (const auto& [id, type] : cases)
        EXPECT_EQ(LevelManager::GetCreateSkillTypeForID(id), type) << id;
}

}  // namespace
