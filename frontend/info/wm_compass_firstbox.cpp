// The compass page's first box: the GPS antenna's altitude in the height
// unit of the distance unit (the marine edition shows the speed there).
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

namespace {

constexpr int32_t kAltitudeField = 0, kAltitudeLabel = 0;
constexpr int32_t kTextLabel = 0;

} // namespace

KtxStatus wm_compass::updateFirstBox(FrontEndDBase* db, int32_t force)
{
    if (!force && !db->positionChanged) {
        return KTX_SUCCESS;
    }
    double altitude = 0.0;
    const bool known = fe_GetAntAltitudeValue(db, &altitude) == KTX_SUCCESS;
    return wu_UpdateHeight(&CompassWD, fe_GetCurrentDistUnit(db), kAltitudeField, kAltitudeLabel, altitude,
                           kTextLabel, known ? 0 : 1);
}
