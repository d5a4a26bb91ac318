// The daily-log window's descriptor parts that every edition shares: the
// window, its unit and column labels and its 32 fields; an edition's file
// adds its draw areas (wm_dailylog_desc.cpp for the ski edition).
#pragma once

#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_windesc.h"
#include "ui/win_updfield.h"

#include <array>

namespace wm_dailylog_desc {

using namespace fe_windesc;
using namespace wm_dailylog;

constexpr int32_t kBorder = 2;
constexpr int32_t kFieldHeight = 20;
constexpr int32_t kLabelFont = 4, kUnitFont = 9, kFieldFont = 4, kElevationFont = 3;
constexpr int32_t kCodeHours = 13, kCodeMinutes = 14, kCodeMetres = 15, kCodeKilometres = 17, kCodeKmh = 20;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return {{x, y, width, height, kLeft, background, kBlack}, background, background, background, background,
            background, kBlack};
}

constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t format, int32_t length, int32_t decimals,
                             int32_t fontIndex = kFieldFont)
{
    return {{x, y, width, kFieldHeight, kField, kWhite, kBlack}, font(fontIndex), format, 0, length, decimals};
}

// "hh mm" from the field's left edge, the unit labels over its blank and
// after its end.
constexpr UpdFieldInit durationAt(int32_t x, int32_t y)
{
    return {{x, y, 60, kFieldHeight, kLeft, kWhite, kBlack}, font(kFieldFont), WIN_UF_DURATION, 0, 5, 0};
}

// A unit mark one glyph of its font wide, so that it stands in the blank
// between a duration's digits and after them, on the background it stands on.
constexpr int32_t kUnitWidth = 7;
constexpr LabelInit unit(int32_t x, int32_t y, int32_t code, uint16_t background = kLight)
{
    return label(x, y, kUnitWidth, 13, kLeft, background, kNavy, kUnitFont, code);
}

inline const WnInit DailyLogWn = window(0, 0, 240, 263, kBorder, kLight);

// Text labels: the two time units of each row (on the row's background,
// which the edition's draw areas give), then the no-fix, elevation,
// distance, speed and standing units.
constexpr std::array<LabelInit, 22> dailyLogLabels(const std::array<uint16_t, kRows>& rowBackgrounds)
{
    std::array<LabelInit, 22> labels{};
    for (int32_t r = 0; r < kRows; ++r) {
        labels[2 * r] = unit(97, kRowY[r], kCodeHours, rowBackgrounds[r]);
        labels[2 * r + 1] = unit(122, kRowY[r], kCodeMinutes, rowBackgrounds[r]);
    }
    labels[14] = unit(199, 185, kCodeHours, kWhite);
    labels[15] = unit(224, 185, kCodeMinutes, kWhite);
    labels[16] = label(100, 203, 14, 13, kLeft, kLight, kNavy, kUnitFont, kCodeMetres);
    labels[17] = label(30, 145, 30, 13, kLeft, kLight, kNavy, kUnitFont, kCodeKilometres);
    labels[18] = label(137, 145, 40, 13, kLeft, kLight, kNavy, kUnitFont, kCodeKmh);
    labels[19] = label(190, 145, 40, 13, kLeft, kLight, kNavy, kUnitFont, kCodeKmh);
    labels[20] = unit(139, 185, kCodeHours, kWhite);
    labels[21] = unit(164, 185, kCodeMinutes, kWhite);
    return labels;
}

inline const LabelInit DailyLogLLi[] = {
    label(30, 159, 44, 15, kLeft, kLight, kNavy, kLabelFont, 367),   // "Dist"
    label(77, 159, 56, 15, kLeft, kLight, kNavy, kLabelFont, 368),   // "Time"
    label(137, 159, 50, 15, kLeft, kLight, kNavy, kLabelFont, 370),  // "Avg"
    label(190, 159, 44, 15, kLeft, kLight, kNavy, kLabelFont, 369),  // "Max"
    label(9, 203, 90, 15, kLeft, kLight, kNavy, kLabelFont, 383),    // "Elevation"
    label(118, 203, 56, 15, kLeft, kLight, kNavy, kLabelFont, 384),  // "Stop"
    label(180, 202, 54, 15, kLeft, kLight, kNavy, kLabelFont, 385),  // "NoFix"
};

constexpr UpdFieldInit distance(int32_t row) { return field(30, kRowY[row], 36, WIN_UF_AUTO_DECIMALS, 4, 1); }
constexpr UpdFieldInit duration(int32_t row) { return durationAt(77, kRowY[row]); }
constexpr UpdFieldInit speed(int32_t x, int32_t row) { return field(x, kRowY[row], 40, WIN_UF_AUTO_DECIMALS, 4, 1); }

inline const UpdFieldInit DailyLogUFi[] = {
    distance(0), distance(1), distance(2), distance(3), distance(4), distance(5), distance(6),
    duration(0), duration(1), duration(2), duration(3), duration(4), duration(5), duration(6),
    speed(137, 0), speed(137, 1), speed(137, 2), speed(137, 3), speed(137, 4), speed(137, 5), speed(137, 6),
    speed(190, 0), speed(190, 1), speed(190, 2), speed(190, 3), speed(190, 4), speed(190, 5), speed(190, 6),
    field(68, 183, 30, WIN_UF_AUTO_DECIMALS, 4, 0, kElevationFont),
    field(13, 183, 42, WIN_UF_AUTO_DECIMALS, 5, 0, kElevationFont),
    durationAt(180, 183),
    durationAt(120, 183),
};

} // namespace wm_dailylog_desc
