/*
 * Checks that levels survive LevelWriter and that LevelPicture's text boards become the levels
 * they show. The writer tests read a level, write it, read it again and compare the two records
 * field by field. Most picture tests go from a picture to JSON and on to LevelReader, so they
 * judge what the reader gets and not the text in between. The last one compares the stored
 * scenario boards with the JSON files beside them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "level/DataError.h"
#include "level/LevelPicture.h"
#include "level/LevelReader.h"
#include "level/LevelWriter.h"
#include "tests/level/LevelTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every field the reader fills, so that a writer that drops or bends one shows here.
void ExpectSameRecord(const LevelRecord& a, const LevelRecord& b, const std::string& name) {
    // The trace adds the name to each failure below, which tells the levels apart when this runs
    // in a loop.
    SCOPED_TRACE(name);
    EXPECT_EQ(a.LevelName, b.LevelName);
    EXPECT_EQ(a.isOpenGuide, b.isOpenGuide);
    EXPECT_EQ(a.iConfigMove, b.iConfigMove);
    EXPECT_EQ(a.levelTpye, b.levelTpye);
    EXPECT_EQ(a.bDIBAN, b.bDIBAN);
    EXPECT_EQ(a.wolfHp, b.wolfHp);
    EXPECT_EQ(a.wolfbout, b.wolfbout);
    EXPECT_EQ(a.ObjWolfSkill, b.ObjWolfSkill);
    EXPECT_EQ(a.ObjWolfTarget, b.ObjWolfTarget);
    EXPECT_EQ(a.ObjTarget, b.ObjTarget);
    EXPECT_EQ(a.iAllTarget, b.iAllTarget);
    EXPECT_EQ(a.isSingleRoom, b.isSingleRoom);
    EXPECT_EQ(a.ObjTargetPeople, b.ObjTargetPeople);
    EXPECT_EQ(a.RemainMoveChangeSkill, b.RemainMoveChangeSkill);
    EXPECT_EQ(a.levelMasteryScore1, b.levelMasteryScore1);
    EXPECT_EQ(a.levelMasteryScore2, b.levelMasteryScore2);
    EXPECT_EQ(a.levelMasteryScore3, b.levelMasteryScore3);
    EXPECT_EQ(a.iPandaScore, b.iPandaScore);
    EXPECT_EQ(a.gemSpawnChance, b.gemSpawnChance);
    EXPECT_EQ(a.GribVisibleSize.width, b.GribVisibleSize.width);
    EXPECT_EQ(a.GribVisibleSize.height, b.GribVisibleSize.height);
    EXPECT_EQ(a.sub, b.sub);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.obj, b.obj);
    EXPECT_EQ(a.ice, b.ice);
    EXPECT_EQ(a.transfer, b.transfer);
    EXPECT_EQ(a.barrier, b.barrier);
}

// Records are compared and not texts, so a level file may be laid out differently from the
// writer's output as long as both read the same.
LevelRecord RoundTrip(const LevelRecord& record) {
    return LevelReader::Read(LevelWriter::Write(record), "written");
}

TEST(LevelWriter, EveryLevelOfTheGameReadsBackTheSame) {
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GameDataDir()) / "Data/level")) {
        const LevelRecord record = LevelReader::Read(ReadFile(entry.path()), "");
        ExpectSameRecord(RoundTrip(record), record, entry.path().filename().string());
        ++levels;
    }
    // A loop over an empty folder checks nothing, so it must not pass as a success.
    EXPECT_GT(levels, 0);
}

// The texts cover types 3, 4 and 2, so these kinds are tested whatever the game's own files hold.
// They vary the form too: the name is text in the first and a number in the others.
TEST(LevelWriter, KindsTheGameDataMayLackReadBackTheSame) {
    const char* const kLevels[] = {
        // A wolf level, with its own keys and no targets.
        R"({"name":"7_1","Objective":{"levelTpye":3,"imove":9,"wolfHp":40,"wolfbout":3,
            "wolfskill":{"PIE1":2},"wolftarget":{"A":5,"B":6}},
            "levelMasteryScore1":1,"levelMasteryScore2":2,"levelMasteryScore3":3,
            "gemSpawnChance":{"A":1},"board":{"visibleSize":{"width":1,"height":1},
            "sub":[["X#@#0#@#"]],"top":[["@#0#0#"]],"obj":[["A#2#0#@#"]],"ice":[["X#0#N#"]],
            "transfer":[["N#0#"]],"barrier":[["N#0#"]]}})",
        // A tiger level, a floor level with a guide, leftover moves turned into skills.
        R"({"name":8,"isOpenGuide":"1","Objective":{"levelTpye":4,"imove":9,
            "target":[{"A":1,"CHO":2}],"targetPeople":{"1":"sloth","2":"cow"},
            "RemainMoveChangeSkill":{"V_SKILL":2,"H_SKILL":1,"other":4}},
            "levelMasteryScore1":1,"levelMasteryScore2":2,"levelMasteryScore3":3,
            "iPandaScore":120000,"gemSpawnChance":{"B":1,"A":3},
            "board":{"visibleSize":{"width":2,"height":2},
            "sub":[["X#@#0#@#","N#@#0#@#"],["K#@#0#@#","X#@#0#@#"]],
            "top":[["SZ1#0#1001#","@#0#0#"],["I#3#0#","O#3#0#"]],
            "obj":[["A#@#0#@#","@#@#0#G#"],["@#@#0#D#","B#7#0#@#"]],
            "ice":[["ICE4#0#N#","ICE4#1#N#"],["ICE4#2#N#","ICE4#3#N#"]],
            "transfer":[["LVUD#1#","LVUD#2#"],["N#0#","N#0#"]],
            "barrier":[["PDB#0#","N#0#"],["N#0#","N#0#"]]}})",
        R"({"name":9,"Objective":{"levelTpye":2,"imove":9,"target":[{"A":1}]},
            "levelMasteryScore1":1,"levelMasteryScore2":2,"levelMasteryScore3":3,
            "gemSpawnChance":{"A":1},"board":{"visibleSize":{"width":1,"height":1},
            "sub":[["X#@#0#@#"]],"top":[["@#0#0#"]],"obj":[["@#@#0#@#"]],"ice":[["X#0#N#"]],
            "transfer":[["N#0#"]],"barrier":[["N#0#"]]}})",
    };
    for (const char* text : kLevels) {
        const LevelRecord record = LevelReader::Read(text, "");
        ExpectSameRecord(RoundTrip(record), record, record.LevelName);
    }
}

TEST(LevelPicture, ShorthandsBecomeTheirCellCodes) {
    LevelPicture picture;
    // A bare code is filled out with its layer's defaults, and a cell written in full, such as
    // B#1#0#@#, passes unchanged. The dot depends on the layer: it ends in G in obj, and starts
    // with X in sub, @ in top and N in barrier.
    picture.obj = {"@ . A:2", "C_B B#1#0#@# @"};
    picture.sub = {". W N", ". . K"};
    picture.top = {"I:1 SZ2:1010 SZ1", "O:1 T ."};
    picture.barrier = {"PDB . .", ". . ."};
    const LevelRecord record = LevelReader::Read(picture.Json(), "");
    // Row 0 of the grid is the picture's last row.
    using Row = std::vector<std::string>;
    EXPECT_EQ(record.obj[1], (Row{"@#@#0#@#", "@#@#0#G#", "A#2#0#@#"}));
    EXPECT_EQ(record.obj[0], (Row{"C_B#@#0#@#", "B#1#0#@#", "@#@#0#@#"}));
    EXPECT_EQ(record.sub[1], (Row{"X#@#0#@#", "W#@#0#@#", "N#@#0#@#"}));
    // The number after the colon goes to the second field for I, but to the third for SZ2; SZ1
    // without one gets 0000.
    EXPECT_EQ(record.top[1], (Row{"I#1#0#", "SZ2#0#1010#", "SZ1#0#0000#"}));
    EXPECT_EQ(record.top[0], (Row{"O#1#0#", "T#0#0#", "@#0#0#"}));
    EXPECT_EQ(record.barrier[1], (Row{"PDB#0#", "N#0#", "N#0#"}));
    // The picture sets no ice or transfer, so these layers are filled with empty cells to the size
    // of obj.
    EXPECT_EQ(record.ice[0], (Row{"X#0#N#", "X#0#N#", "X#0#N#"}));
    EXPECT_EQ(record.transfer[0], (Row{"N#0#", "N#0#", "N#0#"}));
}

TEST(LevelPicture, RowsOfTheWrongSizeAreRefused) {
    struct Case {
        std::vector<std::string> obj, sub;
        const char* message;
    };
    // The first obj row sets the width, and obj's row count sets the height that sub must match.
    // Messages count rows from 1. An empty sub is no error in itself.
    const Case cases[] = {
        {{"@ @", "@"}, {}, "obj row 2 has 1 cells, not 2"},
        {{"@ @", "@ @"}, {". ."}, "sub has 1 rows, not 2"},
        {{"@ @"}, {". . ."}, "sub row 1 has 3 cells, not 2"},
        {{}, {}, "obj has no rows"},
    };
    for (const Case& c : cases) {
        LevelPicture picture;
        picture.obj = c.obj;
        picture.sub = c.sub;
        try {
            picture.Record();
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const DataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(LevelPicture, BoardFileSettingsAndLayers) {
    const LevelPicture picture =
        LevelPicture::Parse("# a comment\nmoves 7\nspawn A C\nobj\nA B\n@ .\n\ntop\n. Z\n. .\n");
    EXPECT_EQ(picture.moves, 7);
    EXPECT_EQ(picture.spawn, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(picture.obj, (std::vector<std::string>{"A B", "@ ."}));
    EXPECT_EQ(picture.top, (std::vector<std::string>{". Z", ". ."}));
    // No target was given in the text, yet the picture carries one of 99 A.
    EXPECT_EQ(picture.targets, (std::vector<LevelManager::LevelObject>{{"A", 99}}));
    // The first text has a word where a number belongs; the second has a row of cells before any
    // layer is named.
    for (const char* text : {"moves many\nobj\n@\n", "A B\n"})
        EXPECT_THROW(LevelPicture::Parse(text), DataError) << text;
}

// The kinds' settings reach the level file as the reader reads them back.
TEST(LevelPicture, KindSettingsReachTheLevelFile) {
    const LevelRecord wolf = LevelReader::Read(
        LevelPicture::Parse("type 3\nwolf 7 2\nwolftarget A 3 C 4\nwolfskill G 1\npanda 60\n"
                            "obj\nA B\n")
            .Json(),
        "");
    EXPECT_EQ(wolf.levelTpye, LevelsType::WOLF);
    EXPECT_EQ(wolf.wolfHp, 7);
    EXPECT_EQ(wolf.wolfbout, 2);
    EXPECT_EQ(wolf.ObjWolfTarget, (std::vector<LevelManager::LevelObject>{{"A", 3}, {"C", 4}}));
    EXPECT_EQ(wolf.ObjWolfSkill, (std::vector<LevelManager::LevelObject>{{"G", 1}}));
    EXPECT_EQ(wolf.iPandaScore, 60);

    // Type 4 is no kind of its own to the reader: it becomes COMMON with bDIBAN set. The people
    // are numbered from 1 in the order written.
    const LevelRecord floor =
        LevelReader::Read(LevelPicture::Parse("type 4\npeople cow sloth\nobj\nA\n").Json(), "");
    EXPECT_EQ(floor.levelTpye, LevelsType::COMMON);
    EXPECT_TRUE(floor.bDIBAN);
    const std::vector<std::pair<std::string, SpritePeopleType>> people{
        {"1", SpritePeopleType::cow}, {"2", SpritePeopleType::sloth}};
    EXPECT_EQ(floor.ObjTargetPeople, people);
    EXPECT_EQ(LevelReader::Read(LevelPicture::Parse("type 2\nobj\nA\n").Json(), "").levelTpye,
              LevelsType::TIGER);

    // Each text has a valid obj layer, so the setting line alone must cause the error: a missing
    // second number, a word for a number, a key without its count, a setting without a value.
    for (const char* text :
         {"wolf 7\nobj\nA\n", "type two\nobj\nA\n", "wolftarget A\nobj\nA\n", "panda\nobj\nA\n"})
        EXPECT_THROW(LevelPicture::Parse(text), DataError) << text;
}

// A scenario's level file is written from its picture; a picture edited without writing the file
// again would test another board than the one it shows.
TEST(LevelPicture, EveryScenarioLevelIsWhatItsPictureWrites) {
    int scenarios = 0;
    for (const auto& entry : fs::directory_iterator(M3_SCENARIO_DIR)) {
        if (entry.path().extension() != ".board") continue;
        fs::path json = entry.path();
        json.replace_extension(".json");
        const std::string written = LevelPicture::Parse(ReadFile(entry.path())).Json();
        // Parsed values are compared, so spacing and the order of keys in the stored file do not
        // matter.
        EXPECT_EQ(nlohmann::json::parse(ReadFile(json)), nlohmann::json::parse(written))
            << json.filename()
            << " differs from its picture; write it again with: build/make_level "
            << entry.path().filename() << " > " << json.filename();
        ++scenarios;
    }
    EXPECT_GT(scenarios, 0);
}

}  // namespace
