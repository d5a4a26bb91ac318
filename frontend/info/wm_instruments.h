// The instrument windows of the navigation-window family: the altitude
// strip along the bottom of the chart (navigation windows 26, with the
// target waypoint, and 27, with the course), the compass (28) and the
// barometer with the graph of the pressure log (29). The front end updates
// and closes them by their ids; each open operation takes its id.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

KtxStatus wm_OpenAltitudeInfo(FrontEndDBase* db);
KtxStatus wm_UpdateAltitudeInfo(FrontEndDBase* db, int32_t force);
KtxStatus wm_CloseAltitudeInfo(FrontEndDBase* db);

KtxStatus wm_OpenCompassWindow(FrontEndDBase* db);
KtxStatus wm_UpdateCompassWindow(FrontEndDBase* db, int32_t force);
KtxStatus wm_CloseCompassWindow(FrontEndDBase* db);

KtxStatus wm_OpenBarometerWindow(FrontEndDBase* db);
KtxStatus wm_UpdateBarometerWindow(FrontEndDBase* db, int32_t force);
KtxStatus wm_CloseBarometerWindow(FrontEndDBase* db);

// The warnings the instrument windows raise.
constexpr int32_t FE_WARNING_NO_PRESSURE_DATA = 37;    // "No Data" / "Present!"
constexpr int32_t FE_WARNING_COMPASS_CALIBRATED = 77;  // "Compass Calibrated"
constexpr int32_t FE_WARNING_COMPASS_MAGNETIC = 78;    // "Compass showing Magnetic North"

// The course box of the altitude strip (window 27) and the descriptors of
// its altitude box: with the waypoint (26) and with the course (27).
extern WD WindcorsWD;
extern const WinInitInfo WindcorsInfo;
extern const WinInitInfo WindAltitInfo;
extern const WinInitInfo WindAltitInfo2;
