/*
 * Checks what the arrival lines of a chart become in the model: arrivals, cycle tables, and the
 * processes that receive the entities. After a direct test of the daily pattern iterator, each
 * test draws lines between an entity and an activity or storage, generates, and examines the
 * arrivals belonging to that entity. Times are compared as the exact text written to the model, so
 * number format and padding count. Two later tests read the model file back, and the last one puts
 * arrivals inside a subchart used twice.
 */
#include "modelgen/translate/translator_arrivals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_arrival_cycles.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/tests/subchart_files.h"
#include "modelgen/translate/tests/translation_run.h"

namespace {

using Strings = std::vector<std::string>;

// The flags choose the half of the day: 0 for morning, 1 for afternoon. "12:00" with 0 is
// therefore midnight.
DAILY_ITEM Interval(const char* from, int fromPm, const char* to, int toPm, const char* quantity) {
    DAILY_ITEM item;
    item.from = TIME_AMPM(from, fromPm);
    item.to = TIME_AMPM(to, toPm);
    item.quantity = quantity;
    return item;
}

// Times run from the start of the pattern, not of the day, so the day's position in the array adds
// 1440 minutes for each day. Days without items are skipped.
TEST(DailyPattern, IntervalsComeDayByDay) {
    LBSLIST<DAILY_ITEM> pattern[DAILY_ARV::kDays];
    pattern[0].Add(new DAILY_ITEM(Interval("8:00", 0, "9:00", 0, "5")));
    pattern[2].Add(new DAILY_ITEM(Interval("1:30", 1, "2:00", 1, "2")));
    DailyPatternIterator intervals(pattern);
    std::unique_ptr<DailyInterval> first = intervals.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->startMinute, 480);
    EXPECT_EQ(first->endMinute, 540);
    // Four decimals, padded with blanks to ten characters.
    EXPECT_EQ(first->startHours, "8.0000    ");
    EXPECT_EQ(first->endHours, "9.0000    ");
    EXPECT_EQ(first->startMinutes, "480.0000  ");
    EXPECT_EQ(first->quantity, "5");
    std::unique_ptr<DailyInterval> second = intervals.Next();
    ASSERT_TRUE(second);
    // Day 2 at 1:30 in the afternoon: 2880 + 810 = 3690 minutes, which is 61.5 hours.
    EXPECT_EQ(second->startMinute, 2 * 1440 + 13 * 60 + 30);
    EXPECT_EQ(second->startHours, "61.5000   ");
    EXPECT_FALSE(intervals.Next());
    // Asking again after the end is allowed and gives null again.
    EXPECT_FALSE(intervals.Next());

    LBSLIST<DAILY_ITEM> empty[DAILY_ARV::kDays];
    EXPECT_FALSE(DailyPatternIterator(empty).Next());
}

class ArrivalTranslation : public TranslationRun {
protected:
    // The arrivals of the chart's entity (the run adds arrivals of its own).
    std::vector<QV_ARRIVAL*> Arrivals() const {
        std::vector<QV_ARRIVAL*> found;
        // Arrivals refer to their entity by index, so the filter needs the index that this run
        // gave it.
        const std::uint16_t entity = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part")->index;
        for (QV_ARRIVAL* arrival : Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)) {
            if (arrival->entity == entity) found.push_back(arrival);
        }
        return found;
    }

    // Both shapes are made anew for each test, before its body runs, so a test only has to add the
    // lines.
    ENTITY_NODE* part = build.Node<ENTITY_NODE>("Part");
    ACTIVITY_NODE* drill = build.Node<ACTIVITY_NODE>("Drill");
};

