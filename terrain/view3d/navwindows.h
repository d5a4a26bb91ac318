// The navigation-data window below the 3D picture (navwindows): the
// front end's waypoint-data window while a route is followed, else its
// generic navigation-data window, opened and closed for the view, the
// picture fitted above the bottom area, and the window's values refreshed
// at an interval. Results are platform result codes. Used by the
// front-end task only (the 3D loop and the front end's 3D callback).
#pragma once

#include "platform/ktx_status.h"
#include "terrain/view3d/gpsarrow.h"

#include <cstdint>

struct FrontEndDBase;

constexpr int32_t NAVWIN_WAYPOINT = 0;
constexpr int32_t NAVWIN_GENERIC = 1;
constexpr uint32_t NAVWIN_INTERVAL = 1000;  // ms

struct NavWinRecord {
    int32_t enabled;      // a window kind was chosen
    int32_t open;
    int32_t kind;         // NAVWIN_WAYPOINT or NAVWIN_GENERIC
    Stopwatch stopwatch;  // since the opening or the last refresh
    uint32_t interval;    // ms
};

extern NavWinRecord gNavWin;

// Kind 0 or 1 enables the module with that kind; another value disables it.
void NavWinInit(int32_t kind);
void NavWinSetTimeout(uint32_t ms);
KtxStatus NavWinActivate(int32_t show);
void NavWinToggle();
// The refresh's code, or success when nothing was due.
KtxStatus NavWinRefresh(FrontEndDBase* db);
// The picture above the bottom area: width 240, height 320 - h/2 at (0, h/2).
KtxStatus NavWinRescale3DShuttle();
