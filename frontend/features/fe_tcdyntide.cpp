// The live icon of a tide station: its level between low and high water in
// quarters, rising (kind 2) or falling (kind 3).
#include "frontend/features/fe_tcicons.h"
#include "frontend/features/fe_tcicons_internal.h"

#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_tables.h"

#include "chart/chart_neighbours.h"

KtxStatus fe_SelectTideIcon(FrontEndDBase* db, const TcTideStation* station, DaBitmap* icon)
{
    const int32_t kind = station->trend;
    // A flat station (high water not above low water) has no level.
    if (!fe_tc::live(db, kind) || !(station->highest > station->lowest)) {
        return KTX_SUCCESS;
    }
    const int32_t level = fe_SUB_TideLevel(station->height, station->highest, station->lowest);
    const int32_t image = level + kind * 4 - 8;
    return fe_tc::large(db) ? fe_tc::convert(db, Bitmap_52X34 + image * FE_LEVEL52_BYTES, FE_LEVEL52_BYTES,
                                             TC_SLOT_LEVEL_LARGE, icon)
                            : fe_tc::convert(db, Bitmap_26x17 + image * FE_LEVEL26_BYTES, FE_LEVEL26_BYTES,
                                             TC_SLOT_LEVEL, icon);
}

KtxStatus fe_GetDynamicTideInfo(FrontEndDBase* db, TcTideStation* station, DaBitmap* icon)
{
    const KtxStatus result = fe_tc::plainAndListed(db, 0, feTideInfoList, station, icon);
    return ktx_IsFatal(result) ? result : fe_SelectTideIcon(db, station, icon);
}
