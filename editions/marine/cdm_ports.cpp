// The marine port stage of cdt_DrawAll: one pass over the chart's ports
// closest to the view's reference point, into the first icon list (the
// on-screen port list of the spot search and the port guide).
#include "chart/cdt_stage.h"

#include "chart/chart_neighbours.h"
#include "ui/wgl_screen.h"

namespace {

constexpr int32_t kStationsShown = 1;   // some site has a display flag
constexpr int32_t kLargeSymbols = 2;
constexpr int32_t kPortMarkerColour = 5;
constexpr int32_t kPortIconColour = 13;

KtxStatus portStage(FrontEndDBase* db, double range)
{
    FePortIconList& list = db->portIcons[0];
    if (db->portFlagSummary != kStationsShown || range > db->largestSiteRange) {
        list.count = 0;
        return KTX_SUCCESS;
    }
    const bool large = fe_GetSymbolSize() == kLargeSymbols;
    DaBitmap icon{};
    KtxStatus result = KTX_SUCCESS;
    if (large) {
        icon = DaBitmap{DAM_TABLE_MARK_LARGE, 0, 1, 1};
        result = COL_ChangeBitmapColor(dam_LargeMarkSource(kPortMarkerColour), Bitmap_34x34, DAM_MARK_LARGE_BYTES,
                                       kPortIconColour, kPortMarkerColour);
    } else {
        icon = DaBitmap{DAM_TABLE_MARK, 0, 1, 1};
        result = COL_ChangeBitmapColor(dam_MarkSource(kPortMarkerColour), Bitmap_21x21, DAM_MARK_BYTES,
                                       kPortIconColour, kPortMarkerColour);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return cdt_DrawStagePorts(db, db->portServicesContext.filter, &icon, &list);
}

} // namespace

KtxStatus cdt_DrawPortStages(FrontEndDBase* db, CdtStages& stages, double range, bool* lastRan)
{
    return stages.run(CDT_STAGE_PORTS, lastRan, [&] {
        bPortsFlag = 1;
        const KtxStatus drawn = portStage(db, range);
        bPortsFlag = 0;
        return drawn;
    });
}
