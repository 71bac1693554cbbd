#pragma once

// The kind of thing the board reports to the level's targets when it leaves the board.
enum class ObjType { NONE = 0, CANDY = 1, BARRIER = 2, TOP = 3, ICE = 4 };
