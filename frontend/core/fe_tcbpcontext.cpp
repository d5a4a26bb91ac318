// The tide and current context bound to a chart's blue pages (alone in
// this file, so that another edition's binding takes its place at the link).
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"

#include "chart/cha.h"
#include "chart/ch2_resource.h"
#include "marine/bp.h"
#include "marine/tc_records.h"

using namespace fe_bp;

KtxStatus fe_LoadTCbpContext(FrontEndDBase* db, int32_t chart)
{
    BPContext* ctx = &db->tideCurrentContext;
    BluePagesDir directory{};
    uint32_t address = 0;
    if (ch2_LoadBluePagesDirectory(chart, &directory) == KTX_SUCCESS &&
        ch2_GetBluePagesAddress(&directory, &address, 1) == KTX_SUCCESS) {
        KtxStatus result = bp_SetBluePagesStatus(ctx, BP_FORMAT_CHART, static_cast<int32_t>(address));
        if (!ktx_IsFatal(result)) {
            result = bp_ReadBPTableAddr(ctx, chart);
        }
        if (result == KTX_SUCCESS) {
            db->tideCurrentStatus = kLoaded;
            tc_SetLocalTimeOffset(ctx, settingsOffset(db));
            return KTX_SUCCESS;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->tideCurrentStatus = kNotAvailable;
    return KTX_SUCCESS;
}
