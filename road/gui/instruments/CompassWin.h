// The compass window's parts below its entry points (InstrumentWindows.h):
// the rose that turns with the heading, its names, and the note window.
// Screen points are those of the rose's drawing area, y counted upwards.
#pragma once

#include "road/gui/InstrumentWindows.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t COMPASS_TRIANGLES = 16;
constexpr int32_t COMPASS_NAMES = 8;

// The window's own state beside its handle.
struct COMPASSSTATE {
    uint8_t shown = 0;
    float lastAngle = -1.0f;                 // rose angle drawn, -1 none
    GrPoint labels[COMPASS_NAMES] = {};
    GrPolygon triangles[COMPASS_TRIANGLES] = {};
    int32_t noteShown = 0;
};
COMPASSSTATE& wm_CompassState();
extern WD CompassWD;

// The point at angle degrees (clockwise from north) and radius r.
GrPoint wm_CompassPolar(double angle, double radius);
// The triangles and name points for a rose turned by angle.
void wm_CompassBuildRose(float angle);
uint32_t wm_CompassDrawRose();
uint32_t wm_CompassEraseRose();
uint32_t wm_CompassDrawNames();
uint32_t wm_CompassTurnRose(float angle);
// Turns the rose from the last angle towards angle in 10-degree steps, a
// tenth of a second apart (the thread clock's sleep).
uint32_t wm_CompassAnimate(float angle);
// The note window "Compass showing magnetic north", created on first use.
CWin* wm_CompassGetNote();