// A repeat time makes the arrival endless (INF); zero or blank makes it happen once. With a repeat
// but no first time, the first arrival comes after one full interval, as in the last case, where 7
// is used for both. A blank repeat leaves the frequency blank.
TEST_F(ArrivalTranslation, PeriodicArrivals) {
    struct Case {
        const char* repeat;
        const char* first;
        const char* quantity;
        const char* frequency;
        const char* occurrences;
        const char* firstTime;
    };
    const Case cases[] = {
        {"5", "2", "3", "5", "INF", "2"},
        {"0", "2", "1", "0", "1", "2"},
        {"", "", "1", "", "1", ""},
        {"7", "", "1", "7", "INF", "7"},
    };
    for (const Case& c : cases) {
        PERIODIC_ARV* arrival = build.Line<PERIODIC_ARV>(part, drill);
        arrival->repeatEvery = TIME_UNIT(c.repeat, TIME_UNIT::MIN);
        arrival->firstTime = TIME_UNIT(c.first, TIME_UNIT::MIN);
        arrival->qtyPerArrival = c.quantity;
        arrival->logic = "Colour = 2";
    }
    Generate();
    const std::vector<QV_ARRIVAL*> arrivals = Arrivals();
    // The results are matched to the cases by position, so the counts must agree before the loop.
    ASSERT_EQ(arrivals.size(), std::size(cases));
    QV_ENTITY* entity = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part");
    // These arrivals go to a queue in front of the activity, not to the activity itself.
    QV_LOCATION* queue = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Drill_inQ");
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(arrivals[i]->entity, entity->index);
        EXPECT_EQ(arrivals[i]->location, queue->index);
        EXPECT_EQ(arrivals[i]->frequency, c.frequency) << i;
        EXPECT_EQ(arrivals[i]->occurrences, c.occurrences) << i;
        EXPECT_EQ(arrivals[i]->quantity, c.quantity) << i;
        EXPECT_EQ(arrivals[i]->firstTime, c.firstTime) << i;
        // The entity is named first, then the line's own logic runs.
        EXPECT_EQ(Lines(arrivals[i]->logic), (Strings{"Name = Part", "Colour = 2"}));
    }
    // One entry statement for the place however many arrivals reach it, then the arrival process.
    const std::vector<QV_PROCESS*> processes = Elements<QV_PROCESS>(QV_ELEMENT::PROCESS);
    std::vector<QV_PROCESS*> atQueue;
    for (QV_PROCESS* process : processes) {
        if (process->location == queue->index) atQueue.push_back(process);
    }
    ASSERT_EQ(atQueue.size(), 2u);
    EXPECT_EQ(Lines(atQueue[0]->logic), (Strings{"If ID = 0 Then InitNewArrival()"}));
    EXPECT_EQ(Lines(atQueue[1]->logic), (Strings{"GRAPHIC GraphicID"}));
}

// One line starts nowhere and the other at a storage. Both are passed over without an error.
TEST_F(ArrivalTranslation, AnArrivalFromNoEntityMakesNothing) {
    build.Line<PERIODIC_ARV>(nullptr, drill);
    build.Line<PERIODIC_ARV>(build.Node<STORAGE_NODE>("Bin"), drill);
    Generate();
    EXPECT_TRUE(Arrivals().empty());
}

TEST_F(ArrivalTranslation, AnArrivalIntoAnEntityIsRefused) {
    build.Line<PERIODIC_ARV>(part, build.Node<ENTITY_NODE>("Other"));
    const xChartBase error = GenerateFails();
    // Find gives -1 when the text is absent; the message is searched because it may hold more than
    // this sentence.
    EXPECT_NE(error.message.Find("An INVALID ARRIVAL has been found."), -1) << error.message.c_str();
}

