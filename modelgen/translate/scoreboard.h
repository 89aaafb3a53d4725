// SCOREBOARD: the table of per-entity exit statistics on the simulation layout. Makes the
// variables the built-in subroutines keep the statistics in (always), and the locations and
// text graphics that draw the table (only when it is shown).
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "platform/cstring.h"

class MODEL;
class QV_ENTITY;

class SCOREBOARD {
public:
    SCOREBOARD(MODEL* model, const RLIST<QV_ENTITY>& entities, const char* unitName);
    SCOREBOARD(const SCOREBOARD&) = delete;
    SCOREBOARD& operator=(const SCOREBOARD&) = delete;

    void Build(const LPOINT& origin, int hidden, unsigned int maximumColumns);

    // A chart entity that collects statistics.
    static bool IsScoreboardEntity(const QV_ENTITY& entity);

private:
    void AddStatistic(const char* name, std::uint16_t type, int row);
    void BuildGraphics();
    void AddLabel(const CString& text, const LPOINT& position, std::uint16_t width, std::uint16_t textStyle);

    MODEL* model;
    const RLIST<QV_ENTITY>& entities;
    int hidden = 0;
    unsigned int columns = 0;
    LPOINT origin;
    LPOINT cellOrigin;
    CString unitName;
};
