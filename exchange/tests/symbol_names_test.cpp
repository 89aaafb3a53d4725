// The import's index of a chart's names gives what a walk through the chart gives: the first
// symbol of a name in list order, as the import renames symbols on the way.
#include "exchange/symbol_names.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/node_symbols.h"

namespace {

struct Names {
    Names() {
        const char* names[] = {"Drill", "Press", "Drill", "Lathe"};
        for (std::uint32_t i = 0; i < 4; ++i) {
            auto* node = new ACTIVITY_NODE(i + 1);
            node->name = names[i];
            chart.AddSymbol(node);
        }
    }
    SYMBOL* at(std::uint32_t i) const { return chart.GetSymbol(i); }
    // The index and the walk agree on every name the test uses but `untold`, the new name of a
    // symbol renamed without telling the index.
    void expectAsTheWalk(const SymbolNames& index, const char* untold = "") const {
        for (const char* name : {"Drill", "Press", "Lathe", "Saw", ""}) {
            if (std::string(name) == untold) continue;
            EXPECT_EQ(index.First(name), chart.FindByName(name)) << name;
        }
    }
    CHART chart{"C:\\Charts\\names"};
};

TEST(SymbolNames, GivesTheFirstSymbolOfANameAsTheChartRenamesThem) {
    struct Case {
        const char* what;
        std::uint32_t renamed;
        const char* newName;
        bool told;
    };
    const Case cases[] = {
        {"nothing renamed", 0, nullptr, true},
        {"the first of two renamed away", 0, "Saw", true},
        {"the second of two renamed away", 2, "Saw", true},
        {"a later symbol takes an earlier one's name", 3, "Press", true},
        {"an earlier symbol takes a later one's name", 0, "Lathe", true},
        {"renamed away without being told", 0, "Saw", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Names names;
        SymbolNames index(names.chart);
        if (c.newName) {
            names.at(c.renamed)->name = c.newName;
            if (c.told) index.Refresh(*names.at(c.renamed));
        }
        names.expectAsTheWalk(index, c.told ? "" : c.newName);
    }
}

TEST(SymbolNames, ARenameToldTwiceOrBackKeepsTheIndexTrue) {
    Names names;
    SymbolNames index(names.chart);
    names.at(0)->name = "Saw";
    index.Refresh(*names.at(0));
    index.Refresh(*names.at(0));
    EXPECT_EQ(index.First("Drill"), names.at(2));
    names.at(0)->name = "Drill";
    index.Refresh(*names.at(0));
    EXPECT_EQ(index.First("Drill"), names.at(0));
    EXPECT_EQ(index.First("Saw"), nullptr);
}

TEST(SymbolNames, AChartThatGainedASymbolIsWalked) {
    Names names;
    SymbolNames index(names.chart);
    auto* saw = new ACTIVITY_NODE(9);
    saw->name = "Saw";
    names.chart.AddSymbol(saw);
    EXPECT_EQ(index.First("Saw"), saw);
    names.expectAsTheWalk(index);
}

}  // namespace
