// The outdoor editions' port stages of cdt_DrawAll: resorts, parks and huts
// (site qualifiers 7, 9 and 10), stages 9, 10 and 11, each into its own icon
// list. The marine edition links its own.
#include "chart/cdt_stage.h"

#include "ui/wgl_screen.h"

namespace {

constexpr int32_t kPortQualifiers[FE_PORT_STAGES] = {7, 9, 10};
constexpr int32_t kPortMarkerColour = 5;
constexpr int32_t kPortIconColour = 13;

KtxStatus portStage(FrontEndDBase* db, int stage, double range)
{
    FePortIconList& list = db->portIcons[stage];
    if (range > db->largestSiteRange) {
        list.count = 0;
        return KTX_SUCCESS;
    }
    // The table's slot memory is the front end's, writable; without the
    // table installed the icon is drawn as it is.
    if (auto* slot = const_cast<uint8_t*>(BitmapInfo[DAM_TABLE_MARK].data)) {
        const KtxStatus result = COL_ChangeBitmapColor(cdt_PortIcons[stage].data(), slot, DAM_MARK_BYTES,
                                                       kPortIconColour, kPortMarkerColour);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    DaBitmap icon = {DAM_TABLE_MARK, 0, 1, 1};
    return cdt_DrawStagePorts(db, kPortQualifiers[stage], &icon, &list);
}

} // namespace

KtxStatus cdt_DrawPortStages(FrontEndDBase* db, CdtStages& stages, double range, bool* lastRan)
{
    KtxStatus result = KTX_SUCCESS;
    for (int stage = 0; stage < FE_PORT_STAGES && !ktx_IsFatal(result); ++stage) {
        bool* ran = stage == FE_PORT_STAGES - 1 ? lastRan : nullptr;
        result = stages.run(CDT_STAGE_PORTS + stage, ran, [&] {
            bPortsFlag = 1;
            const KtxStatus drawn = portStage(db, stage, range);
            bPortsFlag = 0;
            return drawn;
        });
    }
    return result;
}
