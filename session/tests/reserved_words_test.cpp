/*
 * Checks the reserved-word list and the ReservedWords table that LoadReservedWords fills from it:
 * the words are distinct, lookups ignore case and match whole words only. The table is global, so
 * the fixture empties it around each test, and a test that needs the words loads them itself.
 */
#include "session/reserved_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class ReservedWordsTest : public ::testing::Test {
protected:
    void SetUp() override { ReservedWords.RemoveAll(); }
    void TearDown() override { ReservedWords.RemoveAll(); }
};

TEST_F(ReservedWordsTest, TheListHolds138DistinctLowerCaseWords) {
    std::set<std::string> seen;
    int count = 0;
    // The list ends with an empty string, whose first character is the zero that stops the loop.
    for (const char* const* w = kReservedWordList; **w; ++w, ++count) {
        std::string word(*w);
        for (char c : word) EXPECT_FALSE(c >= 'A' && c <= 'Z') << word;
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
    }
    EXPECT_EQ(count, 138);
}

TEST_F(ReservedWordsTest, EveryWordIsFoundInAnyCaseAfterLoading) {
    LoadReservedWords();
    EXPECT_EQ(ReservedWords.GetEntryCount(), 138);
    for (const char* const* w = kReservedWordList; **w; ++w) {
        EXPECT_NE(ReservedWords.Find(*w), nullptr) << *w;
        CString upper(*w);
        upper.MakeUpper();
        EXPECT_NE(ReservedWords.Find(upper), nullptr) << upper.str();
    }
}

TEST_F(ReservedWordsTest, LoadingTwiceAddsNothing) {
    LoadReservedWords();
    LoadReservedWords();
    EXPECT_EQ(ReservedWords.GetEntryCount(), 138);
    ASSERT_NE(ReservedWords.Find("queue"), nullptr);
    // Had the second load stored another copy, one Remove would leave it to be found.
    ReservedWords.Remove("queue");
    EXPECT_EQ(ReservedWords.Find("queue"), nullptr);
}

TEST_F(ReservedWordsTest, NamesNearAWordAreNotReserved) {
    LoadReservedWords();
    struct Case {
        const char* name;
        bool reserved;
    } cases[] = {
        {"QuEuE", true}, {"queues", false}, {"queue_", false}, {"move for", true}, {"move_for", false},
        {"Reset Stats", true}, {"", false}, {"p5", true}, {"p7", false},
    };
    // Spaces belong to a word: "move for" is found, "move_for" is not.
    for (const Case& c : cases) EXPECT_EQ(ReservedWords.Find(c.name) != nullptr, c.reserved) << c.name;
}

}  // namespace
