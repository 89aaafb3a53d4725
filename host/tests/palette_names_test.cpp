/*
 * Pins down how palette names are read and how nodes get their names. Two tables run one name per
 * row through the functions for node kind, bracketed part, quantity and base name. Two further
 * tests call UniqueNodeName against a set that stands for the names already taken.
 */
#include "host/palette_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(PaletteNamesTest, NodeKindByTheFirstWordFound) {
    struct Row {
        const char* name;
        SYMBOL::SYMBOL_TYPE kind;
    };
    // Rank decides between two words, not their place: "Resource storage" is a storage node
    // although resource comes first.
    const Row rows[] = {
        {"Entity", SYMBOL::ST_ENTITY_NODE},
        {"Resource entity", SYMBOL::ST_ENTITY_NODE},  // entity wins over resource
        {"Entity Storage", SYMBOL::ST_ENTITY_NODE},
        {"shared resource", SYMBOL::ST_RESOURCE_NODE},
        {"Storage (3)", SYMBOL::ST_STORAGE_NODE},
        {"Resource storage", SYMBOL::ST_STORAGE_NODE},
        {"ENTITY", SYMBOL::ST_ACTIVITY_NODE},  // the words are matched as written
        {"Process", SYMBOL::ST_ACTIVITY_NODE},
        {"", SYMBOL::ST_ACTIVITY_NODE},
    };
    for (const Row& row : rows) EXPECT_EQ(NodeKindForPaletteName(row.name), row.kind) << row.name;
    EXPECT_EQ(NodeKindForPaletteName(nullptr), SYMBOL::ST_ACTIVITY_NODE);
}

TEST(PaletteNamesTest, QuantityAndBaseNameFromTheBracketedPart) {
    struct Row {
        const char* name;
        bool part;
        std::optional<std::int32_t> quantity;
        const char* base;
    };
    // A part needs a "(" with a ")" after it. Letters before the digits are passed over, letters
    // after them void the quantity, as does a number above 2147483647. A quantity of 0 still
    // differs from none.
    const Row rows[] = {
        {"Storage (3)", true, 3, "Storage"},
        {"Teller (12) desk", true, 12, "Teller desk"},
        {"Bay (a12)", true, 12, "Bay"},
        {"Bay (12a)", true, std::nullopt, "Bay"},
        {"Bay ()", true, std::nullopt, "Bay"},
        {"Bay(4)", true, 4, "Ba"},  // the character before "(" goes too
        {"(7)Bay", true, 7, "Bay"},
        {"Bay ) (4", false, std::nullopt, "Bay ) (4"},
        {"Bay (4", false, std::nullopt, "Bay (4"},
        {"Bay", false, std::nullopt, "Bay"},
        {"Bay (99999999999)", true, std::nullopt, "Bay"},
        {"Bay (2147483647)", true, 2147483647, "Bay"},
        {"Bay (0)", true, 0, "Bay"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(HasPalettePart(row.name), row.part) << row.name;
        EXPECT_EQ(PaletteQuantity(row.name), row.quantity) << row.name;
        EXPECT_EQ(PaletteBaseName(row.name), row.base) << row.name;
    }
}

TEST(PaletteNamesTest, UniqueNameCountsOnFromTwoAfterTheBaseName) {
    std::set<std::string> names;
    // Reads names by reference, so each call sees what the one before it added.
    auto taken = [&](const char* name) { return names.count(name) != 0; };
    for (int i = 0; i < 3; ++i) names.insert(UniqueNodeName("", "Storage", taken).str());
    EXPECT_EQ(names, (std::set<std::string>{"Storage", "Storage2", "Storage3"}));
}

TEST(PaletteNamesTest, UniqueNameComparesTheIdentifierForm) {
    // "Front desk" becomes Front_desk as an identifier, so it clashes. Activity itself is free,
    // yet the answer goes straight to Activity2.
    std::set<std::string> names{"Front_desk"};
    auto taken = [&](const char* name) { return names.count(name) != 0; };
    // The text differs from the name only by a blank: the base name and a counter instead.
    EXPECT_EQ(UniqueNodeName("Front desk", "Activity", taken), "Activity2");
    names.insert("Activity2");
    EXPECT_EQ(UniqueNodeName("Front desk", "Activity", taken), "Activity3");
    // A free text is kept as it is written.
    EXPECT_EQ(UniqueNodeName("Back office", "Activity", taken), "Back office");
}

}  // namespace
