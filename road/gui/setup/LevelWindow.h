// The level window (35): two vertical bars that edit `level2` ("Contrast")
// and `backlight` ("Light") of the display settings, with a marker beside
// each bar.
#pragma once

#include <cstdint>

class SetupDisplay;

constexpr int32_t LEVEL_BARS = 2;

struct LEVELBAR {
    int32_t descriptor;   // the window description used while the bar has the focus
    int32_t unused1;
    int32_t unitsPerStep; // setting units, and marker pixels, per step
    int32_t markerX;
    int32_t markerBaseY;
    int32_t unused5;
    int32_t highestStep;
    int32_t step;
};
static_assert(sizeof(LEVELBAR) == 32);

struct LEVELWINDOW {
    int32_t open;
    int32_t focus;        // 0 `level2`, 1 `backlight`
    LEVELBAR bars[LEVEL_BARS];
};
LEVELWINDOW* wm_LevelWindowState();

// Opens the window with the focused bar's description, the bars and markers
// at the settings' steps, saving the current window id and making 35
// current; an open window is closed instead.
uint32_t wm_LevelWindowOpen();
// Steps the focused bar: -1 up, +1 down; nothing past either end.
uint32_t wm_LevelWindowStep(int32_t direction);
// Hides the markers, the window and the notice, restores the saved id.
uint32_t wm_LevelWindowClose();
// While open: the focus moves to the other bar (closed and opened again).
uint32_t wm_LevelWindowToggle();
uint32_t wm_LevelWindowProcessKey(int32_t key);
// Bar 0: `level2` = step × 12; bar 1: `backlight` = step × 9 and the device
// level; then the display block goes into the setup record, which is saved.
uint32_t wm_LevelWindowSet(int32_t bar, int32_t step, SetupDisplay* display);
