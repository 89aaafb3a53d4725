// The record of every element kind, against bytes composed by hand from the record layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/geometry.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_array.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_arrival_cycles.h"
#include "modelgen/model/qv_attribute.h"
#include "modelgen/model/qv_background_graphic.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_ext_file.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_resource.h"
#include "modelgen/model/qv_scenario.h"
#include "modelgen/model/qv_shift.h"
#include "modelgen/model/qv_subroutine.h"
#include "modelgen/model/qv_variable.h"
#include "modelgen/model/qv_view.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/model/tests/le_bytes.h"

namespace {

// u16 4, the standard font, i32 0, u16 5, two whites, 1, 2, the corners, the flag, u16 0.
LeBytes CounterBlock(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, unsigned flag) {
    // Takes both corners ready made, so each case adds the width and height to the origin itself.
    // In the cases below the flag is 1 for an integer variable and for a location's counter, and 0
    // for a real variable.
    return LeBytes().u16(4).standardFont().i32(0).u16(5).i32(0xFFFFFF).i32(0xFFFFFF).u8(1).u8(2)
        .point(x1, y1).point(x2, y2).u8(flag).u16(0);
}

struct RecordCase {
    const char* what;
    // A function instead of a finished element, since each case is made twice, on the heap and in
    // an arena, and needs a fresh model in place first for its name.
    std::function<QV_ELEMENT*()> make;
    LeBytes expected;
};

// An empty name gives a default such as "Macro1" or "Scenario1". "Busy day" is cleaned to
// "Busy_day", but a view keeps its blank and is written as "Top view". A scenario numbers its
// values on from the last argument: 7 for "10" and 8 for "x*2".
std::vector<RecordCase> DataAndLogicCases() {
    return {
        {"macro without prompt", [] { return new QV_MACRO("Speed", "10\r\n20", ""); },
         LeBytes().str("Speed").logic({"10", "20"}).u16(0)},
        {"macro with prompt", [] { return new QV_MACRO("", "1", "How fast?"); },
         LeBytes().str("Macro1").logic({"1"}).u16(1).str("How fast?").u16(0).u16(0).u16(0).u16(0).u16(3)},
        {"array", [] { return new QV_ARRAY("Table", 12, 4); },
         LeBytes().str("Table").u16(1).u16(12).u16(1).u16(0).u16(12).u16(4)},
        {"subroutine with two parameters",
         [] {
             // The 2 given here closes the record. The 2 after the logic is the number of
             // parameters, and each parameter follows as its name and its own number.
             auto* s = new QV_SUBROUTINE("", 2);
             s->GetLogic() << "Return a + b";
             s->AddParam(new QV_PARAM("a", 2));
             s->AddParam(new QV_PARAM("b", 4));
             return s;
         },
         LeBytes().str("Subroutine1").logic({"Return a + b"}).u16(2).str("a").u16(2).str("b").u16(4).u16(2)},
        {"external file",
         [] {
             auto* f = new QV_EXT_FILE(3, "Shifts", "week.sft", "note");
             f->logic << "L";
             return f;
         },
         LeBytes().str("Shifts").str("week.sft").str("note").logic({"L"}).u16(3)},
        {"variable not displayed", [] { return new QV_VARIABLE("Count", 2, 1, "0"); },
         LeBytes().str("Count").str("0").u16(0).u16(0).u16(2).u16(1)},
        {"displayed integer variable",
         [] {
             auto* v = new QV_VARIABLE("Total", 2, 0, "5");
             // Takes an origin, a width and a height, while the record holds two corners: 10 + 30
             // = 40 and 20 + 40 = 60.
             v->SetDisplay(LPOINT(10, 20), 30, 40);
             return v;
         },
         LeBytes().str("Total").str("5").u16(0).u16(1).append(CounterBlock(10, 20, 40, 60, 1)).u16(2).u16(0)},
        {"displayed real variable",
         [] {
             auto* v = new QV_VARIABLE("Mean", 4, 0, "");
             // A negative origin works the same way: -5 + 10 = 5 and 0 + 10 = 10. The empty
             // initial value is written as an empty string, not replaced by a default.
             v->SetDisplay(LPOINT(-5, 0), 10, 10);
             return v;
         },
         LeBytes().str("Mean").str("").u16(0).u16(1).append(CounterBlock(-5, 0, 5, 10, 0)).u16(4).u16(0)},
        {"attribute", [] { return new QV_ATTRIBUTE("", 1, 4); },
         LeBytes().str("Attribute1").u16(0).u16(1).u16(4)},
        {"enabled scenario", [] { return new QV_SCENARIO("Busy day", {"10", "x*2"}, true, 7); },
         LeBytes().str("Busy_day").u16(2).u16(7).str("10").u16(8).str("x*2").u8(1)},
        {"disabled scenario", [] { return new QV_SCENARIO("", {}, false, 1); },
         LeBytes().str("Scenario1").u16(0).u8(0)},
        {"view", [] { return new QV_VIEW("Top view", -1, 2, 300, 400); },
         LeBytes().str("Top view").i32(-1).i32(2).i32(300).i32(400)},
        {"shift",
         [] {
             auto* s = new QV_SHIFT;
             // The record does not follow the order of these calls: locations come first, then
             // resources, then files, each list behind its count.
             s->AddFile(2, "f");
             s->AddLocation(5);
             s->AddResource(3, "r");
             s->SetPriorities("1", "2", "3", "4");
             return s;
         },
         LeBytes().u16(1).u16(5).u16(0).u16(1).u16(3).str("r").u16(1).u16(2).str("f").str("1").str("2").str("3")
             .str("4").u16(0).u16(0).u16(0).u16(0).u8(0)},
    };
}

// Numbers too wide for their field keep only their low bits: in the rectangle 0x101 is written as
// 0x01 and 0x10005 as 0x0005, and in the polyline -2 becomes 0xFFFE. The bitmap's record holds its
// width and height next to the corners they come from: 110 - 10 = 100 and 70 - 20 = 50.
std::vector<RecordCase> FlowCases() {
    return {
        {"entity with a picture",
         [] {
             auto* e = new QV_ENTITY("Order", 2, 0);
             // The graphic's first argument, 9, is written after the 50 and 60 that follow it
             // here, with a 32-bit 0 between them.
             e->AddGraphic(new QV_GRAPHIC(9, 50, 60));
             return e;
         },
         LeBytes().str("Order").u16(0).u16(0).u16(0).u16(0).u16(1)
             .u16(1).u16(1).u16(50).u16(60).i32(0).u16(9).zeros(20).u16(0).u16(0)
             .u16(30).u16(0).u16(0).u16(2)},
        {"location with an entity spot",
         [] {
             // The last two arguments change places in the record, which has the 4 before the 3.
             auto* l = new QV_LOCATION("Dock", "INF", 3, 4);
             // The point appears twice in the record: once for the spot itself, and once with 40
             // by 40 as the place and size that close the location's graphics.
             l->AddGraphic(new QV_ENTITY_SPOT_LG(LPOINT(100, 200)));
             return l;
         },
         LeBytes().str("Dock").zeros(8).u16(0).u16(1).u16(1).u16(7).point(100, 200).point(100, 200).u16(40).u16(40)
             .u16(0).str("INF").u16(0).u16(0).u16(1).u16(4).u16(1).u16(1).u16(3).u16(1).u16(0)},
        {"location with a counter and a text",
         [] {
             auto* l = new QV_LOCATION("", "1", 0, 0);
             // The counter measures 45 by 20, so its second corner is (46, 22). The graphics of
             // this location close with (1, 2), 45 and 20, which is the counter's own box and not
             // one drawn round the counter and the text together.
             l->AddGraphic(new QV_COUNTER_LG(LPOINT(1, 2)));
             // From (3, 4) with 50 by 10 the second corner is (53, 14). The record also holds the
             // length of the label, 7 for "Loading", apart from the string itself.
             auto* text = new QV_TEXT_LG(LPOINT(3, 4), "Loading", 50, 10, 6);
             // The two colours are written in this order but the two small numbers are swapped, 8
             // before 9.
             text->frame.Set(0x0000FF, 0x00FF00, 9, 8);
             l->AddGraphic(text);
             return l;
         },
         LeBytes().str("Location1").zeros(8).u16(0).u16(1).u16(2)
             .append(CounterBlock(1, 2, 46, 22, 1))
             .u16(5).standardFont().str("Loading").i32(0x0000FF).i32(0x00FF00).u8(8).u8(9).point(3, 4).point(53, 14)
             .i32(0).u16(6).u16(0).i32(0).u16(7).u16(2).u16(1).u16(0)
             .point(1, 2).u16(45).u16(20).u16(0)
             .str("1").u16(0).u16(0).u16(1).u16(0).u16(1).u16(1).u16(0).u16(1).u16(0)},
        {"location whose texts are too long to be kept in place",
         [] {
             // Name, capacity and label are all longer than twelve characters, so they take the
             // path for texts stored elsewhere; the layout must be the same as for short ones. The
             // label's 27 characters show up again as its separate length.
             auto* l = new QV_LOCATION("Receiving Dock-North", "Capacity_Of_The_Dock", 2, 1);
             l->AddGraphic(new QV_TEXT_LG(LPOINT(3, 4), "A label of more than twelve", 50, 10, 6));
             return l;
         },
         LeBytes().str("Receiving_Dock_North").zeros(8).u16(0).u16(1).u16(1)
             .u16(5).standardFont().str("A label of more than twelve").i32(0).i32(0).u8(0).u8(0).point(3, 4)
             .point(53, 14).i32(0).u16(6).u16(0).i32(0).u16(27).u16(2).u16(1).u16(0)
             .point(3, 4).u16(50).u16(10).u16(0)
             .str("Capacity_Of_The_Dock").u16(0).u16(0).u16(1).u16(1).u16(1).u16(1).u16(2).u16(1).u16(0)},
        {"arrival cycles",
         [] {
             // The default name counts as an attribute's, "Attribute1".
             auto* c = new QV_ARRIVAL_CYCLES("");
             // The entry is written the other way round, "25" before "8:00".
             c->AddEntry("8:00", "25");
             return c;
         },
         LeBytes().str("Attribute1").u16(1).str("25").str("8:00").u8(0).u8(1)},
        {"arrival",
         [] {
             // The entity's name has no string field of its own: it is written as the logic line
             // "Name = Order", after the four texts.
             auto* a = new QV_ARRIVAL("Order", 1, 2, "E(5)", "INF", "1", "0");
             a->cycle = 3;
             return a;
         },
         LeBytes().u16(1).u16(1).u16(2).str("E(5)").str("INF").str("1").str("0").logic({"Name = Order"}).u16(3).u8(0)},
        {"resource with downtime, picture and point",
         [] {
             auto* r = new QV_RESOURCE("Clerk", "2", LPOINT(9, 9));
             // The record puts the downtime's logic first, then "0", then "8 hr". The "ALL" that
             // follows is not given here; the downtime supplies it.
             r->AddDowntime(new QV_CLOCKDT("8 hr", "Wait 1", "0", "99"));
             r->AddGraphic(new QV_GRAPHIC(4, 20, 30));
             // This added point is the one that reaches the record. The (9, 9) given to the
             // constructor does not appear there.
             r->AddPoint(LPOINT(7, 8));
             return r;
         },
         LeBytes().u16(0).str("Clerk").u16(0).str("2").u16(0)
             .u16(1).logic({"Wait 1"}).str("0").str("8 hr").str("ALL").str("99").u8(0).u8(0)
             .u16(0).u16(0).u16(0).u16(0)
             .u16(1).u16(1).u16(1).u16(20).u16(30).i32(0).u16(4).zeros(20).u16(0).u16(0)
             .zeros(12).u16(1).u16(0).point(7, 8)
             .u16(0).u16(0).u16(0).u16(2).u16(3).u8(0).u16(1).i32(0).u8(0)},
        {"process for any entity with two routings",
         [] {
             // Entity 0 stands for any entity and makes the next field 3, where the process for
             // entity 2 further down has 1.
             auto* p = new QV_PROCESS(0, 4);
             p->logic << "Wait 5";
             PLIST<LPOINT> bends;
             bends.AddCopy(LPOINT(1, 1));
             // This routing sets a probability, a condition, logic and a flag. The second leaves
             // them alone and so shows the defaults: 0.0, an empty condition, no logic lines and
             // flag bytes of 0. Both have the quantity "1", which neither sets.
             auto* first = new QV_ROUTING(5, bends, 1);
             first->SetProbability(0.5);
             first->SetCondition("a > 1");
             first->GetLogic() << "Move";
             first->SetMoveLogicFlag();
             p->AddRouting(first);
             p->AddRouting(new QV_ROUTING(0, PLIST<LPOINT>(), 2));
             return p;
         },
         LeBytes().u16(0).u16(3).u16(4).logic({"Wait 5"}).u16(2)
             .u16(5).str("a > 1").u16(0).f64(0.5).zeros(10).u16(0).u16(3).u16(1).point(1, 1).logic({"Move"}).str("1")
             .u8(1).u16(1).zeros(2).u8(1)
             .u16(0).str("").u16(0).f64(0.0).zeros(10).u16(0).u16(3).u16(0).logic({}).str("1").u8(0).u16(2).zeros(2)
             .u8(0)
             .u8(0).u8(0)},
        {"process for one entity", [] { return new QV_PROCESS(2, 4); },
         LeBytes().u16(2).u16(1).u16(4).logic({}).u16(0).u8(0).u8(0)},
        {"bitmap background", [] { return new QV_BACKGROUND_GRAPHIC(13, "bg1.bmp", LRECT(10, 20, 110, 70)); },
         LeBytes().u8(13).zeros(13).point(10, 20).point(110, 70).u16(100).u16(50).str("bg1.bmp")},
        {"rectangle background", [] { return new QV_BG_STANDARD(3, 1, 2, 0x112233, 0x101, -1, 0x10005, LPOINT(1, 2), LPOINT(3, 4)); },
         LeBytes().u8(3).u8(1).u8(2).i32(0x112233).u8(0x01).i32(-1).u16(0x0005).point(1, 2).point(3, 4)},
        {"polyline background",
         [] { return new QV_BG_POLY(8, 0, 1, 0, 0, 0, -2, 3, new LPOINT[3]{LPOINT(1, 2), LPOINT(3, 4), LPOINT(5, 6)}); },
         LeBytes().u8(8).u8(0).u8(1).i32(0).u8(0).i32(0).u16(0xFFFE).u16(3).point(1, 2).point(3, 4).point(5, 6)},
        {"text background",
         [] {
             tv::TextFont font;
             font.height = 20;
             // The face name fills 32 bytes whatever its length: the "A" and 31 zeros in the
             // expected record.
             font.faceName[0] = 'A';
             return new QV_BG_TEXT(font, "Hello", LRECT(1, 2, 30, 40), 0x0000FF, 900);
         },
         LeBytes().u8(6).u8(0).u8(0).i32(0).u8(0).i32(0).u16(0).point(1, 2).point(30, 40)
             .i32(20).zeros(24).chars("A").zeros(31).str("Hello").i32(0xFFFFFF).i32(0xFFFFFF).u8(1).u8(1)
             .point(1, 2).point(30, 40).i32(0x0000FF).u16(1).u16(900).u8(0).u8(0).u8(0x80).u8(0x3F).u16(5).u16(2)
             .u16(1).u16(0)},
    };
}

// Each case's element made on the heap, then in a generation's arena, which gives it the same
// record.
template <class Case, class Check>
void WithEachElement(const std::vector<Case>& cases, Check check) {
    // The string is both the switch and the label: empty means the heap, and anything else turns
    // the arena on and is added to the failure messages.
    for (const char* where : {"", " (in an arena)"}) {
        for (const Case& c : cases) {
            // The declaration order matters. Going out of scope, the element is deleted first,
            // then the model, and the arena that may hold them goes last.
            std::optional<tv::RunArena> arena;
            if (*where) arena.emplace();
            // A new model for each case empties the name register and restarts the counters.
            // Without it the second pass would refuse names such as "Speed", and "Location1" would
            // depend on the cases run before.
            MODEL model("C:\\charts\\records", kModelFileHeader);
            // The element is not added to the model, so it has to be deleted here.
            std::unique_ptr<QV_ELEMENT> element(c.make());
            MODEL_FILE file;
            check(c, *element, file, where);
        }
    }
}

void CheckRecords(const std::vector<RecordCase>& cases) {
    WithEachElement(cases, [](const RecordCase& c, QV_ELEMENT& element, MODEL_FILE& file, const char* where) {
        // Writes the bare record: there is no file header and no section count in front of it.
        element.Write(file);
        EXPECT_EQ(file.Bytes(), c.expected.data) << c.what << where;
    });
}

TEST(ElementRecords, DataAndLogicElements) { CheckRecords(DataAndLogicCases()); }

// A record whose string, logic or point list does not fit its 16-bit length is refused naming
// what, wherever in the record the field lies, and is not written with its length cut.
TEST(ElementRecords, AFieldTooLongForItsLengthIsRefused) {
    // One character more than the largest 16-bit length, 65535. Cut to 16 bits the length would be
    // 0, so the record would claim an empty string with 65536 stray characters behind it.
    const std::string tooLong(0x10000, 'x');
    const CString text(tooLong);
    struct RefusedCase {
        const char* what;
        // The unit the message must name, which tells whether a string, a list, a path or the
        // logic was too long.
        const char* named;
        std::function<QV_ELEMENT*()> make;
    };
    // The lambdas that capture do so by reference, so the long texts above must outlive this list.
    // Making the elements has to succeed, because the refusal is expected only when they are
    // written. Routings, downtimes and texts, normally parts of another element, are written here
    // on their own.
    const std::vector<RefusedCase> cases = {
        {"location capacity", "characters", [&] { return new QV_LOCATION("L", tooLong.c_str(), 1, 0); }},
        {"location name", "characters", [&] { return new QV_LOCATION(tooLong.c_str(), "1", 1, 0); }},
        {"capacity of a location with graphics", "characters",
         [&] {
             auto* l = new QV_LOCATION("L", tooLong.c_str(), 1, 0);
             // One graphic is enough to make this location differ from the plain one above; its
             // capacity is written after the graphics and must be checked there as well.
             l->AddGraphic(new QV_ENTITY_SPOT_LG(LPOINT(1, 2)));
             return l;
         }},
        {"location graphics", "elements",
         [] {
             auto* l = new QV_LOCATION("L", "1", 1, 0);
             for (int i = 0; i < 0x10000; ++i) l->AddGraphic(new QV_ENTITY_SPOT_LG(LPOINT(i, 0)));
             return l;
         }},
        {"process routings", "elements",
         [] {
             auto* p = new QV_PROCESS(1, 1);
             for (int i = 0; i < 0x10000; ++i) p->AddRouting(new QV_ROUTING(1, PLIST<LPOINT>(), 1));
             return p;
         }},
        {"routing condition", "characters",
         [&] {
             auto* r = new QV_ROUTING(1, PLIST<LPOINT>(), 1);
             r->SetCondition(tooLong.c_str());
             return r;
         }},
        {"routing quantity", "characters",
         [&] {
             auto* r = new QV_ROUTING(1, PLIST<LPOINT>(), 1);
             r->quantity = text;
             return r;
         }},
        {"routing path", "points",
         [] {
             PLIST<LPOINT> path;
             for (int i = 0; i < 0x10000; ++i) path.AddCopy(LPOINT(i, i));
             return new QV_ROUTING(1, path, 1);
         }},
        {"routing logic line", "characters",
         [&] {
             auto* r = new QV_ROUTING(1, PLIST<LPOINT>(), 1);
             // The first line is short and the second too long, so a check of the first line alone
             // would miss it.
             r->GetLogic() << "Move" << kLineMarker << text;
             return r;
         }},
        {"process logic", "lines",
         [] {
             auto* p = new QV_PROCESS(1, 1);
             // Each round starts another line of one character, so here the number of lines is too
             // large while every line is short.
             for (int i = 0; i < 0x10000; ++i) p->logic << kLineMarker << "x";
             return p;
         }},
        {"arrival first time", "characters", [&] { return new QV_ARRIVAL("E", 1, 1, "1", "INF", "1", tooLong.c_str()); }},
        {"variable initial value", "characters", [&] { return new QV_VARIABLE("V", 2, 1, tooLong.c_str()); }},
        {"resource units", "characters", [&] { return new QV_RESOURCE("R", tooLong.c_str(), LPOINT(0, 0)); }},
        {"downtime priority", "characters", [&] { return new QV_CLOCKDT("10", "", "0", tooLong.c_str()); }},
        {"location text", "characters", [&] { return new QV_TEXT_LG(LPOINT(0, 0), tooLong.c_str(), 10, 10, 1); }},
        {"text background", "characters",
         [&] { return new QV_BG_TEXT(tv::TextFont(), tooLong.c_str(), LRECT(0, 0, 1, 1), 0, 0); }},
        {"bitmap background file", "characters",
         [&] { return new QV_BACKGROUND_GRAPHIC(QV_BACKGROUND_GRAPHIC::kBitmap, tooLong.c_str(), LRECT(0, 0, 1, 1)); }},
    };
    WithEachElement(cases, [](const RefusedCase& c, QV_ELEMENT& element, MODEL_FILE& file, const char* where) {
        try {
            element.Write(file);
            ADD_FAILURE() << c.what << where << " was written";
        } catch (const xModelWrite& e) {
            // Both the actual size and the unit must be in the message, so that whoever reads it
            // can tell which field to shorten.
            EXPECT_NE(e.text.Find("65536"), -1) << c.what << where << ": " << e.text.c_str();
            EXPECT_NE(e.text.Find(c.named), -1) << c.what << where << ": " << e.text.c_str();
        }
    });
}

TEST(ElementRecords, FlowElementsAndBackgroundGraphics) { CheckRecords(FlowCases()); }

}  // namespace
