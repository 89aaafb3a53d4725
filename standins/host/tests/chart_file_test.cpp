// The stand-in's chart files: what is saved comes back as it was, ids stay stable, and a damaged
// file is refused instead of being half read.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "standins/host/tests/standin_fixture.h"

using standin_test::StandinTest;

namespace {

// Binary mode keeps each "\n" as one byte, and an existing file is cut to nothing first, so one
// path can serve many bodies. An empty body leaves an empty file. ASSERT_NE returns from this
// helper only; the calling test records the failure and runs on.
void WriteFile(const std::string& path, const std::string& body) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(body.data(), 1, body.size(), f);
    std::fclose(f);
}

}  // namespace

// Adds one step the test control is not used for here: writing a symbol id through the host's own
// automation objects, by DISPID, with each object taken from the one before it.
class ChartFileTest : public StandinTest {
protected:
    // As the program stores a symbol id: active chart, its objects, the object by id, put 38.
    void SetSymbolId(long uid, long value) {
        VARIANT chart = standin_test::Invoke(App(), 1, DISPATCH_PROPERTYGET);
        ASSERT_EQ(chart.vt, VT_DISPATCH);
        VARIANT objects = standin_test::Invoke(chart.pdispVal, 34, DISPATCH_PROPERTYGET);
        ASSERT_EQ(objects.vt, VT_DISPATCH);
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = uid;
        // One positional argument, the object's id; the found object comes back in the result
        // VARIANT.
        DISPPARAMS one = {&id, nullptr, 1, 0};
        VARIANT object;
        VariantInit(&object);
        ASSERT_EQ(objects.pdispVal->Invoke(13, IID_NULL, 0, DISPATCH_METHOD, &one, &object, nullptr, nullptr), S_OK);
        ASSERT_EQ(object.vt, VT_DISPATCH);
        // The same VARIANT now carries the new value. Its type stays VT_I4, so only lVal changes.
        id.lVal = value;
        // Automation expects the value of a property put as an argument named DISPID_PROPERTYPUT,
        // hence one argument and one name in the DISPPARAMS below.
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS named = {&id, &put, 1, 1};
        EXPECT_EQ(object.pdispVal->Invoke(38, IID_NULL, 0, DISPATCH_PROPERTYPUT, &named, nullptr, nullptr, nullptr),
                  S_OK);
        // Each VARIANT holds a reference to its object, and clearing it gives that reference back.
        VariantClear(&object);
        VariantClear(&objects);
        VariantClear(&chart);
    }
};

TEST_F(ChartFileTest, SavedChartOpensAgainUnchanged) {
    Host().Call("NewChart");
    // The text holds a tab, a backslash and a line feed. Tabs part the fields of a record and line
    // feeds end it, so such text survives only if it is escaped on saving and restored on opening.
    // The coordinates are exact binary fractions, so rounding cannot blur the comparison.
    long a = Host().AddShape("Entity (2)", "Order\tline\\two\nthree", 0.5, 0.25, 1.5, 0.75);
    long b = Host().AddShape("Process", "", 2, 0.25);
    long l = Host().AddLine(a, b);
    Host().Call("ClearSelection");
    TempFolder folder;
    const std::string path = folder.Path("round-trip.flo");
    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    // Taken while the chart is still open; the reports after reopening are compared with these
    // strings whole.
    std::string before[] = {Host().Str("ObjectInfo", {a}), Host().Str("ObjectInfo", {b}),
                            Host().Str("ObjectInfo", {l})};
    ASSERT_TRUE(Host().Bool("CloseChart"));
    EXPECT_EQ(Host().Long("ChartCount"), 0);

    ASSERT_TRUE(Host().Bool("OpenChart", {path}));
    EXPECT_EQ(Host().Str("ActiveChart"), path);
    // Checks the order of the objects as well as their ids.
    EXPECT_EQ(Host().Str("Objects"), std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(l));
    EXPECT_EQ(Host().Str("ObjectInfo", {a}), before[0]);
    EXPECT_EQ(Host().Str("ObjectInfo", {b}), before[1]);
    EXPECT_EQ(Host().Str("ObjectInfo", {l}), before[2]);
    EXPECT_TRUE(Host().Bool("IsSaved"));
    // New objects never reuse an id, even one whose object was deleted before the save.
    EXPECT_GT(Host().AddShape("Process", "New", 4, 1), l);
}