// The first time counts minutes from the start of week 1. Week 2 at 8:00 is 10080 + 480 = 10560,
// and weekday 3 at 12:30 in the afternoon is 3 * 1440 + 750 = 5070. The huge week is held at
// 2147483647, which gives 2147483646 * 10080 + 10079 = 21646635161759; that sum needs more than 32
// bits.
TEST_F(ArrivalTranslation, ScheduledItems) {
    SCHED_ARV* arrival = build.Line<SCHED_ARV>(part, drill);
    struct Case {
        const char* week;
        std::int32_t weekday;
        const char* time;
        int pm;
        const char* logic;
        const char* firstTime;
    };
    const Case cases[] = {
        {"1", 0, "8:00", 0, "", "480 MIN"},
        {"2", 0, "8:00", 0, "Rush = 1", "10560 MIN"},
        {"1", 3, "12:30", 1, "", "5070 MIN"},
        {"99999999999", 6, "11:59", 1, "", "21646635161759 MIN"},
    };
    for (const Case& c : cases) {
        auto* item = new SCHED_ITEM;
        item->week = c.week;
        item->weekday = c.weekday;
        item->time = TIME_AMPM(c.time, c.pm);
        item->quantity = "4";
        item->logic = c.logic;
        arrival->schedule.Add(item);
    }
    Generate();
    const std::vector<QV_ARRIVAL*> arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), std::size(cases));
    std::vector<std::string> firstTimes;
    for (QV_ARRIVAL* made : arrivals) {
        firstTimes.emplace_back(made->firstTime.c_str());
        // A scheduled item happens once, so it has no frequency.
        EXPECT_EQ(made->frequency, "");
        EXPECT_EQ(made->occurrences, "1");
        EXPECT_EQ(made->quantity, "4");
    }
    // The third case moves ahead of the second, which is why the item with logic is found at index
    // 2 below.
    EXPECT_EQ(firstTimes, (Strings{"480 MIN", "5070 MIN", "10560 MIN", "21646635161759 MIN"}));  // the schedule is sorted
    // The arrival's own logic (empty here), then the item's on a line of its own.
    EXPECT_EQ(Lines(arrivals[2]->logic), (Strings{"Name = Part", "", "Rush = 1"}));
}

// A table entry pairs a quantity with the hour at which its stretch ends. Time without arrivals
// becomes an entry with quantity 0, and intervals that touch need none between them. An interval
// of no length cannot be an entry and becomes an arrival of its own.
TEST_F(ArrivalTranslation, DailyPatternsMakeCycleTables) {
    DAILY_ARV* arrival = build.Line<DAILY_ARV>(part, drill);
    arrival->pattern[0].Add(new DAILY_ITEM(Interval("8:00", 0, "9:00", 0, "5")));
    arrival->pattern[0].Add(new DAILY_ITEM(Interval("10:00", 0, "11:00", 0, "3")));
    arrival->pattern[0].Add(new DAILY_ITEM(Interval("11:00", 0, "11:30", 0, "2")));
    arrival->pattern[1].Add(new DAILY_ITEM(Interval("9:00", 0, "9:00", 0, "7")));
    DAILY_ARV* second = build.Line<DAILY_ARV>(part, drill);
    // Ends at 1:00 in the morning, so the interval lasts one hour.
    second->pattern[0].Add(new DAILY_ITEM(Interval("12:00", 0, "1:00", 0, "1")));  // from midnight
    build.Line<DAILY_ARV>(part, drill);  // no items: nothing
    Generate();

    const std::vector<QV_ARRIVAL_CYCLES*> tables = Elements<QV_ARRIVAL_CYCLES>(QV_ELEMENT::ARRIVAL_CYCLES);
    ASSERT_EQ(tables.size(), 2u);
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::uint32_t i = 0; i < tables[0]->entries.GetCount(); ++i) {
        // Swapped so that the quantity comes before the hour, as the expected pairs are written.
        entries.emplace_back(tables[0]->entries.GetAt(i)->second.c_str(), tables[0]->entries.GetAt(i)->first.c_str());
    }
    // The gaps up to 8:00 and from 9:00 to 10:00 give zero entries, but 11:00 to 11:30 follows
    // directly. The last entry runs to 33 hours, day 1 at 9:00, where the interval of no length
    // stands; its quantity 7 is not in the table.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"0", "8.0000    "},  {"5", "9.0000    "},  {"0", "10.0000   "}, {"3", "11.0000   "},
        {"2", "11.5000   "}, {"0", "33.0000   "},
    };
    EXPECT_EQ(entries, expected);
    ASSERT_EQ(tables[1]->entries.GetCount(), 1u);  // starts at midnight of day 0: no leading zero entry
    EXPECT_EQ(tables[1]->entries.GetAt(0)->second, "1");

    const std::vector<QV_ARRIVAL*> arrivals = Arrivals();
    // Two from the first line and one from the second; the line without items adds none.
    ASSERT_EQ(arrivals.size(), 3u);
    // The interval of no length, then the weekly arrival that follows the first table.
    EXPECT_EQ(arrivals[0]->firstTime, "1980.0000  MIN");
    EXPECT_EQ(arrivals[0]->quantity, "7");
    // Cycle 0 means that no table is used; other values are the table's number, counted from 1.
    EXPECT_EQ(arrivals[0]->cycle, 0);
    EXPECT_EQ(arrivals[0]->frequency, "168.0000   HR");
    EXPECT_EQ(arrivals[1]->cycle, 1);
    EXPECT_EQ(arrivals[1]->firstTime, "0");
    EXPECT_EQ(arrivals[1]->occurrences, "INF");
    EXPECT_EQ(arrivals[2]->cycle, 2);
}

