/*
 * Holds the built-in word list and copies it into the shared lookup table. The table does not fill
 * itself, so LoadReservedWords has to run before a lookup can find a built-in word.
 */
#include "session/reserved_words.h"

NAME_TABLE ReservedWords{20, nullptr};

// New words belong before the closing entry, because the loading loop ends there and has no count
// to go by. Phrases such as "move for" are single entries, matched as a whole and separately from
// "move".
const char* const kReservedWordList[] = {
    "accum", "activate", "all", "alt", "and", "as", "backup", "begin", "bi", "board", "break", "breakblk",
    "by", "cancel", "case", "char", "claim", "close", "combine", "condition", "cont", "convey", "create",
    "day", "debug", "dec", "default", "dep", "dispatch", "display", "do", "dosload", "drop", "dtleft",
    "else", "empty", "end", "ent", "entity", "er", "exit", "fifo", "first", "for", "forlocation", "format",
    "forresource", "free", "full", "geo", "get", "goto", "graphic", "group", "hide", "hr", "if", "iff",
    "ig", "in", "inc", "inf", "infinite", "int", "join", "jointly", "keep", "lifo", "load", "loc",
    "location", "log", "lu", "match", "min", "mod", "most", "move", "move for", "move on", "move with",
    "ms", "off", "or", "order", "ownedresource", "p5", "p6", "pause", "percentage", "pick", "preemptedres",
    "preemptor", "priority", "prompt", "queue", "random", "read", "real", "recently", "rename", "report",
    "res", "reserve", "reset", "reset stats", "resource", "resqty", "return", "route", "sec", "send",
    "show", "skip", "snapshot", "sound", "split", "stop", "then", "threadnum", "timeleft", "to", "trace",
    "turn", "ungroup", "unload", "until", "up", "use", "view", "wait", "warmup", "while", "wk", "write",
    "writeline", "xsub", "xwrite",
    "",
};

void LoadReservedWords() {
    for (const char* const* word = kReservedWordList; **word; ++word) {
        // Find ignores case, so a word already present in other capitals is skipped too.
        if (ReservedWords.Find(*word)) continue;
        ReservedWords.Add(new NAME_ENTRY(*word));
    }
}
