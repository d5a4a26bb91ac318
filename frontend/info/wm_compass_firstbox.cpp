// The compass page's first box: the GPS antenna's altitude in the height
// unit of the distance unit (the marine edition shows the speed there).
#include "frontend/info/fe_setupdesc.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kAltitudeField = 0, kAltitudeLabel = 0;
constexpr int32_t kTextLabel = 0;
constexpr int32_t kTextAltitude = 112;
constexpr int32_t kCodeMetres = 15;

} // namespace

const wm_compass::FirstCell wm_compass::kFirstCell = {
    label(59, 40, 12, 13, kLeft, kLight, kNavy, 2, kCodeMetres),
    label(5, 40, 54, 13, kLeft, kLight, kNavy, 2, kTextAltitude),
    {{5, 12, 64, 30, kField, kLight, kBlack}, font(5), WIN_UF_SIGNED_BY_SIZE, 0, 5, 0},
};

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
