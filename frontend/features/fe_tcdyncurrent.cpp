// The live icon of a current station: an arrow in one of 16 sectors of its
// direction on the turned chart, filled (kind 2) or in outline (kind 3).
#include "frontend/features/fe_tcicons.h"
#include "frontend/features/fe_tcicons_internal.h"

#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_tables.h"

#include "chart/chart_neighbours.h"

KtxStatus fe_SelectCurrentIcon(FrontEndDBase* db, const TcCurrentStation* station, DaBitmap* icon)
{
    const int32_t kind = station->trend;
    if (!fe_tc::live(db, kind)) {
        return KTX_SUCCESS;
    }
    const int32_t sector = fe_SUB_CurrentSector(station->direction, RotInfo.on ? RotInfo.angle : 0.0);
    const int32_t image = kind * 16 + sector - 32;
    return fe_tc::large(db) ? fe_tc::convert(db, Bitmap_98x98 + image * FE_ARROW98_BYTES, FE_ARROW98_BYTES,
                                             TC_SLOT_ARROW_LARGE, icon)
                            : fe_tc::convert(db, Bitmap_50x50 + image * FE_ARROW50_BYTES, FE_ARROW50_BYTES,
                                             TC_SLOT_ARROW, icon);
}

KtxStatus fe_GetDynamicCurrentInfo(FrontEndDBase* db, TcCurrentStation* station, DaBitmap* icon)
{
    const KtxStatus result = fe_tc::plainAndListed(db, 1, feCurrInfoList, station, icon);
    return ktx_IsFatal(result) ? result : fe_SelectCurrentIcon(db, station, icon);
}
