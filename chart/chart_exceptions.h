// Errors found in a chart model, thrown by value: xChartInternal for an inconsistency of the
// model itself, xChartUser for a fault of the user's chart. Each can show itself to the user
// through the host application's message box.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

// <windows.h> turns GetMessage into GetMessageA; keep our name whichever header came first.
#pragma push_macro("GetMessage")
#undef GetMessage

class SYMBOL;

// The caption every inconsistency of the chart model is thrown with.
inline constexpr const char* kChartInconsistencyCaption = "Chart Inconsistency Detected";

class xChartBase {
public:
    // A null message becomes "<unknown>", a null caption the product name.
    xChartBase(SYMBOL* symbol, const char* message, const char* caption);
    virtual ~xChartBase() = default;

    // Shows the message in the host's message box.
    virtual void Report() const;

    const CString& GetMessage() const { return message; }
#if defined(_WIN32)
    const CString& GetMessageA() const { return message; }
#endif
    const CString& GetCaption() const { return caption; }
    SYMBOL* GetSymbol() const { return symbol; }

    // Shows text with one OK button and this exception's caption; does nothing without a host.
    void ShowMessage(const char* text) const;

    SYMBOL* symbol;
    // The symbol's id and name when it was thrown: still valid after the symbol is gone.
    std::uint32_t symbolId = 0;
    CString symbolName;
    CString message;
    CString caption;
};

class xChartUser : public xChartBase {
public:
    xChartUser(SYMBOL* symbol, const char* message, const char* caption = nullptr) : xChartBase(symbol, message, caption) {}
};

class xChartInternal : public xChartBase {
public:
    xChartInternal(SYMBOL* symbol, const char* message, const char* caption = nullptr) : xChartBase(symbol, message, caption) {}
    xChartInternal(SYMBOL* symbol, const CString& message, const char* caption = nullptr)
        : xChartBase(symbol, message.c_str(), caption) {}
};

#pragma pop_macro("GetMessage")
