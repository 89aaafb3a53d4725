/*
 * Checks the bytes that writing a chart, a symbol or an item produces, and that reading them back
 * restores the same values. Written collects the image in memory; the tests compare it with
 * literal bytes or with a Golden, which builds the expected image field by field. A record is a
 * version, a length and its contents, and a symbol is a type tag followed by one record for each
 * level of its class, base first. The expected fields must therefore be listed in writing order
 * and with the right width.
 */
#include "chart/write_visitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/chart_file_format.h"
#include "chart/chart_items.h"
#include "chart/conn_symbols.h"
#include "chart/general_options.h"
#include "chart/node_symbols.h"
#include "chart/read_visitor.h"
#include "chart/route_symbols.h"
#include "chart/tests/chart_file_golden.h"
#include "foundation/geometry.h"
#include "foundation/time_values.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Hands a fresh visitor to the callback and returns the image by value, so the bytes outlive the
// visitor. The callback decides what is written, from a single primitive to a whole chart.
Bytes Written(const std::function<void(WRITE_VISITOR&)>& write) {
    WRITE_VISITOR visitor("unused.qvd", 1);
    write(visitor);
    return visitor.GetImage();
}

// The callback takes a WRITE_VISITOR although a READ_VISITOR is passed: the same calls that write
// a value fill it when the visitor reads. A reading callback must therefore make the calls in the
// order in which they were written.
void ReadBack(const Bytes& bytes, const std::function<void(WRITE_VISITOR&)>& read) {
    READ_VISITOR visitor("unused.qvd", bytes);
    read(visitor);
}

// Numbers are 32-bit with the low byte first, so -4 becomes FC FF FF FF. A string is its length
// and its characters without a terminator, and a list is its count and its elements. A point
// inside a rectangle has an extra word before it, while a point in a list is just x and y, which
// makes 28 bytes for the rectangle and 8 for a listed point.
TEST(WriteVisitorTest, PrimitivesWriteTheirFixedLayouts) {
    const Bytes bytes = Written([](WRITE_VISITOR& v) {
        CString text = "abc";
        CString empty;
        LRECT rect(1, 2, 3, -4);
        TIME_UNIT time("5", TIME_UNIT::HR);
        PLIST<LPOINT> points;
        points.Add(new LPOINT(7, 8));
        v.String(text);
        v.String(empty);
        v.RectBlock(rect);
        v.TimeUnit(time);
        v.PointList(points);
    });
    const Bytes expected = {
        0x03, 0x00, 0x00, 0x00, 'a',  'b',  'c',                                        // string
        0x00, 0x00, 0x00, 0x00,                                                         // empty string
        0xD4, 0xA5, 0x4F, 0x00, 0x34, 0x79, 0x4F, 0x00, 0x01, 0x00, 0x00, 0x00,         // rectangle
        0x02, 0x00, 0x00, 0x00, 0x34, 0x79, 0x4F, 0x00, 0x03, 0x00, 0x00, 0x00,         //
        0xFC, 0xFF, 0xFF, 0xFF,                                                         //
        0x01, 0x00, 0x00, 0x00, '5',  0x02, 0x00, 0x00, 0x00,                           // time
        0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,         // points
    };
    EXPECT_EQ(bytes, expected);
}

