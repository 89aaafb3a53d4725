#include "modelgen/model/elem_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/geometry.h"
#include "foundation/testing/catch_list_error.h"
#include "modelgen/model/qv_location_graphic.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/model/tests/le_bytes.h"

namespace {

struct Marker : QV_ELEMENT {
    Marker(int value, int* deletions) : QV_ELEMENT(SUB_ELEMENT), value(value), deletions(deletions) {}
    ~Marker() override { ++*deletions; }
    void Write(MODEL_FILE& file) const override { file.WriteByte(static_cast<std::uint8_t>(value)); }
    int value;
    int* deletions;
};

TEST(ElemList, DestroyingTheListDeletesEachElementOnce) {
    // Without an arena, in one (the array is the arena's), and made before one opened.
    for (int where = 0; where < 3; ++where) {
        int deletions = 0;
        {
            std::optional<tv::RunArena> arena;
            if (where == 1) arena.emplace();
            ELEM_LIST<QV_ELEMENT> list;
            if (where == 2) arena.emplace();
            for (int i = 0; i < 30; ++i) list.Add(new Marker(i, &deletions));
            EXPECT_EQ(list.Add(nullptr), -1);
            EXPECT_EQ(list.AddFirst(nullptr), -1);
            EXPECT_EQ(list.GetCount(), 30u) << where;
        }
        EXPECT_EQ(deletions, 30) << where;
    }
}

TEST(ElemList, WritesCountThenRecordsInListOrder) {
    int deletions = 0;
    ELEM_LIST<QV_ELEMENT> list;
    MODEL_FILE empty;
    list.Write(empty);
    EXPECT_EQ(empty.Bytes(), LeBytes().u16(0).data);

    list.Add(new Marker(0xA1, &deletions));
    list.Add(new Marker(0xA2, &deletions));
    EXPECT_EQ(list.AddFirst(new Marker(0xA0, &deletions)), 0);
    MODEL_FILE three;
    list.Write(three);
    EXPECT_EQ(three.Bytes(), LeBytes().u16(3).u8(0xA0).u8(0xA1).u8(0xA2).data);
    EXPECT_TRUE(tv::testing::ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.GetAt(3); }));
}

// A model's lists hold tens of thousands of elements: the array is replaced a few dozen times on
// the way there, not once per tenth it grows, and every element stays where it was put.
TEST(ElemList, ManyElementsGrowTheArrayGeometrically) {
    for (bool inArena : {false, true}) {
        SCOPED_TRACE(inArena ? "in an arena" : "on the heap");
        int deletions = 0;
        {
            std::optional<tv::RunArena> arena;
            if (inArena) arena.emplace();
            ELEM_LIST<QV_ELEMENT> list;
            int replaced = 0;
            std::uint32_t capacity = list.GetCapacity();
            for (int i = 0; i < 60000; ++i) {
                if (i % 1000 == 999) {
                    list.AddFirst(new Marker(-i, &deletions));
                } else {
                    list.Add(new Marker(i, &deletions));
                }
                if (list.GetCapacity() != capacity) ++replaced;
                capacity = list.GetCapacity();
                ASSERT_LT(list.GetCount(), list.GetCapacity());
            }
            EXPECT_LE(replaced, 20);
            // The 60 put first stand in front, the last of them first.
            EXPECT_EQ(static_cast<Marker*>(list.GetAt(0))->value, -59999);
            EXPECT_EQ(static_cast<Marker*>(list.GetAt(59))->value, -999);
            EXPECT_EQ(static_cast<Marker*>(list.GetAt(60))->value, 0);
            EXPECT_EQ(static_cast<Marker*>(list.GetAt(59999))->value, 59998);
        }
        EXPECT_EQ(deletions, 60000);
    }
}

// An element that says it holds nothing outside its arena may be left to it; every other one is
// deleted, wherever it stands in the list and however it was added.
TEST(ElemList, OnlyElementsHoldingNothingOutsideTheArenaAreLeftToIt) {
    struct Dropped : Marker {
        using Marker::Marker;
        bool FreedWithArena() const override { return madeInArena; }
    };
    // Where freed pieces are marked every element is deleted, so a later use is still caught.
    const int leftAlone = tv::RunArena::kMarksDiscarded ? 0 : 1;
    struct Case {
        const char* what;
        bool listInArena;
        bool elementsInArena;
        bool withOneThatHolds;  // one more element that cannot be left, put first
        int deletions;
    };
    const Case cases[] = {
        {"on the heap", false, false, false, 2},
        {"list and elements in an arena", true, true, false, 2 - 2 * leftAlone},
        {"elements made before the arena", true, false, false, 2},
        {"list made before the arena", false, true, false, 2},
        {"with one that holds more", true, true, true, 3},
    };
    for (const Case& c : cases) {
        int deletions = 0;
        {
            std::optional<tv::RunArena> arena;  // closes after the list
            std::unique_ptr<Dropped> first;
            std::unique_ptr<Dropped> second;
            const auto make = [&] {
                first = std::make_unique<Dropped>(1, &deletions);
                second = std::make_unique<Dropped>(2, &deletions);
            };
            if (!c.elementsInArena) make();
            if (c.listInArena) arena.emplace();
            ELEM_LIST<QV_ELEMENT> list;
            if (c.elementsInArena) {
                if (!arena) arena.emplace();
                make();
            }
            list.Add(first.release());
            list.Add(second.release());
            if (c.withOneThatHolds) list.AddFirst(new Marker(0, &deletions));
            MODEL_FILE file;
            list.Write(file);
            EXPECT_EQ(file.Bytes(), c.withOneThatHolds ? LeBytes().u16(3).u8(0).u8(1).u8(2).data
                                                       : LeBytes().u16(2).u8(1).u8(2).data)
                << c.what;
        }
        EXPECT_EQ(deletions, c.deletions) << c.what;
    }
}

TEST(ElemList, ElementsThatWriteNothingLeaveOnlyTheCount) {
    ELEM_LIST<QV_LOCATION_GRAPHIC> graphics;
    graphics.Add(new QV_LOCATION_GRAPHIC(LPOINT(1, 2), 3, 4));
    graphics.Add(new QV_LOCATION_GRAPHIC(LPOINT(5, 6), 7, 8));
    MODEL_FILE file;
    graphics.Write(file);
    EXPECT_EQ(file.Bytes(), LeBytes().u16(2).data);
}

}  // namespace

