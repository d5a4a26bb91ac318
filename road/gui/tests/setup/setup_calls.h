// What the setup menu, window 45, the power key and the wait cursor ask
// outside the window layer, as their tests record it.
#pragma once

#include "road/userdata/SetupValues.h"

#include <cstdint>
#include <string>
#include <vector>

class CWin;

struct SetupCalls {
    // "SetRouteType h t", "SetRouteLevel h l", "SetTravelMode h m", the
    // pages' and dialogs' calls by name ("wm_Win6Open",
    // "wm_MsgBoxShowRequest 238 width 220 auto 1", "wm_ConfirmShowRequestAt
    // 284 72 width 232 at 1 60", "shutdown_application", ...).
    std::vector<std::string> calls;
    uint32_t shutdownResult = 0x80000000u;
    int32_t networkHandle = 7;
    // What CNewRVXController::GetNavigatorState answers (above 0: a route).
    int32_t navigatorState = 0;
    // What CNewRVXController::getCursorViewState answers.
    bool cursorView = false;
    // The chart configuration file get_charts_ini_path names.
    std::string chartsIni;
    // The charts list_available_charts finds.
    std::vector<std::string> charts;
    // The confirm box's callback last set.
    uint32_t (*confirmCallback)(int32_t key) = nullptr;
    // What wm_SetupSubInit was last given for each page: the language texts
    // of the description's rows, top first, and its y.
    std::vector<int32_t> previewTexts[7];
    int previewY[7] = {};

    bool Called(const std::string& call) const;
    // Index of the first call that starts with the text, -1 when none.
    int Find(const std::string& prefix) const;
};

SetupCalls& Recorded();
// The values block of a setup file's image (the defaults when the image is
// not a whole file, with a test failure).
SetupValues SavedSetupValues(const std::string& image);
// The power manager's five request words in the sandbox's shared memory.
std::vector<int32_t> PowerWords();
void SetPowerWords(const std::vector<int32_t>& values);
void ResetSetup();
