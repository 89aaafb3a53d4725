/*
 * Checks the values that new routings, resource connections and order signals start with, and how
 * a resource connection finds its resource node. The fixture's chart holds the nodes; Connect adds
 * a line to it and sets the wanted ends, after which GetResourceNode either answers the resource
 * or throws. ErrorOf turns that exception into text, so the failing cases compare as plain
 * strings.
 */
#include "chart/route_symbols.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"

namespace {

TEST(RouteSymbols, NewRoutingsAndSignalsHaveTheirDefaults) {
    PERCENT_RTG percent(1);
    EXPECT_STREQ(percent.percentage, "100");
    EXPECT_STREQ(percent.quantity, "1");
    EXPECT_STREQ(percent.costPerMove, "0");
    EXPECT_STREQ(percent.moveTime.value, "1");
    EXPECT_EQ(percent.moveTime.unit, TIME_UNIT::MIN);
    EXPECT_EQ(ATTACH_RTG(2).attachTo, 1);
    EXPECT_EQ(PICKUP_RTG(3).pickup, 1);
    EXPECT_STREQ(RENEGE_RTG(4).renegeAfter.value, "1");
    GET_FREE_RES res(5);
    EXPECT_STREQ(res.quantity, "1");
    EXPECT_STREQ(res.priority, "0");
    ORDER_SIG signal(6);
    EXPECT_STREQ(signal.reorderLevel, "0");
    EXPECT_STREQ(signal.orderQuantity, "1");
    EXPECT_EQ(signal.orderAtStart, 1);
}

// Activities 1 and 2, resource 3; resource connections are drawn between them.
class ResourceChart : public ::testing::Test {
protected:
    void SetUp() override {
        chart.AddSymbol(new ACTIVITY_NODE(1));
        chart.AddSymbol(new ACTIVITY_NODE(2));
        resource = new RESOURCE_NODE(3);
        chart.AddSymbol(resource);
    }
    // The line joins the chart before its ends are set. An end given as NOT_CONNECTED is not
    // touched and keeps the value the constructor gave it.
    RESOURCE_CONN* Connect(std::uint32_t id, std::int32_t from, std::int32_t to) {
        auto* line = new GET_KEEP_RES(id);
        chart.AddSymbol(line);
        if (from != NOT_CONNECTED) line->SetSource(from);
        if (to != NOT_CONNECTED) line->SetDest(to);
        return line;
    }
    // An empty result means nothing was thrown, which fails the comparison with the expected
    // message. The exception must also carry the very line that was asked.
    std::string ErrorOf(RESOURCE_CONN* line) {
        try {
            line->GetResourceNode();
        } catch (const xChartInternal& x) {
            EXPECT_EQ(x.GetSymbol(), line);
            return x.GetMessage().str();
        }
        return "";
    }
    CHART chart{"C:\\Charts\\res.flo"};
    RESOURCE_NODE* resource = nullptr;
};

TEST_F(ResourceChart, FindsTheResourceAtEitherEndPassingOverAFreeEnd) {
    EXPECT_EQ(Connect(10, 1, 3)->GetResourceNode(), resource);
    EXPECT_EQ(Connect(11, 3, 2)->GetResourceNode(), resource);
    EXPECT_EQ(Connect(12, NOT_CONNECTED, 3)->GetResourceNode(), resource);
    // An end naming a symbol that is gone is passed over too.
    RESOURCE_CONN* stale = Connect(13, NOT_CONNECTED, 3);
    // No symbol 77 exists in this chart, so the id is written straight into the field, past
    // SetSource.
    stale->sourceId = 77;
    EXPECT_EQ(stale->GetResourceNode(), resource);
}

TEST_F(ResourceChart, NoResourceAtEitherEndThrows) {
    const char* message = "Resource connection is not connected to a resource node";
    EXPECT_EQ(ErrorOf(Connect(20, 1, 2)), message);
    EXPECT_EQ(ErrorOf(Connect(21, NOT_CONNECTED, NOT_CONNECTED)), message);
    EXPECT_EQ(ErrorOf(Connect(22, 1, NOT_CONNECTED)), message);
}

}  // namespace