// Texts held in the string itself and on the heap, and lists of none, one and several points,
// each with a value after it, written and read back. No two cases have the same text or points,
// so bytes a case leaves unwritten do not hold the right value from the case before.
TEST(WriteVisitorTest, TextsOfAnyLengthAndPointListsOfAnyCountRoundTrip) {
    for (int length : {0, 1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100, 1000}) {
        for (std::uint32_t points : {0u, 1u, 2u, 5u}) {
            SCOPED_TRACE(testing::Message() << "a text of " << length << ", " << points << " points");
            std::string chars;
            // The letters start at an offset of length + points, so neighbouring cases differ. A
            // length of 3 with 1 point starts at 4 and gives "efg".
            for (int i = 0; i < length; ++i) chars.push_back(static_cast<char>('a' + (i + length + points) % 26));
            CString text(chars.c_str());
            PLIST<LPOINT> list;
            Golden expected;
            expected.str(chars).u32(points);
            for (std::uint32_t i = 0; i < points; ++i) {
                // Gives negative as well as large coordinates. With length 4 and 2 points, the
                // second point is x = 1 - 4 = -3 and y = 1000003 + 2 = 1000005.
                const auto x = static_cast<std::int32_t>(i) - length, y = static_cast<std::int32_t>(i * 1000003u + points);
                list.Add(new LPOINT(x, y));
                expected.point(x, y);
            }
            // This value follows the list, so a text or list that takes too many or too few bytes
            // when read shifts it and is noticed.
            std::int32_t after = -7;
            expected.i32(after);
            const Bytes bytes = Written([&](WRITE_VISITOR& v) {
                v.String(text);
                v.PointList(list);
                v.Long(after);
            });
            // Reading back is pointless if the image is wrong, so the case ends here on a
            // mismatch.
            ASSERT_EQ(bytes, expected.bytes);

            // The text starts out non-empty so that reading a text of length 0 has to clear it.
            CString readText = "not read";
            PLIST<LPOINT> readList;
            std::int32_t readAfter = 0;
            ReadBack(bytes, [&](WRITE_VISITOR& v) {
                v.String(readText);
                v.PointList(readList);
                v.Long(readAfter);
            });
            EXPECT_EQ(readText.str(), chars);
            ASSERT_EQ(readList.GetCount(), points);
            for (std::uint32_t i = 0; i < points; ++i) {
                EXPECT_EQ(readList.GetAt(i)->x, list.GetAt(i)->x);
                EXPECT_EQ(readList.GetAt(i)->y, list.GetAt(i)->y);
            }
            EXPECT_EQ(readAfter, after);
        }
    }
}

TEST(WriteVisitorTest, EmptyChartIsBannerChartRecordAndDefaultOptions) {
    CHART chart("C:\\Charts\\plant");
    const Bytes bytes = Written([&](WRITE_VISITOR& v) { chart.Accept(v); });
    Golden expected = Banner();
    // The default options are appended before end(), so they lie inside the chart's record and
    // count towards its length.
    expected.begin(10).point(0, 0).rect(0, 0, 0, 0).str("C:\\Charts\\plant").u32(0).append(DefaultOptions()).end();
    EXPECT_EQ(bytes, expected.bytes);
    // The banner text starts after the first four bytes and takes 71 - 4 = 67 characters.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 71), std::string(chart_file::kBanner));
}

// A length word counts the bytes after it, without the version and the length itself. For SYMBOL
// that is 12 for id, category and type, 6 for the name, 4 for the empty logic and 8 for the links,
// 30 in all. For NODE it is 28 for the rectangle and 8 for the two quantities, 36 in all. The id
// has four different bytes, so a wrong byte order would show.
TEST(WriteVisitorTest, LinkNodeRecordsWithTheirLengthWords) {
    LINK_NODE node(0x01020304);
    node.name = "L1";
    node.links.Add(9);
    node.rect = LRECT(10, 20, 30, 40);
    const Bytes bytes = Written([&](WRITE_VISITOR& v) { node.Accept(v); });
    const Bytes expected = {
        0x1C, 0x00,                                          // type tag 28
        0x0A, 0x00, 0x1E, 0x00, 0x00, 0x00,                  // SYMBOL: version 10, length 30
        0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00,      // id, category node
        0x1C, 0x00, 0x00, 0x00,                              // type
        0x02, 0x00, 0x00, 0x00, 'L',  '1',                   // name
        0x00, 0x00, 0x00, 0x00,                              // logic
        0x01, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,      // one link
        0x0B, 0x00, 0x24, 0x00, 0x00, 0x00,                  // NODE: version 11, length 36
        0xD4, 0xA5, 0x4F, 0x00, 0x34, 0x79, 0x4F, 0x00,      //
        0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,      //
        0x34, 0x79, 0x4F, 0x00, 0x1E, 0x00, 0x00, 0x00,      //
        0x28, 0x00, 0x00, 0x00,                              //
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,      // quantity, second quantity
        0x0A, 0x00, 0x00, 0x00, 0x00, 0x00,                  // LINK_NODE: version 10, length 0
    };
    EXPECT_EQ(bytes, expected);
}

