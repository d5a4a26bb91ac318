// The generic data set's values: the speed, the antenna altitude and the
// time of day, local or GMT.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navdata_internal.h"

#include "frontend/info/fe_infowin.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kAltitudeField = 0;
constexpr int32_t kAltitudeLabel = 0;
constexpr int32_t kTimeTitle = 0;
constexpr int32_t kTimeArea = 0;
constexpr int32_t kTimeFont = 4;
constexpr uint16_t kTimeColour = 0x0010;
constexpr int32_t kLocalTimeReference = 2;
constexpr int32_t kTextLocalTime = 430;
constexpr int32_t kTextGmt = 431;
constexpr int32_t kTextLabel = 0;

} // namespace

KtxStatus wm_UpdateNavGenericData(FrontEndDBase* db, int32_t force)
{
    KtxStatus result = KTX_SUCCESS;
    if (force || db->speedChanged) {
        result = wm_navdata::showSpeed(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The altitude comes with each fix.
    if (force || db->positionChanged) {
        double altitude = 0.0;
        const bool known = fe_GetAntAltitudeValue(db, &altitude) == KTX_SUCCESS;
        result = wu_UpdateHeight(&WindAltitWD, fe_GetCurrentDistUnit(db), kAltitudeField, kAltitudeLabel, altitude,
                                 kTextLabel, known ? 0 : 1);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (force || db->gpsTimeValid == 1) {
        const bool local = pc_GetInt(db->settings, PC_TIME_REFERENCE) == kLocalTimeReference;
        result = WN_LLSetLangCode(&WindtimeWD, kTimeTitle, local ? kTextLocalTime : kTextGmt, &scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
        char time[13] = {};
        char date[11] = {};
        result = fe_CalcLocalTimeAndDate(db, time, date);
        if (ktx_IsFatal(result)) {
            return result;
        }
        const WuFont font{kTimeFont, 0, kTimeColour};
        result = wu_UpdateTime(&WindtimeWD, kTimeArea, time, &font, 1);
    }
    return result;
}
