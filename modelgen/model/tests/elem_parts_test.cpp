#include "modelgen/model/elem_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/testing/catch_list_error.h"
#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_element.h"

namespace {

// Texts kept in place and beside it, each replaced by the next, in an arena and without one.
TEST(ElemText, KeepsEachTextGivenWhereverItsCharactersLie) {
    const std::string longer(300, 'q');
    const std::string fits(22, 'v'), justOver(23, 'w');
    const char* const texts[] = {"1", "", "eleven char", "twelve chars", "nineteen characters", "twenty characters!!!", nullptr, longer.c_str(), "a > 1", fits.c_str(), justOver.c_str(), fits.c_str(), "ALL"};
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

// Short texts are copied in a few overlapping pieces: at every length that stays in place, each
// character lands where it belongs, from another text and from the text's own characters at
// every offset.
TEST(ElemText, ShortTextsKeepEachCharacterWhereverTheyComeFrom) {
    const std::string letters = "abcdefghijklmnopqrstuvw";
    ELEM_TEXT text;
    for (std::size_t n = 0; n < letters.size(); ++n) {
        const std::string given = letters.substr(0, n);
        for (std::size_t from = 0; from <= n; ++from) {
            text = "x";
            text = given.c_str();
            ASSERT_EQ(text.View(), given) << n;
            text.Assign(text.c_str() + from, n - from);
            EXPECT_EQ(text.View(), given.substr(from)) << n << " from " << from;
            EXPECT_EQ(std::string(text.c_str()), given.substr(from)) << n << " from " << from;
        }
    }
}

// A text and a list made in one arena take the room they grow by from it, whichever arena is open
// when they grow: one opened inside, none (Outside), or one opened after an older one closed first.
// A part that grew into an arena closed before it would be read in poisoned (or reused) bytes.
TEST(ElemParts, GrowInTheArenaTheyWereMadeIn) {
    struct Element : QV_ELEMENT {
        Element() : QV_ELEMENT(SUB_ELEMENT) {}
        bool FreedWithArena() const override { return madeInArena; }
    };
    const std::string longText(100, 't');
    enum When { INNER_OPEN, OUTSIDE, OLDER_CLOSED_FIRST };
    for (const When when : {INNER_OPEN, OUTSIDE, OLDER_CLOSED_FIRST}) {
        SCOPED_TRACE(when);
        auto older = std::make_unique<tv::RunArena>();
        auto own = std::make_unique<tv::RunArena>();
        {
            ELEM_TEXT text;
            ELEM_LIST<Element> list;
            Element* elements[10];
            for (Element*& element : elements) element = new Element;
            const std::size_t before = own->BytesAllocated();
            {
                std::optional<tv::RunArena> inner;
                std::optional<tv::RunArena::Outside> outside;
                if (when == INNER_OPEN) inner.emplace();
                if (when == OUTSIDE) outside.emplace();
                if (when == OLDER_CLOSED_FIRST) {
                    older.reset();
                    inner.emplace();  // takes the older one's number
                }
                text = longText.c_str();
                for (Element* element : elements) list.Add(element);
                if (inner) {
                    EXPECT_EQ(inner->BytesAllocated(), 0u);
                }
            }
            EXPECT_GT(own->BytesAllocated(), before + longText.size());
            EXPECT_EQ(text.View(), longText);
            EXPECT_EQ(list.GetCount(), 10u);
            for (std::uint32_t i = 0; i < 10; ++i) EXPECT_TRUE(list.GetAt(i)->FreedWithArena());
        }
        own.reset();
        older.reset();
    }
    EXPECT_EQ(tv::RunArena::Current(), nullptr);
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