// The records every new symbol of a kind writes after its base records.
struct KindCase {
    const char* name;
    // Returns a new symbol that the caller must delete.
    std::function<SYMBOL*()> make;
    std::int32_t category;
    std::function<void(Golden&)> records;  // the records after SYMBOL
};

// The two ones are the quantity and the second quantity, which default to 1.
void NodeRecord(Golden& g) { g.begin(11).rect(0, 0, 0, 0).i32(1).i32(1).end(); }
// Both ends of a new line are written as -2, and its point list as a count of 0.
void ConnRecord(Golden& g) { g.begin(10).str("").i32(-2).i32(-2).u32(0).end(); }
// A level without fields of its own still writes a record: a version and a length of 0, 6 bytes.
// Leaving it out would shift everything after it.
void Empty(Golden& g) { g.begin(10).end(); }
// The records of the levels follow one another and are not nested, so the line's record is closed
// before the route's own begins. The same holds for the helpers below.
void RouteRecord(Golden& g) {
    ConnRecord(g);
    g.begin(10).time("1", 1).str("1").str("").str("0").i32(0).end();
}
void ResourceConnRecord(Golden& g) {
    ConnRecord(g);
    g.begin(10).str("1").str("0").i32(0).i32(0).end();
}
void ArrivalRecord(Golden& g) {
    ConnRecord(g);
    Empty(g);
}

TEST(WriteVisitorTest, EachSymbolKindWritesItsRecords) {
    const KindCase cases[] = {
        {"entity", [] { return new ENTITY_NODE(7); }, 1,
         [](Golden& g) {
             NodeRecord(g);
             // A new entity has no picture, so the byte count is 0 and no picture bytes follow it.
             // The flag and the picture's three numbers are still written, as are the four glib
             // values, the last two of them in 16 bits.
             g.begin(13).i32(1).str("0").str("0").u32(0).u8(0).i32(0).i32(0).i32(0).i32(0).i32(0).u16(0).u16(0).end();
         }},
        {"activity", [] { return new ACTIVITY_NODE(7); }, 1,
         [](Golden& g) {
             NodeRecord(g);
             // Calls add to the open record until end(), so splitting the fields over two
             // statements has no effect on the bytes.
             g.begin(12).str("").str("1").str("").str("").str("0").str("0").str("").str("999").str("0").i32(0).i32(0);
             g.time("1", 1).time("", 1).time("1", 1).i32(1).i32(0).i32(0).str("").str("").i32(1).i32(1).u32(0).i32(1);
             g.end();
         }},
        {"storage", [] { return new STORAGE_NODE(7); }, 1,
         [](Golden& g) {
             NodeRecord(g);
             g.begin(11).str("999").i32(0).i32(1).end();
         }},
        {"resource", [] { return new RESOURCE_NODE(7); }, 1,
         [](Golden& g) {
             NodeRecord(g);
             g.begin(10).str("1").str("100").str("0").str("0").str("").i32(0).time("", 1).time("", 1).i32(0).end();
         }},
        {"link", [] { return new LINK_NODE(7); }, 1,
         [](Golden& g) {
             NodeRecord(g);
             Empty(g);
         }},
        {"unknown line", [] { return new UNKNOWN_CONN(7); }, 10,
         [](Golden& g) {
             ConnRecord(g);
             Empty(g);
         }},
        {"continuous", [] { return new CONT_ARV(7); }, 2,
         [](Golden& g) {
             ArrivalRecord(g);
             Empty(g);
         }},
        {"periodic", [] { return new PERIODIC_ARV(7); }, 2,
         [](Golden& g) {
             ArrivalRecord(g);
             g.begin(11).time("1", 1).str("1").time("0", 1).end();
         }},
        {"ordered arrival", [] { return new ORDERED_ARV(7); }, 2,
         [](Golden& g) {
             ArrivalRecord(g);
             g.begin(10).time("1", 1).end();
         }},
        {"scheduled", [] { return new SCHED_ARV(7); }, 2,
         [](Golden& g) {
             ArrivalRecord(g);
             g.begin(10).u32(0).end();
         }},
        {"daily", [] { return new DAILY_ARV(7); }, 2,
         [](Golden& g) {
             ArrivalRecord(g);
             g.begin(10);
             // One empty interval list for each day of the week, 7 * 4 = 28 bytes.
             for (int day = 0; day < 7; ++day) g.u32(0);
             g.end();
         }},
        {"percent", [] { return new PERCENT_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); g.begin(10).str("100").end(); }},
        {"create", [] { return new CREATE_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); g.begin(10).i32(0).end(); }},
        {"attach", [] { return new ATTACH_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); g.begin(10).i32(1).end(); }},
        {"detach", [] { return new DETACH_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); g.begin(10).str("").end(); }},
        {"merge", [] { return new MERGE_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); Empty(g); }},
        {"conditional", [] { return new CONDITIONAL_RTG(7); }, 3,
         [](Golden& g) { RouteRecord(g); g.begin(10).str("").end(); }},
        {"pickup", [] { return new PICKUP_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); g.begin(10).i32(1).end(); }},
        {"ordered routing", [] { return new ORDERED_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); Empty(g); }},
        {"alternate routing", [] { return new ALTERNATE_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); Empty(g); }},
        {"renege", [] { return new RENEGE_RTG(7); }, 3,
         [](Golden& g) { RouteRecord(g); g.begin(10).time("1", 1).end(); }},
        {"else", [] { return new ELSE_RTG(7); }, 3, [](Golden& g) { RouteRecord(g); Empty(g); }},
        {"get and keep", [] { return new GET_KEEP_RES(7); }, 4, [](Golden& g) { ResourceConnRecord(g); Empty(g); }},
        {"get and free", [] { return new GET_FREE_RES(7); }, 4, [](Golden& g) { ResourceConnRecord(g); Empty(g); }},
        {"free", [] { return new FREE_RES(7); }, 4, [](Golden& g) { ResourceConnRecord(g); Empty(g); }},
        {"alternate resource", [] { return new ALTERNATE_RES(7); }, 4,
         [](Golden& g) { ResourceConnRecord(g); Empty(g); }},
        {"order signal", [] { return new ORDER_SIG(7); }, 5,
         [](Golden& g) {
             ConnRecord(g);
             g.begin(10).str("0").str("1").str("").i32(1).end();
         }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SYMBOL> symbol(c.make());
        const Bytes bytes = Written([&](WRITE_VISITOR& v) { symbol->Accept(v); });
        Golden expected;
        // The tag is taken from the symbol itself, so this test checks that the tag and the type
        // field agree with GetType, not that they have a certain number.
        const auto type = static_cast<std::uint16_t>(symbol->GetType());
        // The type appears twice, as a 16-bit tag ahead of the first record and as a 32-bit field
        // inside it. With an empty name, empty logic and no links, this SYMBOL record is six words
        // long, 24 bytes.
        expected.u16(type).begin(10).u32(7).i32(c.category).i32(type).str("").str("").u32(0).end();
        c.records(expected);
        EXPECT_EQ(bytes, expected.bytes);
    }
}

