// PPage: the base of every page of the property window: a property page whose controls are
// bound to fields of one symbol, each committing with one undo step when it is left (edits),
// changed (combo boxes) or clicked (check boxes). The rules live in PAGE_CORE; this class adds
// the window: the bindings as a table (control, field, kind), the "&Undo" and "&Help" buttons,
// and the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "foundation/time_values.h"
#include "pages/page_core.h"
#include "pages/symbol_type_change.h"
#include "platform/win32/winui/property_page.h"

class LOGIC_BUILDER;

class PPage : public CPropertyPage, public PAGE_CORE {
public:
    PPage(UINT templateId, SYMBOL* shown);
    ~PPage() override;

    BOOL OnInitDialog() override;
    // Leaving a page commits nothing by itself: each control commits through its handler.
    BOOL OnKillActive() override { return TRUE; }
    // The sheet does the keyboard of its pages.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    // The bound controls, while the typed symbol is live; then BindMore.
    void DoDataExchange(CDataExchange* dx) final;

    void FocusControl(int controlId, bool selectAll) override;

    // The page's type combo changed: ChangeSymbolType with the host's lines restyled.
    void ChangeType(const std::int32_t* table, const int* comboIndex, SYMBOL* old, int* changed);

protected:
    using TextField = std::function<CString*()>;
    using IntField = std::function<std::int32_t*()>;
    using After = std::function<void()>;

    // Bindings: the field is reached through the page's typed pointer when the event comes (null
    // while there is none). Edits commit on EN_KILLFOCUS with their text selected on undo;
    // drop-down lists on CBN_SELCHANGE (a stored index without an item shows no selection and is
    // kept); check boxes on BN_CLICKED; an editable combo's text on CBN_SELCHANGE and
    // CBN_KILLFOCUS. after runs once the commit is done.
    void BindEdit(int id, TextField field, After after = {});
    void BindCombo(int id, IntField field, After after = {});
    void BindCheck(int id, IntField field, After after = {});
    void BindComboText(int id, TextField field, After after = {});
    // Bound for the exchange only: the handler is the page's own.
    void BindComboIndexOnly(int id, std::int32_t* field);

    // A field of the page's typed symbol, reached when the event comes.
    template <class S, class B, class T>
    static std::function<T*()> FieldOf(S* const& typed, T B::*member) {
        return [&typed, member]() -> T* { return typed ? &(typed->*member) : nullptr; };
    }
    // The value text and the unit of a time field.
    template <class S, class B>
    static TextField TimeValueOf(S* const& typed, TIME_UNIT B::*member) {
        return [&typed, member]() -> CString* { return typed ? &(typed->*member).value : nullptr; };
    }
    template <class S, class B>
    static IntField TimeUnitOf(S* const& typed, TIME_UNIT B::*member) {
        return [&typed, member]() -> std::int32_t* { return typed ? &(typed->*member).unit : nullptr; };
    }

    // Puts the items into a combo box of the page, in order.
    void FillCombo(int id, std::initializer_list<const char*> items);
    // The items of the time-unit lists and of the node pages' "&Object type:".
    static const std::initializer_list<const char*> kUnitItems;
    static const std::initializer_list<const char*> kObjectTypeItems;

    // Further exchange a page does besides its bindings.
    virtual void BindMore(CDataExchange* dx) {}

    bool HasWindow() const override { return m_hWnd != nullptr; }
    bool ExchangeControls(bool save) override { return UpdateData(save ? TRUE : FALSE) != FALSE; }
    void EnableUndoButton(bool enable) override;

    // Enables or shows a control of the page when it exists.
    void EnableControl(int id, bool enable);
    void ShowControl(int id, bool show);

    // The object-name rule after the name edit's commit: identifier, reserved word, caption, reload.
    void CheckNameAndCaption();

private:
    enum class Kind { Text, ComboIndex, Check, ComboText };
    struct Binding {
        int id;
        Kind kind;
        TextField text;
        IntField number;
    };
    void Exchange(CDataExchange* dx, const Binding& binding);
    void CommitBinding(const Binding& binding, const After& after);
    void Register(Binding binding, UINT code, const After& after);

    std::vector<Binding> bindings;
};

// The host lines a type change restyles: the active host chart's line of that id, styled for
// its kind.
HostLineStyler& HostLines();
