#include "modelgen/model/elem_parts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/testing/catch_list_error.h"

namespace {

// Texts kept in place and beside it, each replaced by the next, in an arena and without one.
TEST(ElemText, KeepsEachTextGivenWhereverItsCharactersLie) {
    const std::string longer(300, 'q');
    const char* const texts[] = {"1", "", "eleven char", "twelve chars", "nineteen characters", "twenty characters!!!", nullptr, longer.c_str(), "a > 1", "ALL"};
    for (bool inArena : {false, true}) {
        std::optional<tv::RunArena> arena;
        if (inArena) arena.emplace();
        ELEM_TEXT text = "x";
        for (const char* given : texts) {
            text = given;
            const std::string expected = given ? given : "";
            EXPECT_EQ(std::string(text.c_str()), expected) << inArena;
            EXPECT_EQ(text.View(), expected) << inArena;
            EXPECT_EQ(text.Size(), expected.size()) << inArena;
            EXPECT_EQ(text.IsEmpty(), expected.empty()) << inArena;
        }
        // Its own characters, in place and beside it.
        for (const char* given : {"short", "a text too long to stay in place"}) {
            text = given;
            text = text.c_str();
            EXPECT_EQ(text.View(), given) << inArena;
        }
        // The end of its own characters that lie elsewhere, short enough for the place.
        text = "a text too long to stay in place";
        text = text.c_str() + (text.Size() - 5);
        EXPECT_EQ(text.View(), "place") << inArena;
        text = "a text too long to stay in place";
        text = text.c_str() + 1;
        EXPECT_EQ(text.View(), " text too long to stay in place") << inArena;
        text = CString("from a CString");
        EXPECT_EQ(text.View(), "from a CString") << inArena;
    }
}

TEST(ElemPoints, CopiesThePointsOfTheList) {
    for (bool inArena : {false, true}) {
        std::optional<tv::RunArena> arena;
        if (inArena) arena.emplace();
        PLIST<LPOINT> list;
        for (int i = 0; i < 5; ++i) list.AddCopy(LPOINT(i, -i));
        const ELEM_POINTS points(list);
        list.AddCopy(LPOINT(9, 9));  // a copy, not the list itself
        ASSERT_EQ(points.GetCount(), 5u);
        for (std::uint32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(points.GetAt(i)->x, static_cast<int>(i));
            EXPECT_EQ(points.Data()[i].y, -static_cast<int>(i));
        }
        EXPECT_TRUE(tv::testing::ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { points.GetAt(5); }));
        const ELEM_POINTS none{PLIST<LPOINT>()};
        EXPECT_EQ(none.GetCount(), 0u);
        EXPECT_TRUE(tv::testing::ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { none.GetAt(0); }));
    }
}

TEST(ElemPoints, AListWithAnEmptySlotIsRefusedAsItsCopyIs) {
    PLIST<LPOINT> list;
    list.AddCopy(LPOINT(1, 2));
    list.Add(new LPOINT(3, 4));
    delete list.items[1];
    list.items[1] = nullptr;
    EXPECT_TRUE(tv::testing::ThrowsListError<X_LIST_INVALIDELEM>([&] { ELEM_POINTS points(list); }));
    EXPECT_TRUE(tv::testing::ThrowsListError<X_LIST_INVALIDELEM>([&] { PLIST<LPOINT> copy(list); }));
}

}  // namespace