TEST_F(ChartFileTest, DamagedFilesAreRefused) {
    // A well-formed start shared by the cases, so that each is refused for its own record. The
    // next id, 3, leaves 1 and 2 for the objects in the records.
    const std::string head = "ABCFLOW-STANDIN 1\nformat\t7\nchartid\t\nnextuid\t3\n";
    struct { const char* what; std::string body; } cases[] = {
        {"empty file", ""},
        {"another format", "some other program's file\n"},
        {"no end line", head + "shape\t1\t0\t0\t0\t1\t1\tProcess\tA\n"},
        {"shape with a field missing", head + "shape\t1\t0\t0\t0\t1\t1\tProcess\nend\n"},
        {"shape with a word for a number", head + "shape\t1\t0\tleft\t0\t1\t1\tProcess\tA\nend\n"},
        {"id zero", head + "shape\t0\t0\t0\t0\t1\t1\tProcess\tA\nend\n"},
        {"id twice", head + "shape\t1\t0\t0\t0\t1\t1\tP\tA\nshape\t1\t0\t2\t0\t3\t1\tP\tB\nend\n"},
        {"more points announced than given", head + "line\t2\t0\t0\t0\t0\t3\t1\t1\t0\t3\t0\t0\t1\t1\t\nend\n"},
        {"negative point count", head + "line\t2\t0\t0\t0\t0\t3\t1\t1\t0\t-1\t\nend\n"},
        {"unknown record", head + "circle\t1\nend\n"},
    };
    TempFolder folder;
    const std::string path = folder.Path("damaged.flo");
    for (auto& c : cases) {
        WriteFile(path, c.body);
        EXPECT_FALSE(Host().Bool("OpenChart", {path})) << c.what;
        // A refused file must leave no partly filled chart open.
        EXPECT_EQ(Host().Long("ChartCount"), 0) << c.what;
    }
    // The same records, well formed, open.
    WriteFile(path, head + "shape\t1\t1\t0\t0\t1\t1\tProcess\tA\n"
                           "line\t2\t2\t1\t0\t0\t3\t1\t1\t0\t2\t0.5\t0.5\t2\t2\t\nend\n");
    // The counter-check: with the same head and whole records the file opens, so the refusals
    // above come from the damage. The line announces 2 points and gives two pairs, 0.5,0.5 and
    // 2,2.
    EXPECT_TRUE(Host().Bool("OpenChart", {path}));
    EXPECT_EQ(Host().Str("Objects"), "1,2");
}

// The literal ids below rely on a new chart numbering its objects from 1: the originals are 1, 2
// and 3, and the pasted copies 4, 5 and 6 in the same order.
TEST_F(ChartFileTest, PasteGivesNewIdsAndKeepsSymbolIds) {
    Host().Call("NewChart");
    long a = Host().AddShape("Process", "A", 1, 1);
    long b = Host().AddShape("Process", "B", 3, 1);
    long l = Host().AddLine(a, b);
    // The program stores its symbol ids, marked while it copies; they travel with the objects.
    SetSymbolId(a, a | 0x80000000L);
    // The line gets an id without the high bit and the second shape gets none, so the copies must
    // show three different outcomes: marked, zero and plain.
    SetSymbolId(l, l);
    Host().Call("SelectAll");
    Host().Call("Copy");
    ASSERT_TRUE(Host().Bool("Paste"));
    std::string all = Host().Str("Objects");
    EXPECT_EQ(all, std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(l) + ",4,5,6");
    EXPECT_EQ(Host().Str("Selection"), "4,5,6");
    // The pasted line joins the pasted shapes.
    std::string line = Host().Str("ObjectInfo", {6});
    // With l = 3 the text looked for is "|3|4|5|": the symbol id is still the old one, while the
    // two ends name the new shapes.
    EXPECT_NE(line.find("|" + std::to_string(l) + "|4|5|"), std::string::npos) << line;
    // A long has 32 bits on Windows, so 1 | 0x80000000 is 0x80000001, which reads as -2147483647
    // once signed. The cast gives the expected value the type that Long returns.
    EXPECT_EQ(Host().Long("SymbolId", {4}), static_cast<long>(a | 0x80000000L));
    EXPECT_EQ(Host().Long("SymbolId", {5}), 0);
    EXPECT_EQ(Host().Long("SymbolId", {6}), l);
    EXPECT_TRUE(Host().LogHas("EventLog", "NewShapeNOTIFY obj=4"));
    EXPECT_TRUE(Host().LogHas("EventLog", "NewLineNOTIFY obj=6"));
    EXPECT_TRUE(Host().LogHas("EventLog", "ChartPasteNOTIFY"));
}
