// A chart holding every kind of symbol and item with values other than the defaults, for the
// chart data file's round trip, its benchmark and its fuzz seeds.
#pragma once

#include <cstdint>
#include <string>

#include "chart/chart.h"
#include "chart/chart_items.h"
#include "chart/conn_symbols.h"
#include "chart/general_options.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"

namespace chart_file_sample {

// Gives the word and the number with a space between, so Text("move", 12) is "move 12". The number
// makes the texts of two symbols differ, so a text read into the wrong symbol shows.
inline CString Text(const char* what, std::uint32_t n) {
    CString text;
    text.Format("%s %u", what, static_cast<unsigned>(n));
    return text;
}

// Fills what every connection holds, with values derived from n: for n = 6 the source is 1006, the
// destination 2006 and the points are (6, -3) and (5, 12). Fill's default ids run from 1 to 27, so
// these ends match no symbol it makes.
inline void FillConn(CONN& conn, std::uint32_t n) {
    conn.parentName = Text("parent", n);
    conn.sourceId = static_cast<std::int32_t>(n + 1000);
    conn.destId = static_cast<std::int32_t>(n + 2000);
    conn.points.Add(new LPOINT(static_cast<std::int32_t>(n), -3));
    conn.points.Add(new LPOINT(5, static_cast<std::int32_t>(n) * 2));
}

// Fills the connection part first, then the fields shared by the routes. The move time gets a text
// that is no number, such as "move 12", as these fields hold text and the sample only has to come
// back unchanged.
inline void FillRoute(ROUTE& route, std::uint32_t n) {
    FillConn(route, n);
    route.moveTime = TIME_UNIT(Text("move", n), TIME_UNIT::SEC);
    route.quantity = "3";
    route.newName = Text("renamed", n);
    route.costPerMove = "2.5";
    route.beforeAfter = 1;
}

// The resource connections' counterpart of FillRoute. No field specific to one kind follows it in
// MakeSymbol, so the four resource kinds differ there only by their type.
inline void FillResourceConn(RESOURCE_CONN& conn, std::uint32_t n) {
    FillConn(conn, n);
    conn.quantity = "2";
    conn.priority = "9";
    conn.useAsAlternate = 1;
    conn.respondImmediately = 1;
}

// One symbol of the kind at index kind % 27, with id n.
inline SYMBOL* MakeSymbol(std::uint32_t kind, std::uint32_t n) {
    // made is what is returned. node is set beside it only in cases 0 to 4, the node kinds, so
    // that the fields of NODE can be filled after the switch without a cast.
    SYMBOL* made = nullptr;
    NODE* node = nullptr;
    // The remainder turns any number into a case: 27 gives an ENTITY_NODE again and 53 an
    // ORDER_SIG. The order of the cases is also the order in which Fill adds the symbols, and the
    // round-trip test finds symbols by that index, so a case moved here must be moved there too.
    switch (kind % 27) {
        case 0: {
            auto* s = new ENTITY_NODE(n);
            s->statistics = 2;
            s->initialCost = "12";
            s->waitingCost = "0.5";
            // The round-trip test looks for exactly these five bytes after loading.
            s->graphic.SetBits({1, 2, 3, 4, 5});
            s->graphic.SetPictureInfo(8, 640, 480);
            s->glibInfo = GLIB_INFO(31, 32, 33, 34);
            made = node = s;
            break;
        }
        case 1: {
            auto* s = new ACTIVITY_NODE(n);
            s->text = "Drill";
            // The qualified name sets the member of PLACE_NODE, whatever ACTIVITY_NODE itself may
            // declare under that name.
            s->PLACE_NODE::capacity = "4";
            s->beforeBatchSize = "2";
            s->afterBatchSize = "3";
            s->activityCost = "7";
            s->hourlyCost = "8";
            s->shiftFile = "day.sft";
            s->inputQueueCap = "50";
            s->outputQueueCap = "5";
            s->beforeActivity = 1;
            s->afterActivity = 2;
            s->activityTime = TIME_UNIT("N(5,1)", TIME_UNIT::HR);
            s->maxWaitTime = TIME_UNIT("30", TIME_UNIT::SEC);
            s->hasInputQueue = 0;
            s->hasOutputQueue = 1;
            s->interruptActivity = 1;
            s->statsOn = 0;
            s->subChart = "sub.flo";
            s->mapName = "map";
            s->simulateSubChart = 0;
            s->animateSubChart = 0;
            // The item's owner is not set here. The round-trip test expects it to point at the
            // activity once the chart is loaded.
            auto* item = new MAP_ITEM;
            item->entityId = 44;
            item->newName = "Part";
            item->viaResource = 1;
            item->enabled = 0;
            item->flag = 0;
            s->mapping.Add(item);
            made = node = s;
            break;
        }
        case 2: {
            auto* s = new STORAGE_NODE(n);
            s->capacity = "20";
            s->queueOrder = 2;
            s->statsOn = 0;
            made = node = s;
            break;
        }
        case 3: {
            auto* s = new RESOURCE_NODE(n);
            s->quantity = "3";
            s->percentage = "80";
            s->hourlyCost = "20";
            s->costPerUse = "1";
            s->shiftFile = "night.sft";
            s->interruptActivity = 1;
            s->timeBetween = TIME_UNIT("60", TIME_UNIT::HR);
            s->interruptionTime = TIME_UNIT("5", TIME_UNIT::SEC);
            s->availType = 1;
            made = node = s;
            break;
        }
        case 4: made = node = new LINK_NODE(n); break;
        case 5: {
            auto* s = new UNKNOWN_CONN(n);
            FillConn(*s, n);
            made = s;
            break;
        }
        case 6: {
            auto* s = new CONT_ARV(n);
            FillConn(*s, n);
            made = s;
            break;
        }
        case 7: {
            auto* s = new PERIODIC_ARV(n);
            FillConn(*s, n);
            s->repeatEvery = TIME_UNIT("E(10)", TIME_UNIT::SEC);
            s->qtyPerArrival = "6";
            s->firstTime = TIME_UNIT("15", TIME_UNIT::HR);
            made = s;
            break;
        }
        case 8: {
            auto* s = new ORDERED_ARV(n);
            FillConn(*s, n);
            s->leadTime = TIME_UNIT("2", TIME_UNIT::HR);
            made = s;
            break;
        }
        case 9: {
            auto* s = new SCHED_ARV(n);
            FillConn(*s, n);
            // The two items differ in week and weekday: "1" and 3, then "2" and 4. The round-trip
            // test reads the weekday 4 from the second, so a swapped order is noticed.
            for (int i = 0; i < 2; ++i) {
                auto* item = new SCHED_ITEM;
                item->quantity = "4";
                item->week = i == 0 ? "1" : "2";
                item->logic = "x = 1";
                item->time = TIME_AMPM("9:30", 1);
                item->weekday = 3 + i;
                s->schedule.Add(item);
            }
            made = s;
            break;
        }
        case 10: {
            auto* s = new DAILY_ARV(n);
            FillConn(*s, n);
            auto* item = new DAILY_ITEM;
            item->quantity = "8";
            item->from = TIME_AMPM("7:00", 0);
            item->to = TIME_AMPM("3:15", 1);
            // Only this one list of the pattern gets an item, so an item read back into a
            // different list shows as a wrong count at index 4.
            s->pattern[4].Add(item);
            made = s;
            break;
        }
        case 11: {
            auto* s = new PERCENT_RTG(n);
            // FillRoute sets only what the routes share; the field particular to a kind is set
            // after it. Kinds such as MERGE_RTG and ELSE_RTG have none set here.
            FillRoute(*s, n);
            s->percentage = "35";
            made = s;
            break;
        }
        case 12: {
            auto* s = new CREATE_RTG(n);
            FillRoute(*s, n);
            s->reunite = 1;
            made = s;
            break;
        }
        case 13: {
            auto* s = new ATTACH_RTG(n);
            FillRoute(*s, n);
            s->attachTo = 0;
            made = s;
            break;
        }
        case 14: {
            auto* s = new DETACH_RTG(n);
            FillRoute(*s, n);
            s->condition = "Cost > 5";
            made = s;
            break;
        }
        case 15: {
            auto* s = new MERGE_RTG(n);
            FillRoute(*s, n);
            made = s;
            break;
        }
        case 16: {
            auto* s = new CONDITIONAL_RTG(n);
            FillRoute(*s, n);
            s->condition = "Name = 2";
            made = s;
            break;
        }
        case 17: {
            auto* s = new PICKUP_RTG(n);
            FillRoute(*s, n);
            s->pickup = 0;
            made = s;
            break;
        }
        case 18: {
            auto* s = new ORDERED_RTG(n);
            FillRoute(*s, n);
            made = s;
            break;
        }
        case 19: {
            auto* s = new ALTERNATE_RTG(n);
            FillRoute(*s, n);
            made = s;
            break;
        }
        case 20: {
            auto* s = new RENEGE_RTG(n);
            FillRoute(*s, n);
            s->renegeAfter = TIME_UNIT("45", TIME_UNIT::SEC);
            made = s;
            break;
        }
        case 21: {
            auto* s = new ELSE_RTG(n);
            FillRoute(*s, n);
            made = s;
            break;
        }
        case 22: {
            auto* s = new GET_KEEP_RES(n);
            FillResourceConn(*s, n);
            made = s;
            break;
        }
        case 23: {
            auto* s = new GET_FREE_RES(n);
            FillResourceConn(*s, n);
            made = s;
            break;
        }
        case 24: {
            auto* s = new FREE_RES(n);
            FillResourceConn(*s, n);
            made = s;
            break;
        }
        case 25: {
            auto* s = new ALTERNATE_RES(n);
            FillResourceConn(*s, n);
            made = s;
            break;
        }
        // Index 26, written as the default so that made is set on every path. The code after the
        // switch uses it without testing for null.
        default: {
            auto* s = new ORDER_SIG(n);
            FillConn(*s, n);
            s->reorderLevel = "10";
            s->orderQuantity = "100";
            s->entityToOrder = "Bolt";
            s->orderAtStart = 0;
            made = s;
            break;
        }
    }
    // From here on the fields belong to SYMBOL, so they are filled once for every kind through the
    // base pointer.
    made->name = Text("Symbol", n);
    // Two lines in one text, so the line break has to survive the file as well.
    made->logic = "inc Count\nwait 5";
    // For n = 7 the links are 50007 and 60007. Two different values let both a wrong count and a
    // wrong order show.
    made->links.Add(n + 50000);
    made->links.Add(n + 60000);
    // Null for connections, which have no rectangle. For n = 7 the rectangle runs from (7, 2) to
    // (47, 90). The two quantities differ so that one read in place of the other is noticed.
    if (node) {
        node->rect = LRECT(static_cast<std::int32_t>(n), 2, static_cast<std::int32_t>(n) + 40, 90);
        node->quantity = 3;
        node->quantityCopy = 4;
    }
    return made;
}

// Non-default options with one item in every list.
inline void FillOptions(GENERAL_OPTIONS& o) {
    // Meant to run once on the options of a new chart: the items below are appended, so a second
    // run would add each of them again.
    o.text = "options text";
    o.runLength = RUN_TIME("8", RUN_TIME::DAY);
    o.warmupLength = RUN_TIME("2", RUN_TIME::MIN);
    o.scoreboardUnit = 2;
    o.timeUnit = GENERAL_OPTIONS::MODEL_HOURS;
    o.replications = 3;
    o.disableSubprocesses = 1;
    o.showAnimation = 0;
    o.showScoreboard = 0;
    o.flag = 0;
    // The two external files must already be in the list, as they are in a new chart. They are
    // changed in place here, and neither index is checked.
    o.extFiles.GetAt(0)->fileName = "act.sft";
    o.extFiles.GetAt(1)->fileName = "res.sft";
    o.extFiles.GetAt(1)->interrupt = 1;
    // A new chart already holds five attributes, so this becomes the sixth. Its text carries a
    // carriage return and a line feed that must both come back.
    auto* attribute = new ATTRIBUTE_ITEM("Colour", 2, 1);
    attribute->text = "red\r\nblue";
    o.attributes.Add(attribute);
    auto* variable = new VARIABLE_ITEM;
    variable->name = "Count";
    variable->value = "5";
    variable->type = 1;
    o.variables.Add(variable);
    auto* param = new PARAM_ITEM;
    param->name = "Rate";
    param->value = "7";
    param->flag = 0;
    o.params.Add(param);
    auto* scenario = new SCEN_ITEM;
    scenario->name = "Busy";
    scenario->flag = 0;
    scenario->disabled = 1;
    // Name and default repeat the parameter above. The value set next is "9" and not the default
    // "7", so a default read back in its place would show.
    auto* value = new SCEN_VALUE("Rate", "7");
    value->value = "9";
    scenario->values.Add(value);
    o.scenarios.Add(scenario);
    o.glib.useCustom = 0;
    o.glib.fileName = "lib.glb";
    o.glib.nextId = 25;
    o.glib.graphics.Add(new GLIB_INFO(21, 2, 16, 32));
}

// perKind symbols of every kind, in kind order, ids from 1.
inline void Fill(CHART& chart, std::uint32_t perKind = 1) {
    // The corners mix negative and positive numbers so that signs are tested too; the round-trip
    // test reads the 800 back as the y of the second corner.
    chart.SetOrigin(LPOINT(0, 130));
    chart.SetExtent(LRECT(-5, -6, 700, 800));
    // Counts on across the rounds, so no id repeats: with perKind 2 the second round starts at
    // index 27 with id 28, again an ENTITY_NODE. With perKind 0 no symbol is added, but the
    // options are still filled.
    std::uint32_t id = 1;
    for (std::uint32_t round = 0; round < perKind; ++round) {
        for (std::uint32_t kind = 0; kind < 27; ++kind) chart.AddSymbol(MakeSymbol(kind, id++));
    }
    FillOptions(chart.options);
}

}  // namespace chart_file_sample
