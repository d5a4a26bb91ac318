// The marine compass page's first box: the speed over ground in the speed
// unit (one decimal below 100), no value without a fix.
#include "frontend/info/fe_setupdesc.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kSpeedField = 0, kSpeedLabel = 0;
constexpr int32_t kTextLabel = 0;
constexpr int32_t kTextSpeed = 63;
constexpr int32_t kCodeKnots = 19, kCodeKmh = 20, kCodeMph = 21;

} // namespace

const wm_compass::FirstCell wm_compass::kFirstCell = {
    label(46, 40, 24, 13, kLeft, kLight, kNavy, 2, kCodeKnots),
    label(4, 40, 40, 13, kLeft, kLight, kNavy, 2, kTextSpeed),
    {{5, 9, 64, 30, kField, kLight, kBlack}, font(7), WIN_UF_UP_TO_999, 0, 3, 1},
};

KtxStatus wm_compass::updateFirstBox(FrontEndDBase* db, int32_t force)
{
    // Without force only speedChanged leads to a redraw, so a change of the unit setting alone
    // needs force to show.
    if (!force && !db->speedChanged) {
        return KTX_SUCCESS;
    }
    // The initialiser goes by position and takes the codes as knots, mph, km/h, that is 19, 21,
    // 20, not in numerical order.
    const WuSpeed speed{&CompassWD, db->speedOverGround, pc_GetInt(db->settings, PC_SPEED_UNIT),
                        kSpeedField, kCodeKnots,         kCodeMph,
                        kCodeKmh,   kSpeedLabel,         kTextLabel};
    // The 1 marks the speed as invalid when there is no fix. FE_BAD_VALUE_SHOWN is then the
    // expected outcome, so it is reported as success.
    const KtxStatus result = wu_UpdateSpeed(&speed, db->fixStatus == FE_FIX_NONE ? 1 : 0);
    return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result;
}