// The entities start at a feeding station of capacity 1 and are routed straight to the activity.
// The activity's capacity, 3, is both the quantity of the first arrival and an argument of the
// order that the routing issues.
TEST_F(ArrivalTranslation, ContinuousArrivalFeedsTheActivityDirectly) {
    drill->capacity = "3";
    drill->logic = "x = 1";
    CONT_ARV* arrival = build.Line<CONT_ARV>(part, drill);
    arrival->points.Add(new LPOINT(5, 6));
    arrival->logic = "Colour = 1";
    Generate();
    // No queue is made in front of the activity when its only arrival is continuous.
    EXPECT_EQ(model->NameExists("Drill_inQ", QV_ELEMENT::LOCATION), false);
    QV_LOCATION* station = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Part_To_Drill_Arrival");
    QV_LOCATION* own = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Drill");
    QV_ENTITY* entity = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part");
    ASSERT_TRUE(station && own && entity);
    EXPECT_EQ(station->capacity, "1");
    QV_PROCESS* feed = nullptr;
    for (QV_PROCESS* process : Elements<QV_PROCESS>(QV_ELEMENT::PROCESS)) {
        // The station's process is found by location, since a process carries no name to search
        // for here.
        if (process->location == station->index) feed = process;
    }
    ASSERT_TRUE(feed);
    // The line's logic runs here, while the arrival itself only names the entity (checked at the
    // end). The activity's own logic, x = 1, must not appear.
    EXPECT_EQ(Lines(feed->logic), (Strings{"Colour = 1"}));
    ASSERT_EQ(feed->routings.GetCount(), 1u);
    QV_ROUTING* routing = feed->routings.GetAt(0);
    EXPECT_EQ(routing->destination, own->index);
    ASSERT_EQ(routing->path.GetCount(), 1u);
    // 6 from the chart plus an origin of 130.
    EXPECT_EQ(routing->path.GetAt(0)->y, 136);  // the chart origin added
    EXPECT_EQ(Lines(routing->logic),
              (Strings{"ACTIVATE IssueOrder(" + std::to_string(entity->index) + ", Part_To_Drill_Arrival, 3, 0, 0)"}));
    const std::vector<QV_ARRIVAL*> arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0]->location, station->index);
    EXPECT_EQ(arrivals[0]->quantity, "3");
    EXPECT_EQ(arrivals[0]->firstTime, "0");
    EXPECT_EQ(Lines(arrivals[0]->logic), (Strings{"Name = Part"}));
}

