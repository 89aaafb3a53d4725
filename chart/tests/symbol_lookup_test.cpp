/*
 * Checks finding a symbol by its id in the active chart or a given one, and cloning a symbol under
 * a new id. The lookup test puts its own services and active chart in place, then asks before and
 * after a chart is set. The cloning tests fill a source with recognisable values, clone it and
 * read the result through the As accessors, some of them for a base class, so inherited fields are
 * covered along with a kind's own. A symbol made with new passes to the chart when it is added; a
 * clone belongs to the caller until then.
 */
#include "chart/symbol_lookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

namespace {

TEST(FindSymbolInActiveChart, AnswersNullWithoutAChartOrSymbol) {
    RecordingServices services;
    ScopedActiveChart active;
    tv::ScopedSeam<AppServices> installed(services);
    // No chart has been set in active yet, so there is nothing to search and the answer is null.
    EXPECT_EQ(FindSymbolInActiveChart(1), nullptr);
    DBChart chart("C:\\a.flo", 1);
    auto* entity = new ENTITY_NODE(5);
    chart.AddSymbol(entity);
    active.chart = &chart;
    EXPECT_EQ(FindSymbolInActiveChart(5), entity);
    EXPECT_EQ(FindSymbolInActiveChart(6), nullptr);
    EXPECT_EQ(FindSymbolInChart(&chart, 5), entity);
    EXPECT_EQ(FindSymbolInChart(nullptr, 5), nullptr);
    // The misses above are answered by null alone and leave nothing in the recorded boxes.
    EXPECT_TRUE(services.boxes.empty());
}

// An activity with three mapping entries in a chart with the entities they name.
class CloneChart : public ::testing::Test {
protected:
    // The entities get ids 2, 3 and 4 and the names E2, E3 and E4, so a resolved name tells which
    // id was looked up. The mapping entries follow the same order: the entry at index i names
    // entity i + 2.
    void SetUp() override {
        for (std::uint32_t id : {2u, 3u, 4u}) {
            auto* entity = new ENTITY_NODE(id);
            entity->name.Format("E%u", id);
            chart.AddSymbol(entity);
        }
        activity = new ACTIVITY_NODE(1);
        chart.AddSymbol(activity);
        activity->name = "Assemble";
        activity->capacity = "3";
        activity->inputQueueCap = "50";
        activity->hasOutputQueue = 1;
        activity->activityCost = "2.5";
        activity->subChart = "Parts\\sub.flo";
        activity->activityTime = TIME_UNIT("N(5,1)", TIME_UNIT::HR);
        // The first argument is the entry's owner, through which the entry finds the chart that
        // holds its entity.
        for (std::int32_t id : {2, 3, 4}) activity->mapping.Add(new MAP_ITEM(activity, id, 0, 1));
    }
    CHART chart{"C:\\Charts\\clone.flo"};
    ACTIVITY_NODE* activity = nullptr;
};

TEST_F(CloneChart, ActivityCloneCarriesItsValuesAndOwnsItsMappingCopies) {
    std::unique_ptr<SYMBOL> clone(CloneSymbol(activity, 99));
    ACTIVITY_NODE* copy = clone->AsActivityNode();
    // Stops the test here if the clone is of another kind, since every later line dereferences
    // copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetId(), 99u);
    EXPECT_STREQ(copy->name, "Assemble");
    EXPECT_STREQ(copy->capacity, "3");
    EXPECT_STREQ(copy->inputQueueCap, "50");
    EXPECT_EQ(copy->hasOutputQueue, 1);
    EXPECT_STREQ(copy->activityCost, "2.5");
    EXPECT_STREQ(copy->subChart, "Parts\\sub.flo");
    EXPECT_STREQ(copy->activityTime.value, "N(5,1)");
    EXPECT_EQ(copy->activityTime.unit, TIME_UNIT::HR);
    ASSERT_EQ(copy->mapping.GetCount(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        MAP_ITEM* entry = copy->mapping.GetAt(i);
        // Each entry must be a new object that points back to the copy. An entry shared with the
        // source, or still naming it as owner, would dangle once the source is deleted below.
        EXPECT_NE(entry, activity->mapping.GetAt(i));
        EXPECT_EQ(entry->owner, copy);
        EXPECT_STREQ(entry->newName, activity->mapping.GetAt(i)->newName);
    }
    // The clone reaches the chart through its own entries, before and after it is added.
    EXPECT_STREQ(copy->mapping.GetAt(1)->GetEntityName(), "E3");
    // The chart takes over the clone, so the unique_ptr has to let go of it or it would be deleted
    // twice.
    chart.AddSymbol(clone.release());
    EXPECT_STREQ(copy->mapping.GetAt(2)->ToString(), "E4 -> E4");
    // Deleting the source leaves the clone's entries intact.
    chart.DeleteSymbol(activity);
    EXPECT_STREQ(copy->mapping.GetAt(0)->GetEntityName(), "E2");
}

// Day d gets d + 1 intervals starting at 0, 60, 120 minutes and so on. No two days have the same
// count, so a day copied into the wrong slot is noticed. Day 6 has seven intervals, the last
// starting at 60 * 6 = 360.
TEST(CloneSymbol, DailyPatternScheduleAndEntityPictureAreCopied) {
    DAILY_ARV daily(1);
    for (int day = 0; day < DAILY_ARV::kDays; ++day) {
        for (int n = 0; n <= day; ++n) {
            auto* interval = new DAILY_ITEM;
            interval->from.SetMinutes(static_cast<std::uint32_t>(60 * n));
            daily.pattern[day].Add(interval);
        }
    }
    std::unique_ptr<SYMBOL> dailyClone(CloneSymbol(&daily, 2));
    for (int day = 0; day < DAILY_ARV::kDays; ++day) {
        ASSERT_EQ(dailyClone->AsDailyArv()->pattern[day].GetCount(), static_cast<std::uint32_t>(day + 1));
        EXPECT_NE(dailyClone->AsDailyArv()->pattern[day].GetAt(0), daily.pattern[day].GetAt(0));
    }
    EXPECT_EQ(dailyClone->AsDailyArv()->pattern[6].GetAt(6)->from.ReadMinutes(), 360);

    SCHED_ARV sched(3);
    // The weeks are added as 3, 1, 2, yet the clone must list them in ascending order, with 1
    // first and 3 last.
    for (const char* week : {"3", "1", "2"}) {
        auto* item = new SCHED_ITEM;
        item->week = week;
        sched.schedule.Add(item);
    }
    std::unique_ptr<SYMBOL> schedClone(CloneSymbol(&sched, 4));
    ASSERT_EQ(schedClone->AsSchedArv()->schedule.GetCount(), 3u);
    EXPECT_STREQ(schedClone->AsSchedArv()->schedule.GetAt(0)->week, "1");
    EXPECT_STREQ(schedClone->AsSchedArv()->schedule.GetAt(2)->week, "3");

    auto entity = std::make_unique<ENTITY_NODE>(5);
    entity->graphic.SetBits({1, 2, 3, 4});
    entity->graphic.SetPictureInfo(8, 1024, 768);
    entity->glibInfo = GLIB_INFO(21, 3, 40, 30);
    entity->initialCost = "7";
    std::unique_ptr<SYMBOL> entityClone(CloneSymbol(entity.get(), 6));
    entity.reset();  // the clone's picture must not depend on the source's
    ENTITY_NODE* copy = entityClone->AsEntityNode();
    EXPECT_EQ(copy->graphic.GetBits(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(copy->graphic.HasPictureInfo());
    EXPECT_EQ(copy->graphic.GetYExtent(), 768);
    EXPECT_EQ(copy->glibInfo.id, 21);
    EXPECT_EQ(copy->glibInfo.height, 30);
    EXPECT_STREQ(copy->initialCost, "7");
}

TEST(CloneSymbol, KindFieldsAreCarried) {
    ORDER_SIG signal(1);
    signal.reorderLevel = "4";
    signal.entityToOrder = "Box";
    // The clones in this test are read partly through accessors of a base class, such as
    // AsResourceConn, AsRoute and AsNode. This shows that fields declared above the concrete kind
    // are carried too.
    std::unique_ptr<SYMBOL> signalClone(CloneSymbol(&signal, 2));
    EXPECT_STREQ(signalClone->AsOrderSig()->reorderLevel, "4");
    EXPECT_STREQ(signalClone->AsOrderSig()->entityToOrder, "Box");

    ALTERNATE_RES alternate(3);
    alternate.priority = "12";
    std::unique_ptr<SYMBOL> alternateClone(CloneSymbol(&alternate, 4));
    EXPECT_STREQ(alternateClone->AsResourceConn()->priority, "12");

    RENEGE_RTG renege(5);
    renege.renegeAfter = TIME_UNIT("30", TIME_UNIT::SEC);
    renege.beforeAfter = 1;
    std::unique_ptr<SYMBOL> renegeClone(CloneSymbol(&renege, 6));
    EXPECT_STREQ(renegeClone->AsRenegeRtg()->renegeAfter.value, "30");
    EXPECT_EQ(renegeClone->AsRoute()->beforeAfter, 1);

    LINK_NODE link(7);
    // The four values are two corners, (1, 2) and (3, 4), so second.x is 3.
    link.rect = LRECT(1, 2, 3, 4);
    link.quantity = 3;
    std::unique_ptr<SYMBOL> linkClone(CloneSymbol(&link, 8));
    EXPECT_EQ(linkClone->AsNode()->rect.second.x, 3);
    EXPECT_EQ(linkClone->AsNode()->quantity, 3);
}

}  // namespace
