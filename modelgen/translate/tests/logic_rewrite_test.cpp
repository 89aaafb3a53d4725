/*
 * Runs the rewrite rules over short logic texts and compares the results character by character. A
 * FIND_LIST built for a time unit starts with the standard rules, and ApplyAll changes the given
 * text in place. Further tests cover the list built without a unit, a rule that throws, and the
 * use of the list as a stack with markers.
 */
#include "modelgen/translate/logic_rewrite.h"

#include <gtest/gtest.h>

#include <optional>

#include "chart/chart.h"
#include "chart/general_options.h"
#include "foundation/list_exceptions.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

namespace {

struct RewriteCase {
    int unit;
    const char* in;
    const char* out;
};

TEST(LogicRewrite, StandardRulesRewriteWholeWordsOnly) {
    // A time word becomes a comma and a factor that is left as an expression: min in an hour model
    // gives 1/60, hr in a day model 60/(60*24). Case does not matter, but a neighbouring letter,
    // digit or underscore prevents a match, while a bracket does not, so min(a, b) is rewritten
    // too. Two GETs on one line share one BEGIN and END block.
    const RewriteCase cases[] = {
        {GENERAL_OPTIONS::MODEL_MINUTES, "WAIT 5 min", "WAIT 5 , 1"},
        {GENERAL_OPTIONS::MODEL_HOURS, "WAIT 5 min", "WAIT 5 , 1/60"},
        {GENERAL_OPTIONS::MODEL_HOURS, "WAIT 2 hr", "WAIT 2 , 60/60"},
        {GENERAL_OPTIONS::MODEL_SECONDS, "WAIT 3 sec", "WAIT 3 , 1/60*60"},
        {GENERAL_OPTIONS::MODEL_DAYS, "WAIT 1 HR", "WAIT 1 , 60/(60*24)"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "MIN Min min", ", 1 , 1 , 1"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "Admin minutes min_q min2", "Admin minutes min_q min2"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "x = min(a, b)", "x = , 1(a, b)"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "", ""},
        {GENERAL_OPTIONS::MODEL_MINUTES, "WAIT 5", "WAIT 5"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "GET Clerk\r\nWAIT 2",
         "\r\nBEGIN\r\nLastResQty = ResQty()\r\nGET Clerk\r\n\r\nUpdateAfterGet()\r\nEND\r\nWAIT 2"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "IF x THEN GET Clerk",
         "IF x THEN \r\nBEGIN\r\nLastResQty = ResQty()\r\nGET Clerk\r\nUpdateAfterGet()\r\nEND\r\n"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "GET A GET B",
         "\r\nBEGIN\r\nLastResQty = ResQty()\r\nGET A GET B\r\nUpdateAfterGet()\r\nEND\r\n"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "forget freeze", "forget freeze"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "jointlyget 2 A", "LastResQty = ResQty()\r\njointlyget 2 A\r\nUpdateAfterGet()"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "FREE Clerk\n", "UpdateBeforeFree()\r\nFREE Clerk\n"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "GROUP 3", "GROUP 3\r\nGroupType = UserGroup"},
        {GENERAL_OPTIONS::MODEL_MINUTES, "GraphicID = 2", "GraphicID = 2\r\nGraphic GraphicID"},
    };
    for (const RewriteCase& c : cases) {
        FIND_LIST rules(c.unit);
        CString text = c.in;
        rules.ApplyAll(text);
        EXPECT_STREQ(text.c_str(), c.out) << "unit " << c.unit << " text '" << c.in << "'";
    }
}

TEST(LogicRewrite, DefaultListReadsTheActiveChartsUnit) {
    RecordingServices services;
    ScopedActiveChart source;
    CHART active("C:\\Charts\\plant.flo");
    active.options.timeUnit = GENERAL_OPTIONS::MODEL_HOURS;
    source.chart = &active;
    // Held in an optional so that the list can be built while the services are installed and still
    // be used after that scope has ended.
    std::optional<FIND_LIST> rules;
    {
        tv::ScopedSeam<AppServices> installed(services);
        rules.emplace();
    }
    CString text = "WAIT 5 min";
    rules->ApplyAll(text);
    EXPECT_EQ(text, "WAIT 5 , 1/60");
}

// A rule that fails half way: the text must not keep what the earlier rules made of it.
class FailingRule : public FIND_POP {
public:
    void Apply(CString& text) const override {
        text += " damaged";
        // Thrown as a pointer, so the handler has to catch a pointer and delete it.
        throw new X_LIST_NOMEM;
    }
};

TEST(LogicRewrite, AFailingRuleLeavesTheTextAndReachesTheCaller) {
    FIND_LIST rules(GENERAL_OPTIONS::MODEL_MINUTES);
    rules.Push(new FailingRule);
    CString text = "WAIT 5 min";
    X_LIST_NOMEM* caught = nullptr;
    try {
        rules.ApplyAll(text);
    } catch (X_LIST_NOMEM* error) {
        caught = error;
    }
    ASSERT_NE(caught, nullptr);
    delete caught;
    // Neither the appended word nor the factor for min may remain, so the text has to change only
    // once all rules have succeeded.
    EXPECT_EQ(text, "WAIT 5 min");
}

TEST(LogicRewrite, StackOperations) {
    FIND_LIST rules(GENERAL_OPTIONS::MODEL_MINUTES);
    const std::uint32_t standard = rules.GetCount();
    rules.PushMarker();
    rules.Push(new FIND_SINGLE("a", "b"));
    rules.Push(new FIND_SINGLE("c", "d"));
    EXPECT_TRUE(rules.Top()->IsPoppable());
    rules.PopToMarker();
    // The marker goes together with the two rules above it; had it stayed, the count would be one
    // higher.
    EXPECT_EQ(rules.GetCount(), standard);

    FIND_LIST empty(GENERAL_OPTIONS::MODEL_MINUTES);
    while (empty.GetCount() > 0) empty.Pop();
    X_LIST_OUTOFBOUNDS* caught = nullptr;
    try {
        // Top on an empty list throws instead of returning null.
        empty.Top();
    } catch (X_LIST_OUTOFBOUNDS* error) {
        caught = error;
    }
    ASSERT_NE(caught, nullptr);
    delete caught;
}

}  // namespace
