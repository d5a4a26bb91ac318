// The field updaters: a value in the user's unit put into an update field of
// a window together with its unit label. Label kind 3 is a language label,
// any other kind a text label of the code table. A bad value shows the
// field's no-value form.
#pragma once

#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t WU_LANG_LABEL = 3;
// The language text of a blank label, for a bad value's language label.
constexpr int32_t WU_BLANK_LANG_LABEL = 14;

// The value (or the no-value form when bad) in the field unless it is -1,
// and the label's code unless the label is -1.
KtxStatus wu_UpdateValAndLabel(WD* window, int32_t field, int32_t label, double value, int32_t code,
                               int32_t labelKind, int32_t bad);
// A distance in nautical miles shown in distance unit 1-4 with its unit label;
// nothing unless show is 1; 0x04000012 for another unit.
KtxStatus wu_UpdateDistance(double distance, int32_t unit, int32_t show, WD* window, int32_t field, int32_t label,
                            int32_t labelKind, int32_t bad);
// A speed in knots shown in speed unit 1 knots, 2 mph or 3 km/h, its label
// taking that unit's code.
// The speed units' label codes: "kts", "mph", "km/h".
constexpr int32_t WU_CODE_KNOTS = 19, WU_CODE_MPH = 21, WU_CODE_KMH = 20;
struct WuSpeed {
    WD* window;
    double value;
    int32_t unit;
    int32_t field;
    int32_t knotsCode;
    int32_t mphCode;
    int32_t kmhCode;
    int32_t label;
    int32_t labelKind;
};
KtxStatus wu_UpdateSpeed(const WuSpeed* speed, int32_t bad);
// An angle shown magnetic (mode 1, corrected by the variation) or true
// (mode 2), its label taking the mode's code.
struct WuAngle {
    WD* window;
    double value;
    double variation;
    int32_t mode;
    int32_t field;
    int32_t magneticCode;
    int32_t trueCode;
    int32_t label;
    int32_t labelKind;
};
KtxStatus wu_UpdateAngle(const WuAngle* angle, int32_t bad);
// A height in metres shown in feet for distance units 1 and 3, else in
// metres, with the text label "ft" or "m".
KtxStatus wu_UpdateHeight(WD* window, int32_t unit, int32_t field, int32_t label, double metres, int32_t labelKind,
                          int32_t bad);
// A packed time to go (hhmmss) with its two text labels: "H" and "'" with
// hours, else "'" and the double quote; bad at a validity (the closing
// speed) of 0.0005 or less.
KtxStatus wu_UpdateTimeToGo(double value, double validity, WD* window, int32_t field, int32_t firstLabel,
                            int32_t secondLabel);
// A text right-aligned in a drawing area, drawn transparently over the
// cleared area with the window's refresh held until it is done.
struct WuFont {
    int32_t font;
    uint32_t attributes;
    uint16_t colour;
};
KtxStatus wu_UpdateWptName(WD* window, int32_t area, const char* text, const WuFont* font, int32_t redraw);
KtxStatus wu_UpdateTime(WD* window, int32_t area, const char* text, const WuFont* font, int32_t redraw);
// The field's no-value form.
KtxStatus wu_DrawBadValue(WD* window, int32_t field);
