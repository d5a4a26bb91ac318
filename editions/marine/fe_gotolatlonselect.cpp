// Goto latitude/longitude: the typed position confirmed, the menu left and
// the view jumped there.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_windows.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"

#include "platform/nv.h"
#include "ui/win_textfield.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {
constexpr int32_t kLatitude = 0, kLongitude = 1;
} // namespace

KtxStatus fe_GotoLatLonSelectEvent(FrontEndDBase* db)
{
    // The fields are read while their window is still open.
    char latitudeText[WIN_TF_TEXT_CHARS + 1] = {};
    char longitudeText[WIN_TF_TEXT_CHARS + 1] = {};
    KtxStatus result =
        fe_Chain([&] { return WN_TFKbdConfirm(&GotoLatLonObjWD, kLatitude, latitudeText, sizeof latitudeText, &scrfull); },
                 [&] {
                     return WN_TFKbdConfirm(&GotoLatLonObjWD, kLongitude, longitudeText, sizeof longitudeText, &scrfull);
                 },
                 [db] { return fe_GotoLatLonLeaveEvent(db); });
    NvGeoPos geo{};
    result = fe_Chain([result] { return result; }, [&] { return fe_UnformatLatitude(latitudeText, &geo.lat); },
                      [&] { return fe_UnformatLongitude(longitudeText, &geo.lon); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    geo.lat = std::clamp(geo.lat, FE_GOTO_LATITUDE_SOUTH, FE_GOTO_LATITUDE_NORTH);
    NvMeterPos at{};
    result = nv_DegrToMeter(&geo, &at);
    return ktx_IsFatal(result) ? result : fe_SUB_JumpToSelectedPoint(db, at.x, at.y);
}
