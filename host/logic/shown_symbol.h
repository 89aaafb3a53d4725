// The property window as the host-side logic sees it: which symbol its pages show, and reloading
// them after this logic changed a shown symbol's fields. The default view asks the session's
// property window; tests install a view of their own.
#pragma once

class SYMBOL;

class ShownSymbolView {
public:
    virtual ~ShownSymbolView() = default;
    // The symbol whose pages the property window shows; null when it shows none or does not exist.
    virtual SYMBOL* GetShownSymbol();
    // Reloads the shown symbol's pages; nothing without a property window.
    virtual void RefreshShownSymbol();
};

namespace tv {
// The installed view, or the session's property window.
ShownSymbolView& ShownSymbols();
// Installs a view (not owned); nullptr restores the default.
void InstallShownSymbolView(ShownSymbolView* view);
}  // namespace tv

inline SYMBOL* GetShownSymbol() { return tv::ShownSymbols().GetShownSymbol(); }
inline void RefreshShownSymbol() { tv::ShownSymbols().RefreshShownSymbol(); }
