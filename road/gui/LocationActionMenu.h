// Window 27, the location action menu (wm_Win27Get, wm_Win27Open,
// wm_Win27ProcessKey and wm_Win27GetText in wm_windows.h).
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>
#include <string>

// The menu's window handle with its highlighted row and its title; one for
// the program, built at the first wm_Win27Get and kept until exit.
class CWin27Menu : public CWin {
public:
    CWin27Menu();

    uint16_t selectedRow = 0;
    // The location's name; kept after closing for the controller to read.
    std::string title;
    // The frame's creation at construction.
    KtxStatus createResult = KTX_SUCCESS;
};

// Draws the five rows with the highlight; "Delete Route" grey without route
// points.
uint32_t wm_Win27DrawRows(CWin* menu);
