/*
 * Keeps a single table of mechanisms, built on the first call and never changed, so the references
 * and pointers the lookups hand out stay valid while the program runs.
 */
#include "tools/levelgen/Mechanism.h"

#include <stdexcept>

const std::vector<Mechanism>& Mechanism::Catalogue() {
    // Values follow the struct's field order: name, target, since, hint, needsRooms. Introduced()
    // keeps the order of the rows, so a row with a hint belongs where its since fits, as 62 comes
    // after 52.
    static const std::vector<Mechanism> catalogue = {
        {"colours", "", 1, "", false},
        {"boxes", "X1", 1, "", false},
        {"frosting", "BG1", 1, "", false},
        {"locks", "Z", 1, "", false},
        {"fleas", "T", 1, "", false},
        {"ice creams", "ICE1", 1, "", false},
        {"jelly", "GD", 1, "", false},
        {"cookies", "CO1", 1, "", false},
        {"honey", "HN", 1, "", false},
        {"glass", "GL", 1, "", false},
        {"changing candies", "", 1, "", false},
        {"cakes", "DG", 1, "", false},
        {"doors", "", 52, "GameGuide_Doors", true},
        {"colour locks", "", 62, "GameGuide_ColourLocks", false},
        {"coins", "CHO", 72, "GameGuide_Coins", false},
        {"pies", "PIE1", 82, "GameGuide_Pies", false},
        {"stones", "ST", 92, "GameGuide_Stones", false},
        {"big ice creams", "ICE1", 102, "GameGuide_BigIceCreams", false},
    };
    return catalogue;
}

// Scans for an exact match of the name. The target would not do as a key: "ice creams" and "big
// ice creams" both count ICE1.
const Mechanism& Mechanism::Named(const std::string& name) {
    for (const Mechanism& mechanism : Catalogue())
        if (mechanism.name == name) return mechanism;
    throw std::out_of_range("no mechanism named \"" + name + "\"");
}

std::vector<const Mechanism*> Mechanism::Introduced() {
    std::vector<const Mechanism*> introduced;
    for (const Mechanism& mechanism : Catalogue())
        if (!mechanism.hint.empty()) introduced.push_back(&mechanism);
    return introduced;
}
