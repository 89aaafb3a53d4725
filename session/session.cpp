/*
 * Connects the free helper functions to the installed session, looking up its property window on
 * every call because there may be none.
 */
#include "session/session.h"

#include "chart/symbol.h"
#include "session/prop_window.h"

CHART* Session::ActiveChart() { return charts.GetActiveChart(); }

namespace tv {

Session& TheSession() { return Seam<Session>::Get(); }

}  // namespace tv

void RetireReplacedSymbol(std::unique_ptr<SYMBOL> old, SYMBOL* replacement) {
    if (!old) return;
    Session& session = tv::TheSession();
    PROP_WINDOW* window = session.GetPropWindow();
    const bool shown = window && window->GetSymbol() == old.get();
    if (shown || session.GetPendingSymbol() == old.get()) {
        session.Pending().ForgetSymbol(old.get());
        session.SetPendingCommand(PendingShowSymbol, replacement);
    }
    // The window may go on showing the old symbol until the queued show runs, so ownership passes
    // to the pending deletions instead of the symbol being deleted here.
    session.SetPendingDelete(old.release());
}

SYMBOL* GetShownSymbol() {
    PROP_WINDOW* window = tv::TheSession().GetPropWindow();
    return window ? window->GetSymbol() : nullptr;
}

void RefreshShownSymbol() {
    if (PROP_WINDOW* window = tv::TheSession().GetPropWindow()) window->RefreshSymbol();
}
