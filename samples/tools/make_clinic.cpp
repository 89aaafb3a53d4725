// make_clinic OUTPUT_FOLDER: writes the sample chart "clinic" as the program keeps it: the host's
// chart file (the stand-in host's text format) and its chart data file, made from one description
// so that every shape and line has its symbol under its own id. The repository ships what it
// writes; a test checks that the shipped files are what it writes.
//
// A walk-in clinic: patients arrive on a weekly schedule, register, are triaged by a nurse who
// works a shift, and then see a doctor (70 %) or go straight to the pharmacy (30 %) before leaving.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"

namespace {

// Chart coordinates are inches in the host and 96 units an inch in the chart data.
constexpr double kUnitsPerInch = 96.0;

struct Shape {
    int id;
    const char* palette;
    const char* text;
    double left, top, right, bottom;
};

struct Line {
    int id;
    int from, to;  // 0: that end is free
    double x1, y1, x2, y2;
};

const Shape kShapes[] = {
    {1, "Entity", "Patient", 0.5, 2.0, 1.5, 2.6},
    {2, "Activity", "Registration", 2.2, 2.0, 3.4, 2.6},
    {3, "Activity", "Triage", 4.1, 2.0, 5.3, 2.6},
    {4, "Activity", "Consultation", 6.0, 1.0, 7.2, 1.6},
    {5, "Activity", "Pharmacy", 6.0, 3.0, 7.2, 3.6},
    {6, "Resource", "Nurse", 4.1, 4.0, 5.3, 4.6},
};

const Line kLines[] = {
    {7, 1, 2, 1.5, 2.3, 2.2, 2.3},    // the scheduled arrivals
    {8, 2, 3, 3.4, 2.3, 4.1, 2.3},    // registration to triage, 100 %
    {9, 3, 4, 5.3, 2.2, 6.0, 1.3},    // triage to consultation, 70 %
    {10, 3, 5, 5.3, 2.4, 6.0, 3.3},   // triage to pharmacy, 30 %
    {11, 4, 0, 7.2, 1.3, 8.0, 1.3},   // consultation to the exit
    {12, 5, 0, 7.2, 3.3, 8.0, 3.3},   // pharmacy to the exit
    {13, 6, 3, 4.7, 4.0, 4.7, 2.6},   // the nurse, got and freed by triage
};

std::int32_t Units(double inches) { return static_cast<std::int32_t>(inches * kUnitsPerInch + 0.5); }

template <class T>
T* AddNode(CHART& chart, const Shape& s) {
    T* node = new T(static_cast<std::uint32_t>(s.id));
    node->name = s.text;
    node->rect = LRECT(Units(s.left), Units(s.top), Units(s.right), Units(s.bottom));
    chart.AddSymbol(node);
    return node;
}

template <class T>
T* AddLine(CHART& chart, const Line& l) {
    T* conn = new T(static_cast<std::uint32_t>(l.id));
    chart.AddSymbol(conn);
    if (l.from) conn->SetSource(l.from);
    if (l.to) conn->SetDest(l.to);
    conn->points.Add(new LPOINT(Units(l.x1), Units(l.y1)));
    conn->points.Add(new LPOINT(Units(l.x2), Units(l.y2)));
    return conn;
}

SCHED_ITEM* Arrivals(std::int32_t weekday, const char* clock, int afternoon, const char* patients) {
    auto* item = new SCHED_ITEM;
    item->weekday = weekday;
    item->time = TIME_AMPM(clock, afternoon);
    item->quantity = patients;
    return item;
}

// In the current folder: the chart data file keeps the chart's path, which is then "clinic"
// wherever the files are made.
void WriteChartData() {
    CHART chart("clinic.flo");
    chart.options.text = "Walk-in clinic";
    chart.options.runLength = RUN_TIME("5", RUN_TIME::DAY);
    chart.options.timeUnit = GENERAL_OPTIONS::MODEL_MINUTES;

    AddNode<ENTITY_NODE>(chart, kShapes[0]);
    const char* const minutes[] = {"3", "N(6,1.5)", "E(15)", "4"};
    for (int i = 0; i < 4; ++i) {
        auto* activity = AddNode<ACTIVITY_NODE>(chart, kShapes[1 + i]);
        activity->activityTime = TIME_UNIT(minutes[i], TIME_UNIT::MIN);
        activity->capacity = i == 2 ? "2" : "1";
    }
    auto* nurse = AddNode<RESOURCE_NODE>(chart, kShapes[5]);
    nurse->quantity = "2";
    nurse->shiftFile = "nurses.sft";

    auto* arrivals = AddLine<SCHED_ARV>(chart, kLines[0]);
    arrivals->schedule.Add(Arrivals(0, "8:00", 0, "12"));
    arrivals->schedule.Add(Arrivals(0, "1:00", 1, "8"));
    arrivals->schedule.Add(Arrivals(2, "8:00", 0, "10"));
    arrivals->schedule.Add(Arrivals(4, "9:30", 0, "6"));
    const char* const shares[] = {"100", "70", "30", "100", "100"};
    for (int i = 0; i < 5; ++i) AddLine<PERCENT_RTG>(chart, kLines[1 + i])->percentage = shares[i];
    AddLine<GET_FREE_RES>(chart, kLines[6]);
    chart.SaveData();
}

// The stand-in host's chart file (see standins/host/README.md).
bool WriteChartFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "ABCFLOW-STANDIN 1\nformat\t7\nchartid\t0\nnextuid\t14\n");
    for (const Shape& s : kShapes)
        std::fprintf(f, "shape\t%d\t%d\t%g\t%g\t%g\t%g\t%s\t%s\n", s.id, s.id, s.left, s.top, s.right, s.bottom,
                     s.palette, s.text);
    for (const Line& l : kLines)
        std::fprintf(f, "line\t%d\t%d\t%d\t%d\t0\t3\t1\t1\t0\t2\t%g\t%g\t%g\t%g\t\n", l.id, l.id, l.from, l.to, l.x1,
                     l.y1, l.x2, l.y2);
    std::fprintf(f, "end\n");
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_clinic OUTPUT_FOLDER\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error || !WriteChartFile("clinic.flo")) {
        std::fprintf(stderr, "make_clinic: cannot write %s/clinic.flo\n", argv[1]);
        return 1;
    }
    try {
        WriteChartData();
    } catch (...) {
        std::fprintf(stderr, "make_clinic: cannot write the chart data file in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
