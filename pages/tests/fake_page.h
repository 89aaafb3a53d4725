// A page without a window for the tests of the page rules: "controls" are values held here, bound
// to an activity's name (1001), capacity (1002) and statistics flag (1051) as a page binds them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "pages/page_core.h"

namespace pagetest {

class FakePage : public PAGE_CORE {
public:
    explicit FakePage(ACTIVITY_NODE* shown) : PAGE_CORE(shown), activity(shown) {}

    void SetSymbol(SYMBOL* shown) override { activity = shown ? shown->AsActivityNode() : nullptr; }
    SYMBOL* TypedSymbol() const override { return activity; }
    void FocusControl(int controlId, bool selectAll) override {
        focus.push_back(std::to_string(controlId) + (selectAll ? " all" : ""));
    }

    // What a person typed or chose into a control.
    void Type(int id, const char* text) { texts[id] = text; }
    void Tick(int id, int state) { ints[id] = state; }

    ACTIVITY_NODE* activity;
    bool window = true;
    bool undoEnabled = false;
    int exchanges = 0;
    std::map<int, CString> texts;
    std::map<int, int> ints;
    std::vector<std::string> focus;

protected:
    bool HasWindow() const override { return window; }
    bool ExchangeControls(bool save) override {
        ++exchanges;
        Exchange(save, 1001, activity->name);
        Exchange(save, 1002, activity->capacity);
        Exchange(save, 1051, activity->statsOn);
        return true;
    }
    void EnableUndoButton(bool enable) override { undoEnabled = enable; }

private:
    template <class T, class Controls>
    void ExchangeWith(Controls& controls, bool save, int id, T& field) {
        if (!save) {
            controls[id] = field;
        } else if (!(controls[id] == field)) {
            field = controls[id];
            NoteFieldChanged();
        }
    }
    void Exchange(bool save, int id, CString& field) { ExchangeWith(texts, save, id, field); }
    void Exchange(bool save, int id, std::int32_t& field) { ExchangeWith(ints, save, id, field); }
};

// A chart holding symbols by id, for tests that need live symbols.
class TestChart {
public:
    template <class T>
    T* Add(std::uint32_t id, const char* name = "") {
        T* symbol = new T(id);
        symbol->name = name;
        chart.AddSymbol(symbol);
        return symbol;
    }
    CONN* Line(CONN* line, std::uint32_t source, std::uint32_t dest) {
        if (source) line->SetSource(static_cast<std::int32_t>(source));
        if (dest) line->SetDest(static_cast<std::int32_t>(dest));
        return line;
    }
    SYMBOL* Find(std::uint32_t id) const {
        for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i)
            if (chart.GetSymbol(i)->GetId() == id) return chart.GetSymbol(i);
        return nullptr;
    }

    DBChart chart{"C:\\charts\\plant.flo", 0};
};

}  // namespace pagetest