TEST_F(ArrivalTranslation, TheModelFileReadsBackWhole) {
    build.Line<PERIODIC_ARV>(part, drill);
    build.Line<CONT_ARV>(part, build.Node<STORAGE_NODE>("Bin"));
    DAILY_ARV* daily = build.Line<DAILY_ARV>(part, drill);
    daily->pattern[4].Add(new DAILY_ITEM(Interval("8:00", 0, "9:00", 0, "5")));
    Generate();
    // From here on this string hides the fixture's part, so the lines are drawn before it. The
    // blank at the end keeps entity 1 from also matching entity 12.
    const std::string part = "entity " + std::to_string(Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part")->index) + " ";
    Strings logic;
    for (const modreader::Section& section : file.sections) {
        if (section.typeId != QV_ELEMENT::ARRIVAL) continue;
        for (const modreader::Element& element : section.elements) {
            // The checked access throws when an arrival has no logic, which fails the test instead
            // of reading past the end.
            if (element.name.compare(0, part.size(), part) == 0) logic.push_back(element.logic.at(0).lines.at(0));
        }
    }
    // One arrival from each of the three lines: periodic, continuous and daily.
    EXPECT_EQ(logic, (Strings{"Name = Part", "Name = Part", "Name = Part"}));
}

// Each arrival an arrival line makes runs the line's logic once (a continuous arrival in the
// process of its feeding station), a scheduled one then its item's: logic such as INC Count
// must count each entity once.
TEST_F(ArrivalTranslation, EveryKindRunsTheArrivalsLogicOnceThenTheItems) {
    struct Case {
        const char* kind;
        // A plain function pointer, so the lambdas in the table must not capture anything. It
        // returns the line, and the loop can then set the logic in one place for all kinds.
        ARRIVAL* (*add)(ChartBuilder&, ENTITY_NODE* part, ACTIVITY_NODE* drill);
        // The logic lines each arrival of the entity runs, in file order, of those the chart gave.
        std::vector<Strings> runs;
    };
    const Strings once = {"INC Count"};
    const Case cases[] = {
        {"continuous", [](ChartBuilder& b, ENTITY_NODE* p, ACTIVITY_NODE* d) -> ARRIVAL* { return b.Line<CONT_ARV>(p, d); },
         {once}},
        {"daily pattern",
         [](ChartBuilder& b, ENTITY_NODE* p, ACTIVITY_NODE* d) -> ARRIVAL* {
             DAILY_ARV* arrival = b.Line<DAILY_ARV>(p, d);
             arrival->pattern[0].Add(new DAILY_ITEM(Interval("8:00", 0, "9:00", 0, "5")));
             arrival->pattern[1].Add(new DAILY_ITEM(Interval("9:00", 0, "9:00", 0, "7")));  // its own arrival
             return arrival;
         },
         {once, once}},
        {"ordered, ordered at the start",
         [](ChartBuilder& b, ENTITY_NODE* p, ACTIVITY_NODE* d) -> ARRIVAL* {
             ORDERED_ARV* arrival = b.Line<ORDERED_ARV>(p, d);
             // The signal runs from a storage to the arrival line itself. Ordering at the start is
             // what gives this kind an arrival to examine.
             ORDER_SIG* signal = b.Line<ORDER_SIG>(b.Node<STORAGE_NODE>("Stock"), arrival);
             signal->orderQuantity = "4";
             signal->orderAtStart = 1;
             return arrival;
         },
         {once}},
        {"periodic",
         [](ChartBuilder& b, ENTITY_NODE* p, ACTIVITY_NODE* d) -> ARRIVAL* {
             PERIODIC_ARV* arrival = b.Line<PERIODIC_ARV>(p, d);
             arrival->repeatEvery = TIME_UNIT("5", TIME_UNIT::MIN);
             return arrival;
         },
         {once}},
        {"scheduled",
         [](ChartBuilder& b, ENTITY_NODE* p, ACTIVITY_NODE* d) -> ARRIVAL* {
             SCHED_ARV* arrival = b.Line<SCHED_ARV>(p, d);
             for (const char* logic : {"Rush = 1", ""}) {
                 auto* item = new SCHED_ITEM;
                 item->week = "1";
                 // The item with logic gets the earlier time, so sorting the schedule keeps the
                 // order that the expected runs assume.
                 item->time = TIME_AMPM(*logic ? "8:00" : "9:00", 0);
                 item->quantity = "2";
                 item->logic = logic;
                 arrival->schedule.Add(item);
             }
             return arrival;
         },
         {{"INC Count", "Rush = 1"}, once}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder lines(*one);
        ENTITY_NODE* entity = lines.Node<ENTITY_NODE>("Part");
        c.add(lines, entity, lines.Node<ACTIVITY_NODE>("Drill"))->logic = "INC Count";
        Translate(*one);
        // Read by hand because Generate only handles the fixture's chart. Both charts have the
        // same path, so each case overwrites the file of the one before.
        const modreader::Model read = modreader::ReadModel(folder.Read("plant.MOD"));
        // Looked up again in each case, since every translation makes a new model.
        const std::string part = "entity " + std::to_string(Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part")->index) + " ";
        // Where an arrival's entities begin: its own logic, then the processes at its location.
        std::vector<Strings> runs;
        int inModel = 0;
        for (const modreader::Section& section : read.sections) {
            for (const modreader::Element& element : section.elements) {
                // Counts the line in the whole file, before the filter on arrivals below. A stray
                // copy in a process or routing that the walk does not reach still raises the
                // total.
                auto count = [&inModel](const std::vector<std::string>& logic) {
                    inModel += static_cast<int>(std::count(logic.begin(), logic.end(), "INC Count"));
                };
                for (const modreader::LogicText& text : element.logic) count(text.lines);
                for (const modreader::Routing& routing : element.routings) count(routing.lines);
                if (section.typeId != QV_ELEMENT::ARRIVAL || element.name.compare(0, part.size(), part) != 0) continue;
                // Keeps the words " at location " with the place, so that the text can be appended
                // to another entity's prefix to find the processes there.
                const std::string at = element.name.substr(element.name.find(" at location "));
                Strings run;
                auto note = [&run](const std::vector<std::string>& logic) {
                    // Only the two lines that the cases supply are kept; naming the entity and
                    // other generated logic would differ between kinds.
                    for (const std::string& line : logic) {
                        if (line == "INC Count" || line == "Rush = 1") run.push_back(line);
                    }
                };
                for (const modreader::LogicText& text : element.logic) note(text.lines);
                for (const modreader::Section& processes : read.sections) {
                    if (processes.typeId != QV_ELEMENT::PROCESS) continue;
                    for (const modreader::Element& process : processes.elements) {
                        // Matches the processes written for entity 0 at the same place. For a
                        // continuous arrival the feeding station's process is where the line's
                        // logic is found.
                        if (process.name == "entity 0" + at) {
                            for (const modreader::LogicText& text : process.logic) note(text.lines);
                        }
                    }
                }
                runs.push_back(run);
            }
        }
        EXPECT_EQ(runs, c.runs);
        // Equal to the number of arrivals, so the logic appears once for each and nowhere else.
        EXPECT_EQ(inModel, static_cast<int>(c.runs.size()));
        // The model is dropped while the chart it was made from still exists.
        model.reset();
    }
}

// A subchart's locations are made once and shared by all its uses, and so are the arrivals
// inside it: made in its first use only. Made in every use they would double the stream into
// the same locations, send the extra entities out through the first use's exits, and refuse a
// continuous arrival (its feeding station's name) in any subchart used twice.
class SubchartArrivals : public SubchartFiles {};

// Covers one periodic and one continuous arrival in a subchart with two uses.
TEST_F(SubchartArrivals, ArrivalsInsideASubchartAreMadeInItsFirstUseOnly) {
    SaveSubchart("supply", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        b.Line<PERIODIC_ARV>(b.Node<ENTITY_NODE>("Blank"), press);
        b.Line<CONT_ARV>(b.Node<ENTITY_NODE>("Coil"), b.Node<ACTIVITY_NODE>("Roll"));
    });
    Use("UseA", "supply");
    Use("UseB", "supply");
    Generate();
    for (const char* name : {"Blank", "Coil"}) {
        SCOPED_TRACE(name);
        // The entities are drawn inside the subchart and still belong to the one model, so they
        // are found by name as usual.
        const QV_ENTITY* entity = FindEntity(name);
        ASSERT_NE(entity, nullptr);
        int made = 0;
        // The comparison adds 1 for each arrival of the entity, so a copy made for UseB would give
        // 2.
        for (QV_ARRIVAL* arrival : Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)) made += arrival->entity == entity->index;
        EXPECT_EQ(made, 1);
    }
    // The station shows that the continuous arrival was accepted although the subchart is used
    // twice.
    EXPECT_NE(Location("Coil_To_Roll_Arrival"), nullptr);
}

}  // namespace
