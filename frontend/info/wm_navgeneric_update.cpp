// The generic data set's values: the speed, the antenna altitude and the
// time of day.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navdata_internal.h"

#include "frontend/info/fe_infowin.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"


namespace {

constexpr int32_t kAltitudeField = 0;
constexpr int32_t kAltitudeLabel = 0;
constexpr int32_t kTextLabel = 0;

} // namespace

KtxStatus wm_UpdateNavGenericData(FrontEndDBase* db, int32_t force)
{
    KtxStatus result = wm_navdata::showNewSpeed(db, force);
    if (ktx_IsFatal(result)) {
        return result;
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
    return wm_navdata::showTime(db, force);
}
