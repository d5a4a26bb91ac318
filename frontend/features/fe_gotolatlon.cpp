// Goto latitude/longitude: opening its window with the start position,
// confirming the typed position, and closing the window and help strip.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_route_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"

#include "platform/nv.h"
#include "ui/win_textfield.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {
// Opens the latitude/longitude window on a start position and later turns the typed text into a
// jump of the view. Opening fills both fields before the windows appear; confirming reads them
// back as text, lets the caller's leave function close things, then converts degrees to metres.
// The descriptor GotoLatLonObjWD is the state shared by these steps, so its fields have to be read
// before it is closed.
constexpr int32_t kLatitude = 0, kLongitude = 1;
constexpr int32_t kAfterOpen = 7;
} // namespace

KtxStatus fe_goto::openLatLon(FrontEndDBase* db, int32_t* next, int32_t x, int32_t y, int32_t helpY)
{
    // The map cursor is the start only when the dialog was opened over PLAN; over any other status
    // it is the ship.
    const FePointingDevice& start = db->previousStatus == FE_ST_PLAN ? db->cursor : db->ship;
    WinValue latitude{.number = start.latitude};
    WinValue longitude{.number = start.longitude};
    const KtxStatus result =
        fe_Chain([&] { return WN_TFSetValue(&GotoLatLonObjWD, kLatitude, &latitude, &scrfull); },
                 [&] { return WN_TFSetValue(&GotoLatLonObjWD, kLongitude, &longitude, &scrfull); },
                 [] { return WN_TFSelect(&GotoLatLonObjWD, kLatitude, 0, &scrfull); },
                 [] { return WN_TFSelect(&GotoLatLonObjWD, kLongitude, 0, &scrfull); },
                 [x, y] { return fe_WD_OpenWin(&GotoLatLonObjWD, x, y); },
                 [x, helpY] { return fe_WD_OpenWin(&HlpGotoLatLonObjWD, x, helpY); });
    // On failure *next keeps the caller's value.
    if (!ktx_IsFatal(result)) {
        *next = kAfterOpen;
    }
    return result;
}

KtxStatus fe_goto::confirmLatLon(FrontEndDBase* db, KtxStatus (*leave)(FrontEndDBase* db))
{
    // The fields are read while their window is still open.
    char latitudeText[WIN_TF_TEXT_CHARS + 1] = {};
    char longitudeText[WIN_TF_TEXT_CHARS + 1] = {};
    // Both fields are confirmed before leave runs, and the text survives in the local buffers
    // after the window is gone.
    KtxStatus result =
        fe_Chain([&] { return WN_TFKbdConfirm(&GotoLatLonObjWD, kLatitude, latitudeText, sizeof latitudeText, &scrfull); },
                 [&] {
                     return WN_TFKbdConfirm(&GotoLatLonObjWD, kLongitude, longitudeText, sizeof longitudeText, &scrfull);
                 },
                 [db, leave] { return leave(db); });
    NvGeoPos geo{};
    // The earlier status goes in as the first step, so a failed confirm or leave is carried
    // through to the check below.
    result = fe_Chain([result] { return result; }, [&] { return fe_UnformatLatitude(latitudeText, &geo.lat); },
                      [&] { return fe_UnformatLongitude(longitudeText, &geo.lon); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A latitude beyond the limits is held to the nearer one.
    geo.lat = std::clamp(geo.lat, FE_GOTO_LATITUDE_SOUTH, FE_GOTO_LATITUDE_NORTH);
    NvMeterPos at{};
    result = nv_DegrToMeter(&geo, &at);
    return ktx_IsFatal(result) ? result : fe_SUB_JumpToSelectedPoint(db, at.x, at.y);
}

KtxStatus fe_CloseGotoLatLonWindow(FrontEndDBase*)
{
    // A window that is not shown counts as closed, so this may be called when just one of the two,
    // or neither, is open.
    auto close = [](WD* window) { return fe_route::shown(*window) ? fe_WD_CloseWin(window, -1, -1) : KTX_SUCCESS; };
    return fe_Chain([&] { return close(&HlpGotoLatLonObjWD); }, [&] { return close(&GotoLatLonObjWD); });
}
