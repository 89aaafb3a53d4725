/*
 * Forwards symbol queries and page reloads to the session's property window, unless another view
 * has been installed in its place.
 */
#include "host/logic/shown_symbol.h"

#include "session/prop_window.h"
#include "session/session.h"

SYMBOL* ShownSymbolView::GetShownSymbol() {
    PROP_WINDOW* window = tv::TheSession().GetPropWindow();
    return window ? window->GetSymbol() : nullptr;
}

void ShownSymbolView::RefreshShownSymbol() {
    if (PROP_WINDOW* window = tv::TheSession().GetPropWindow()) window->RefreshSymbol();
}

namespace {
ShownSymbolView* g_installed = nullptr;
}

namespace tv {

ShownSymbolView& ShownSymbols() {
    static ShownSymbolView fallback;
    return g_installed ? *g_installed : fallback;
}

// Just the pointer is kept, so the view must outlive its installation.
void InstallShownSymbolView(ShownSymbolView* view) { g_installed = view; }

}  // namespace tv