// Items have no type tag in front, unlike symbols. The first record holds 9 + 4 + 4 + 4 = 21 bytes
// and the second 5 + 4 = 9, and userDefined ends both of them, so the two copies have to agree.
TEST(WriteVisitorTest, VariableIsTheAttributeRecordThenItsOwnWithTheFlagInBoth) {
    VARIABLE_ITEM variable;
    variable.name = "Count";
    variable.value = "5";
    variable.userDefined = 1;
    const Bytes bytes = Written([&](WRITE_VISITOR& v) { variable.Accept(v); });
    Golden expected;
    expected.begin(10).str("Count").str("").i32(0).i32(1).end().begin(10).str("5").i32(1).end();
    EXPECT_EQ(bytes, expected.bytes);
}

// The picture is written as a count of 3 and exactly three bytes. Only the entity's own record is
// compared, as the end of the image, so the base records before it do not matter here.
TEST(WriteVisitorTest, OnlyTheUsedBytesOfAPictureAreWritten) {
    ENTITY_NODE entity(1);
    entity.graphic.SetBits({0x10, 0x20, 0x30});
    entity.graphic.SetPictureInfo(8, 100, 200);
    entity.glibInfo = GLIB_INFO(21, 22, 30, 40);
    const Bytes bytes = Written([&](WRITE_VISITOR& v) { v.VisitEntityNode(&entity); });
    Golden tail;
    tail.begin(13).i32(1).str("0").str("0").u32(3).u8(0x10).u8(0x20).u8(0x30).u8(1).i32(8).i32(100).i32(200);
    tail.i32(21).i32(22).u16(30).u16(40).end();
    // Stepping back from the end by the size of the tail, 52 bytes here, is valid only if the
    // image is at least that long.
    ASSERT_GE(bytes.size(), tail.bytes.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.bytes.size()), bytes.end()), tail.bytes);
}

