// The current-window register: its start values, and the one saved cell.
#include "road/gui/CurrentWindow.h"

#include <gtest/gtest.h>

namespace {

// The register as the program starts, read before any test changes it.
struct StartState {
    int32_t current;
    int32_t restoredWithoutSave;
};
const StartState kAtStart = [] {
    StartState start{wm_GetCurrentWindow(), 0};
    wm_RestoreCurrentWindow();
    start.restoredWithoutSave = wm_GetCurrentWindow();
    wm_SetCurrentWindow(start.current);
    return start;
}();

TEST(CurrentWindow, StartsAtZeroAndRestoresTheMapScreenWithoutASave)
{
    EXPECT_EQ(kAtStart.current, 0);
    EXPECT_EQ(kAtStart.restoredWithoutSave, WINID_MAP_SCREEN);
}

TEST(CurrentWindow, OneSavedCellNotAStack)
{
    EXPECT_EQ(wm_SetCurrentWindow(WINID_GOTO_MENU), WINID_GOTO_MENU);
    wm_SaveCurrentWindow();
    wm_SetCurrentWindow(WINID_LEVEL);
    wm_SaveCurrentWindow();
    wm_SetCurrentWindow(WINID_BACKLIGHT);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_BACKLIGHT);
    wm_RestoreCurrentWindow();
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LEVEL);
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    wm_RestoreCurrentWindow();
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LEVEL) << "the second restore finds the same cell";
}

} // namespace
