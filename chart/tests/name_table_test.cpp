/*
 * Checks a hashed table of named entries through adding, finding, counting and removing them.
 * Names match without regard to case, and of several equal names the newest is found and removed
 * first. A table may have a parent, which lookups and removals turn to when its own buckets hold
 * no match.
 */
#include "chart/name_table.h"

#include <gtest/gtest.h>

namespace {

TEST(NameTable, AddsEveryEntryAndFindsTheNewestWithoutRegardToCase) {
    NAME_TABLE table;
    auto* first = new NAME_ENTRY("Count");
    auto* second = new NAME_ENTRY("COUNT");
    EXPECT_EQ(table.Add(first), 0);
    EXPECT_EQ(table.Add(second), 1);
    EXPECT_EQ(table.GetEntryCount(), 2);
    EXPECT_EQ(table.Find("count"), second);
    EXPECT_EQ(table.Find("Other"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(NameTable, RemoveTakesTheNewestFirstThenTheOlder) {
    NAME_TABLE table;
    table.Add(new NAME_ENTRY("Rate"));
    // Taken before the second entry goes in, while it is still the newest, so the later check can
    // tell the two apart by address.
    auto* older = table.Find("rate");
    table.Add(new NAME_ENTRY("RATE"));
    table.Add(new NAME_ENTRY("other"));
    EXPECT_EQ(table.Count("RaTe"), 2);
    EXPECT_EQ(table.Remove("rate"), 1);
    EXPECT_EQ(table.Find("Rate"), older);
    EXPECT_EQ(table.Count("rate"), 1);
    EXPECT_EQ(table.Remove("rate"), 1);
    EXPECT_EQ(table.Count("rate"), 0);
    EXPECT_EQ(table.Count(""), 0);
    table.Remove("other");
    EXPECT_EQ(table.Remove("rate"), 0);
    EXPECT_EQ(table.GetEntryCount(), 0);
    EXPECT_EQ(table.Remove(""), 0);
}

TEST(NameTable, RefusesNullAndUnnamedEntriesLeavingThemToTheCaller) {
    NAME_TABLE table;
    NAME_ENTRY unnamed("");
    // A refusal returns 0, as the first successful add does, so only the entry count tells them
    // apart.
    EXPECT_EQ(table.Add(&unnamed), 0);
    EXPECT_EQ(table.Add(nullptr), 0);
    EXPECT_EQ(table.GetEntryCount(), 0);
    EXPECT_EQ(table.GetCollisions(), 0);
}

TEST(NameTable, HashIsTheElfHashOfTheUpperCasedName) {
    NAME_TABLE table(20);
    EXPECT_EQ(table.Hash("ab"), table.Hash("AB"));
    // "AB": (('A' << 4) + 'B') & 0xFFFF = 1106, modulo 20.
    EXPECT_EQ(table.Hash("ab"), 1106 % 20);
    EXPECT_EQ(table.Hash(""), 0);
    // A long name exercises the high-nibble folding; the result stays in range.
    const int bucket = table.Hash("AVeryLongVariableNameIndeed_12345");
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 20);
    // Bytes above 127 are not case-folded and do not sign-extend.
    EXPECT_EQ(table.Hash("\xE9"), 0xE9 % 20);
}

TEST(NameTable, CountsCollisionsAndFallsBackToTheParent) {
    NAME_TABLE parent;
    parent.Add(new NAME_ENTRY("Reserved"));
    // A single bucket makes "a" and "b" share it, which counts as one collision.
    NAME_TABLE table(1, &parent);
    table.Add(new NAME_ENTRY("a"));
    table.Add(new NAME_ENTRY("b"));
    EXPECT_EQ(table.GetCollisions(), 1);
    EXPECT_NE(table.Find("RESERVED"), nullptr);
    // The removal reaches into the parent and empties it.
    EXPECT_EQ(table.Remove("reserved"), 1);
    EXPECT_EQ(parent.GetEntryCount(), 0);
    table.RemoveAll();
    EXPECT_EQ(table.GetEntryCount(), 0);
    EXPECT_EQ(table.GetCollisions(), 0);
    EXPECT_EQ(table.Find("a"), nullptr);
}

TEST(NameTable, ZeroBucketsStillMakesAUsableTable) {
    // The hash is taken modulo the bucket count, so a count of zero must not be used as given.
    NAME_TABLE table(0);
    EXPECT_EQ(table.Add(new NAME_ENTRY("x")), 0);
    EXPECT_NE(table.Find("X"), nullptr);
}

}  // namespace
