// Goto latitude/longitude: the window opened with the start position to the
// right of the main menu.
#include "frontend/features/fe_goto.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wn_api.h"

namespace {
constexpr int32_t kLatitude = 0, kLongitude = 1;
constexpr int32_t kAfterOpen = 7;
constexpr int32_t kX = 60, kY = 163, kHelpY = 131;
} // namespace

KtxStatus fe_OpenGotoLatLonWindow(FrontEndDBase* db, int32_t* next)
{
    const FePointingDevice& start = db->previousStatus == FE_ST_PLAN ? db->cursor : db->ship;
    WinValue latitude{.number = start.latitude};
    WinValue longitude{.number = start.longitude};
    const KtxStatus result =
        fe_Chain([&] { return WN_TFSetValue(&GotoLatLonObjWD, kLatitude, &latitude, &scrfull); },
                 [&] { return WN_TFSetValue(&GotoLatLonObjWD, kLongitude, &longitude, &scrfull); },
                 [] { return WN_TFSelect(&GotoLatLonObjWD, kLatitude, 0, &scrfull); },
                 [] { return WN_TFSelect(&GotoLatLonObjWD, kLongitude, 0, &scrfull); },
                 [] { return fe_WD_OpenWin(&GotoLatLonObjWD, kX, kY); },
                 [] { return fe_WD_OpenWin(&HlpGotoLatLonObjWD, kX, kHelpY); });
    if (!ktx_IsFatal(result)) {
        *next = kAfterOpen;
    }
    return result;
}
