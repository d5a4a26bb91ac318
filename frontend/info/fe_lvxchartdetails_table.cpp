// The ski edition's kinds of chart detail: each row's text, its tick word
// in the settings page and its ticks under the "Ski" and "All" presets (the
// user's tick is loaded when the window opens). An edition with other
// kinds replaces this file.
#include "frontend/info/fe_displaysetup_internal.h"

fe_display::LvxChartDetail fe_display::LvxChartDetails[kLvxDetailRows] = {
    {389, 21, 1, 0, 1, 1},   // "Elevation Peaks"
    {462, 3, 0, 0, 1, 1},    // "Boundaries"
    {482, 18, 0, 0, 1, 1},   // "Intern. boundaries"
    {258, 12, 0, 0, 1, 1},   // "Chart Boundaries"
    {671, 22, 1, 0, 1, 1},   // "Ski Trails"
    {672, 23, 0, 0, 1, 1},   // "Other Trails"
    {673, 24, 1, 0, 1, 1},   // "Ski Lifts"
    {674, 25, 1, 0, 1, 1},   // "Ski Poi"
    {675, 26, 0, 0, 1, 1},   // "Other Poi"
    {676, 27, 0, 0, 1, 1},   // "Roads"
    {677, 28, 0, 0, 1, 1},   // "Land Coverage"
    {682, 29, 0, 0, 1, 1},   // "Hydrography"
    {493, 20, 0, 0, 1, 1},   // "Other elements"
};
