/*
 * Fills in a chart error's texts and symbol details, and shows it through the host's message box.
 */
#include "chart/chart_exceptions.h"

#include "chart/symbol.h"
#include "platform/services/app_services.h"

xChartBase::xChartBase(SYMBOL* symbolAbout, const char* messageText, const char* captionText)
    : symbol(symbolAbout), message(messageText ? messageText : "<unknown>"), caption(captionText ? captionText : "Tallyvorence") {
    // Without a symbol the id stays 0 and the name empty.
    if (symbol) {
        symbolId = symbol->GetId();
        symbolName = symbol->name;
    }
}

void xChartBase::Report() const { ShowMessage(message); }

void xChartBase::ShowMessage(const char* text) const { tv::Services().HostMessageBox(text, tv::mb::kOk, caption); }
