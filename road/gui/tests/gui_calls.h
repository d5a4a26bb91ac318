// The test definitions of what the views and panels call outside the window
// layer: a controller, the cursor drawing and timing, the map picture and
// the rotation indicator, each recording what it is asked.
#pragma once

#include "road/core/CNewRVXController.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct GuiCalls {
    bool noController = false;
    bool mapViewActive = true;
    enumAPPMODE appMode = APPMODE_PLANNING;
    bool noSetup = false;
    bool markerListOpen = false;
    uint32_t focusResult = 0x80000000u;
    uint32_t cursorDrawResult = 0x80000000u;
    // "wm_CursorDraw x y colour", "wm_CursorInfoTimer n",
    // "wm_CursorInfoReset", "indicator x y", "SetRoutePoint x y".
    std::vector<std::string> calls;
    std::vector<POINT> cursorPoints;

    bool Called(const std::string& call) const;
    int Count(const std::string& prefix) const;
};

GuiCalls& Gui();
// Fresh calls, a controller with its own setup record and no map file.
void ResetGui();
CNewRVXController& GuiController();
