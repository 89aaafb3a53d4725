// Which pages the property window shows for each kind of symbol, in tab order, the dialog
// template of each page class, and the window caption "<kind>: <name>".
#pragma once

#include <cstdint>
#include <functional>

#include "platform/cstring.h"

class SYMBOL;

enum PageClass : std::int32_t {
    PG_NONE = -1,
    PG_LNKGEN,
    PG_ENTGEN,
    PG_ENTCOST,
    PG_RESGEN,
    PG_RESAVAIL,
    PG_RESCOST,
    PG_RESSHIFT,
    PG_ACTGEN,
    PG_ACTBATCH,
    PG_ACTION,
    PG_ACTCOST,
    PG_ACTSHIFT,
    PG_ACTLINK,
    PG_STOGEN,
    PG_UNKNOWN,
    PG_CONNLINK,
    PG_ARVCONT,
    PG_ARVPERIODIC,
    PG_ARVORDERED,
    PG_ARVSCHED,
    PG_ARVDAILY,
    PG_RTGPERCENT,
    PG_RTGCOST,
    PG_RTGCREATE,
    PG_RTGATTACH,
    PG_RTGDETACH,
    PG_RTGMERGE,
    PG_RTGCOND,
    PG_RTGPICKUP,
    PG_RTGORDERED,
    PG_RTGALTERNATE,
    // The alternate routing page built for an else routing.
    PG_RTGELSE,
    PG_RTGRENEGE,
    PG_GETFREE,
    PG_GETKEEP,
    PG_FREE,
    PG_ALTRES,
    PG_SIGNAL,
    PG_NOSELECT,
    kPageClassCount
};

// The longest page set.
inline constexpr int kMaxPagesPerSet = 6;

struct PageSet {
    std::int32_t kind;  // SYMBOL::SYMBOL_TYPE; -1 for nothing selected
    PageClass pages[kMaxPagesPerSet + 1];  // in tab order, ended by PG_NONE
    std::int32_t captionStringId;  // the kind text of the caption; 0 for a literal
    const char* captionLiteral;    // the caption's kind text when it is no string resource
};

// The page set of a kind; null for a kind the window shows no pages for.
const PageSet* PageSetOfKind(std::int32_t kind);
// The page set shown while nothing is selected.
const PageSet& NoSelectionPageSet();
// The dialog template of a page class; 0 for PG_NONE.
std::int32_t PageTemplateId(PageClass page);
// The page class's name as the program calls it ("ACTGEN").
const char* PageClassName(PageClass page);

// The string resource between a kind's text and the name (": ").
inline constexpr std::int32_t kCaptionSeparatorStringId = 2058;
// The whole caption while nothing is selected.
inline constexpr const char* kNoSelectionCaption = "No Selection";

// Loads a string resource (the window side: the program's string table).
using StringLoader = std::function<CString(std::int32_t id)>;
// The caption for a symbol of a kind in the table: its kind text, the separator and its name
// (a link: "Link: " and the name); empty for a kind not in the table; null shows nothing selected.
CString CaptionOf(const SYMBOL* symbol, const StringLoader& load);
