// A page with a kind combo (the arrival, routing and resource-connection pages): the combo is
// bound to the page's position in it, and choosing another item turns the symbol into the kind
// the table gives for it; the page keeps the old symbol until the idle pass rebuilds the pages.
#pragma once

#include "pages/win32/typed_page.h"

template <class T>
class KIND_PAGE : public TYPED_PAGE<T> {
public:
    KIND_PAGE(UINT templateId, T* shown, int helpId, std::int32_t kindIndex, int comboId, const std::int32_t* kinds)
        : TYPED_PAGE<T>(templateId, shown, helpId), typeIndex(kindIndex) {
        this->BindComboIndexOnly(comboId, &typeIndex);
        this->OnControlNotify(CBN_SELCHANGE, static_cast<UINT>(comboId), [this, kinds, comboId] {
            // A kind that cannot be left has its combo disabled.
            if (!IsLiveSymbol(this->typed) || !::IsWindowEnabled(::GetDlgItem(this->m_hWnd, comboId))) return;
            CHART* chart = this->typed->GetChart();
            const std::uint32_t id = this->typed->GetId();
            int changed = 0;
            this->ChangeType(kinds, &typeIndex, this->typed, &changed);
            KindChosen(chart, id);
        });
    }

    std::int32_t typeIndex;

protected:
    // After every choice in the combo, whether or not the kind changed.
    virtual void KindChosen(CHART* /*chart*/, std::uint32_t /*id*/) {}
};