// Writing must not change the chart, and each byte has to come from its data: a byte left unset
// could differ between the two images.
TEST(WriteVisitorTest, WritingTwiceGivesTheSameBytes) {
    CHART chart("C:\\Charts\\plant");
    chart.AddSymbol(new ACTIVITY_NODE(1));
    chart.AddSymbol(new PERCENT_RTG(2));
    const Bytes first = Written([&](WRITE_VISITOR& v) { chart.Accept(v); });
    const Bytes second = Written([&](WRITE_VISITOR& v) { chart.Accept(v); });
    EXPECT_EQ(first, second);
}

// A picture larger than any buffer a save keeps makes the buffer move while the chart's and the
// entity's records are open, between symbols whose items are written by visits of their own. The
// records' lengths must be filled at their new place and the items must follow one another.
TEST(WriteVisitorTest, RecordsOpenWhileTheBufferMovesAndItemListsComeBackWhole) {
    CHART chart("C:\\Charts\\plant");
    auto addActivity = [&](std::uint32_t id, const char* name) {
        auto* activity = new ACTIVITY_NODE(id);
        for (std::int32_t i = 0; i < 3; ++i) {
            auto* item = new MAP_ITEM;
            // The entry has no owner and its entity id names no symbol in the chart, since only
            // the stored values matter here. Activity 1 gets the ids 10, 11 and 12 with the names
            // Beforea, Beforeb and Beforec.
            item->entityId = static_cast<std::int32_t>(id) * 10 + i;
            item->newName = CString(name) + static_cast<char>('a' + i);
            activity->mapping.Add(item);
        }
        chart.AddSymbol(activity);
    };
    addActivity(1, "Before");
    auto* entity = new ENTITY_NODE(2);
    // 17 * 1048576 + 3 = 17825795 bytes.
    std::vector<std::uint8_t> bits((std::size_t{17} << 20) + 3);
    // The term i / 4099 shifts the pattern by one every 4099 bytes, so it does not simply repeat
    // every 256 and displaced pieces of the picture can be told from the right ones.
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
    entity->graphic.SetBits(bits);
    chart.AddSymbol(entity);
    // This activity is written after the large picture, so its items show whether writing
    // continued at the right place.
    addActivity(3, "After");

    const Bytes bytes = Written([&](WRITE_VISITOR& v) { chart.Accept(v); });
    CHART read("C:\\Charts\\plant");
    READ_VISITOR reader("image.qvd", bytes);
    // Accept is the entry point for loading as well: with a READ_VISITOR it fills the empty chart
    // from the image.
    read.Accept(reader);
    ASSERT_EQ(read.GetSymbolCount(), 3u);
    // Positions 0 and 2 are the activities before and after the entity.
    for (std::uint32_t at : {0u, 2u}) {
        SCOPED_TRACE(at);
        const auto* original = static_cast<const ACTIVITY_NODE*>(chart.GetSymbol(at));
        // The kind of a symbol that was read is not certain, so the cast is checked, while the
        // original is known to be an activity from the code above.
        const auto* back = dynamic_cast<const ACTIVITY_NODE*>(read.GetSymbol(at));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->mapping.GetCount(), 3u);
        for (std::uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(back->mapping.GetAt(i)->entityId, original->mapping.GetAt(i)->entityId);
            EXPECT_EQ(back->mapping.GetAt(i)->newName, original->mapping.GetAt(i)->newName);
        }
    }
    const auto* entityBack = dynamic_cast<const ENTITY_NODE*>(read.GetSymbol(1));
    ASSERT_NE(entityBack, nullptr);
    EXPECT_TRUE(entityBack->graphic.GetBits() == bits);
}

}  // namespace
