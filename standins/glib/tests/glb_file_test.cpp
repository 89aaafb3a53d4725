/*
 * Checks the library format in memory and then on disk: a round trip, the refusal of damaged
 * bytes, the default library, and saving over an existing file.
 */
#include "standins/glib/glb_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/temp_folder.h"

namespace {

// Builds the string byte by byte because the values include zeros, where a string made from a
// literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(GlbFile, RoundTripKeepsEveryEntryNullsIncluded) {
    glib::Library library;
    library.graphics = {{1, 2, 3}, {}, {9}};
    glib::Library read;
    ASSERT_TRUE(glib::Parse(glib::Serialise(library), read));
    EXPECT_EQ(read.graphics, library.graphics);
}

TEST(GlbFile, DamagedFilesAreRefused) {
    // The cases below cut this 18-byte file at its fields: magic at 0, version at 4, count at 8,
    // the entry's size at 12 and its two bytes at 16.
    const std::string good = glib::Serialise(glib::Library{{{7, 8}}});
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"magic", "XVGL" + good.substr(4)},
        {"version", good.substr(0, 4) + Bytes({2, 0, 0, 0}) + good.substr(8)},
        {"count too large", good.substr(0, 8) + Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + good.substr(12)},
        {"entry past the end", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
    };
    for (const Case& c : cases) {
        glib::Library read;
        // Starts with an entry so that the check below shows Parse clearing the library on
        // failure.
        read.graphics = {{1}};
        EXPECT_FALSE(glib::Parse(c.bytes, read)) << c.name;
        EXPECT_TRUE(read.graphics.empty()) << c.name;
    }
}

TEST(GlbFile, TheDefaultLibraryHoldsTwentyMetafiles) {
    glib::Library library;
    ASSERT_TRUE(glib::Load(TV_TEST_SOURCE_DIR "/default/tallyv.glb", library));
    ASSERT_EQ(library.graphics.size(), 20u);
    for (const glib::Graphic& graphic : library.graphics) {
        // Stops the test before the next line could read past the end of a short entry.
        ASSERT_GE(graphic.size(), 100u);
        // A metafile header has its signature at offset 40, after type and size (8 bytes) and two
        // rectangles (32 bytes).
        EXPECT_EQ(std::string(graphic.begin() + 40, graphic.begin() + 44), " EMF");
    }
}

TEST(GlbFile, MissingFileIsEmptyAndSaveReplacesWhole) {
    TempFolder folder;
    const std::string path = folder.Path() + "/glb_file_test.glb";
    glib::Library library;
    ASSERT_TRUE(glib::Load(path.c_str(), library));
    EXPECT_TRUE(library.graphics.empty());
    library.graphics = {{4, 5}};
    ASSERT_TRUE(glib::Save(path.c_str(), library));
    library.graphics.push_back({6});
    // The target exists by now, so this save tests the replacement, and the longer content shows
    // which save was read back.
    ASSERT_TRUE(glib::Save(path.c_str(), library));
    glib::Library read;
    ASSERT_TRUE(glib::Load(path.c_str(), read));
    EXPECT_EQ(read.graphics, library.graphics);
}

}  // namespace
