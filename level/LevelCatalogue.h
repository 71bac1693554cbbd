#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Vector.h"

struct LevelRecord;

// What the map and the play panel know of a level before it is loaded: its kind ("type", which
// picks the button art and the remark), the number its remark shows ("iNumber"), read from table
// "levelSelect", and its button's place on a map page, from table "MapBtnConf".
class LevelCatalogue {
  public:
    // Level kinds of "levelSelect": 1 collect the targets, 2 tiger, 3 wolf, 4 clear the floor,
    // 5 bring the cakes down, 6 a hard level (data/README.md tells how a file gets its kind).
    static constexpr int kTypes = 6;
    static constexpr int kHardLevelMoves = 12;
    static constexpr int kPageWidth = 720;
    static constexpr int kPageHeight = 1280;
    static constexpr int kButtonRows = 100;

    // The "levelSelect" row key of a level: its number, or number + "_1" while the variant
    // switches select the variant files (levels 1-25 by "DB_Level_10_Type", 26-100 by
    // "DB_Level_Type").
    static std::string RowKey(int level);
    // The level's type, 1 when it has no row or the row holds no type from 1 to kTypes (levels
    // 417 and 471 are always 1).
    static int Type(int level);
    // The level's "iNumber", 0 when it has none.
    static int Number(int level);
    // The remark of the play panel: "Level_Type_" + type with "%s" replaced by iNumber (left as
    // it is for type 6) and "BR" turned into a line break by the text setter.
    static std::string RemarkKey(int level);

    // The button art of a type: lit (a level with stars, or the current one) or plain.
    static std::string ButtonArt(int type, bool lit);

    // The button's place inside its page, (x - 360, 1280 - y) of row level mod 100 (100 for 0)
    // of "MapBtnConf"; (0, 0) when the row is missing.
    static Vector2 ButtonPlace(int level);
    // The row of "MapBtnConf" a level's button takes.
    static int ButtonRow(int level);

    // The type and iNumber a level file earns, for the tool that fills "levelSelect".
    static int TypeOf(const LevelRecord& record);
    static int NumberOf(const LevelRecord& record);
};
