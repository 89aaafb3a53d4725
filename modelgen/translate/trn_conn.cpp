/*
 * Resolves both ends of a connection and shifts its points by the chart's origin when the
 * translation object is made; the part kept for subchart uses is made only on demand.
 */
#include "modelgen/translate/trn_conn.h"

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "modelgen/translate/trans_common.h"

TRN_CONN::TRN_CONN(CONN* conn) : TRN_SYMBOL(conn), points(conn->points) {
    if (conn->sourceId != NOT_CONNECTED) {
        source = EndOf(conn, static_cast<std::uint32_t>(conn->sourceId));
    } else if (!conn->AsArrival()) {
        throw xChartInternal(conn, "This connection must be attached to a source entity.", kChartInconsistencyCaption);
    }
    if (conn->destId != NOT_CONNECTED) {
        // From here on dest is null only for the exit routings; every other kind without a
        // destination has thrown.
        dest = EndOf(conn, static_cast<std::uint32_t>(conn->destId));
    } else if (!IsExitRouting(conn)) {
        throw xChartUser(conn, "This connection must be attached to a destination symbol.", "Tallyvorence");
    }
    if (CHART* owner = conn->GetChart()) {
        const LPOINT origin = owner->GetOrigin();
        for (std::uint32_t i = 0; i < points.GetCount(); ++i) points.GetAt(i)->Offset(origin);
    }
}

TRN_CONN_USES& TRN_CONN::Uses() {
    if (!uses) {
        HoldsHeapPart();
        uses = std::make_unique<TRN_CONN_USES>();
    }
    return *uses;
}

const std::vector<int>& TRN_CONN::CreationNumbers() const {
    // Shared by all connections without uses, so that reading makes no heap part. A reference
    // taken before the first Uses() stays on this empty vector.
    static const std::vector<int> none;
    return uses ? uses->creationNumbers : none;
}

bool TRN_CONN::IsExitRouting(SYMBOL* conn) {
    return conn->AsAlternateRtg() || conn->AsConditionalRtg() || conn->AsCreateRtg() || conn->AsElseRtg() ||
           conn->AsPercentRtg() || conn->AsRenegeRtg();
}
