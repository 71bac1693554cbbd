#pragma once

#include <string>
#include <vector>

// What a generated level may be made of: the pieces the game already has, each with where it
// may go on a board (the placement rules of data/README.md), the target it brings and the
// first level that may use it.
struct Mechanism {
    // The catalogue's name, used in schedules and the generation log ("boxes").
    std::string name;
    // The target the mechanism counts ("X1"); empty when it asks for a colour target instead.
    std::string target;
    // First level whose schedule may draw it: 1 for what levels 1 to 50 use, the level that
    // introduces it for the others.
    int since = 1;
    // The text key of its hint on the level that introduces it; empty for what levels 1 to 50
    // already taught.
    std::string hint;
    // Needs a board of two rooms parted by holes.
    bool needsRooms = false;

    static const std::vector<Mechanism>& Catalogue();
    // The catalogue entry named `name`; throws std::out_of_range for another name.
    static const Mechanism& Named(const std::string& name);
    // The mechanisms that levels 51 on introduce, in the order of their first levels.
    static std::vector<const Mechanism*> Introduced();
};
