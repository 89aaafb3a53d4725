// The logic builder's view of a page's controls: the filter combo box and the logic edit.
#pragma once

#include <windows.h>

#include "chart/logic_builder.h"
#include "platform/win32/winui/combo_box.h"

// Passes the builder's calls on to a combo box it does not own; only a reference is kept, so the
// combo must outlive this object.
class FilterComboBox : public BuilderFilterBox {
public:
    explicit FilterComboBox(CComboBox& comboBox) : combo(comboBox) {}
    void ResetContent() override { combo.ResetContent(); }
    void AddString(const char* text) override { combo.AddString(text); }
    int GetCurSel() const override { return combo.GetCurSel(); }
    void SetCurSel(int index) override { combo.SetCurSel(index); }

private:
    CComboBox& combo;
};

class LogicEditControl : public BuilderLogicEdit {
public:
    void SetWindow(HWND edit) { window = edit; }
    void ReplaceSel(const char* text) override {
        // With nothing selected the text goes in at the caret; FALSE means the edit control cannot
        // undo it.
        if (window) ::SendMessageA(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    }
    void SetFocus() override {
        if (window) ::SetFocus(window);
    }

private:
    // Null until SetWindow; until then both calls do nothing.
    HWND window = nullptr;
};
