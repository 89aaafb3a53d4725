/*
 * Checks how an automation object finds its chart or symbol again after the chart has changed. A
 * SymbolBinding is made from a chart, an id and a kind, and Resolve looks the symbol up at the
 * time of the call. It gives null and an error text when the symbol was replaced by another kind
 * or deleted, when the chart is closed, or when the object had no chart to begin with. The class
 * name passed in goes into that text.
 */
#include "automation/symbol_binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/symbol_kinds.h"
#include "session/session.h"

namespace tv::automation {
using ::testing::HasSubstr;

namespace {


TEST(SymbolBindingTest, AnItemFindsItsSymbolAgainOnEveryCall) {
    auto chart = std::make_unique<DBChart>("C:\\Charts\\plant.flo", 0);
    chart->AddSymbol(new ACTIVITY_NODE(12));
    SymbolBinding item(*chart, 12, SYMBOL::ST_ACTIVITY_NODE);
    CString error;
    SYMBOL* found = item.Resolve("Activity", error);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetId(), 12u);

    // The kind changed: the chart holds a new symbol under the same id.
    SYMBOL* old = chart->ReplaceSymbol(12, new RESOURCE_NODE(12));
    // ReplaceSymbol hands the old symbol back to its caller, which has to delete it.
    delete old;
    // The id still leads to a symbol, but it is now a resource. Returning it would let an Activity
    // object work on the wrong class.
    EXPECT_EQ(item.Resolve("Activity", error), nullptr);
    EXPECT_THAT(std::string(error.c_str()), HasSubstr("Symbol 12 in the chart \"C:\\Charts\\plant\" is no longer of the kind of this Activity"))
        << error.c_str();

    // The shape was deleted.
    chart->DeleteSymbol(chart->FindSymbol(12));
    EXPECT_EQ(item.Resolve("Activity", error), nullptr);
    EXPECT_THAT(std::string(error.c_str()), HasSubstr("Symbol 12 of this Activity object is no longer in the chart")) << error.c_str();

    // The chart was closed; nothing of it is read.
    chart.reset();
    EXPECT_EQ(item.Resolve("Activity", error), nullptr);
    EXPECT_THAT(std::string(error.c_str()), HasSubstr("The chart of this Activity object has been closed.")) << error.c_str();
    EXPECT_EQ(item.Chart("Activity", error), nullptr);
}

TEST(SymbolBindingTest, AChartTheHostClosedIsClosedForItsObjectsBeforeTheSessionLetsGoOfIt) {
    Session session;
    // Declared after the session and so removed before it, which keeps the installed session alive
    // for as long as it is in use.
    tv::ScopedSeam<Session> installed(session);
    DBChart* chart = session.Charts().AddChart("C:\\Charts\\closing.flo");
    chart->AddSymbol(new ACTIVITY_NODE(1));
    SymbolBinding item(*chart, 1, SYMBOL::ST_ACTIVITY_NODE);
    ChartBinding whole(*chart);
    CString error;
    EXPECT_NE(item.Resolve("Activity", error), nullptr);
    // Announcing the removal is enough: from here on both bindings report the chart as closed.
    session.SetChartToRemove(chart);
    EXPECT_EQ(item.Resolve("Activity", error), nullptr);
    EXPECT_THAT(std::string(error.c_str()), HasSubstr("The chart of this Activity object has been closed.")) << error.c_str();
    EXPECT_EQ(whole.Resolve("Chart", error), nullptr);
}

// Default-made bindings have their own message, so a caller can tell "belongs to no chart" from
// "has been closed".
TEST(SymbolBindingTest, AnObjectMadeByItsClassFactoryBelongsToNoChart) {
    SymbolBinding item;
    ChartBinding collection;
    CString error;
    EXPECT_FALSE(item.IsBound());
    EXPECT_EQ(item.Resolve("Entity", error), nullptr);
    EXPECT_EQ(error, CString("This Entity object belongs to no chart."));
    EXPECT_EQ(collection.Resolve("Entities", error), nullptr);
    EXPECT_EQ(error, CString("This Entities object belongs to no chart."));
}

TEST(SymbolBindingTest, AChartReferenceOutlivesItsChartAndAnswersNull) {
    auto chart = std::make_unique<DBChart>("C:\\Charts\\a.flo", 3);
    DBChartRef ref = chart->Ref();
    DBChartRef copy = ref;
    EXPECT_EQ(ref.Get(), chart.get());
    chart.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    // A reference stays bound after its chart is gone. IsBound says that it was given a chart, and
    // Get whether that chart still exists.
    EXPECT_TRUE(copy.IsBound());
    // A new chart, even at the same address, is not the old one.
    auto next = std::make_unique<DBChart>("C:\\Charts\\a.flo", 3);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace tv::automation
