// Spot soundings: conversion to the user's depth unit and the printing of
// whole units, the small first decimal and the underline of drying heights.
#include "chart/plot/pl_marks.h"

#include "chart/plot/pl_util.h"
#include "ui/graphics.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A sounding takes two steps here: ConvertSpotSoundings splits its magnitude into whole units, a
// first decimal and flags, and PrintSpotSoundings draws the digits it is handed. Units are
// indices, 0 metres, 1 feet and 2 fathoms, and the two index functions map the chart's and the
// user's codes to them. The printing sees no flags: a negative decimal leaves the decimal out, and
// a nonzero underline adds the stroke.
constexpr double kFeetPerMetre = 3.280839895;
constexpr double kFathomsPerMetre = 0.54701999;
// Above these magnitudes (by the user's unit) no decimal is shown.
constexpr double kDecimalLimit[3] = {30.0, 98.42519685, 16.4105997};

double ToMetres(double v, int32_t unit)
{
    if (unit == 1) {
        return v / kFeetPerMetre;
    }
    if (unit == 2) {
        return v / kFathomsPerMetre;
    }
    return v;
}

double FromMetres(double v, int32_t unit)
{
    if (unit == 1) {
        return v * kFeetPerMetre;
    }
    if (unit == 2) {
        return v * kFathomsPerMetre;
    }
    return v;
}

// Anything but 1 and 2 becomes metres, which also keeps the index into kDecimalLimit in range.
int32_t Unit(int32_t index) { return index == 1 || index == 2 ? index : 0; }

} // namespace

int32_t sdg_ChartUnitIndex(uint8_t kind) { return kind == 3 ? 1 : kind == 4 ? 2 : 0; }

int32_t sdg_UserUnitIndex(int32_t unit) { return unit == 2 ? 1 : unit == 3 ? 2 : 0; }

KtxStatus ConvertSpotSoundings(double value, int32_t chartUnit, int32_t userUnit, uint32_t* whole, uint32_t* decimal,
                               uint8_t* flags)
{
    chartUnit = Unit(chartUnit);
    userUnit = Unit(userUnit);
    double v = std::fabs(value);
    if (chartUnit != userUnit) {
        v = FromMetres(ToMetres(v, chartUnit), userUnit);
    }
    // Chart content: a value beyond the unsigned range shows the largest.
    const double scaled = v * 1000.0 + 0.5;
    // The added 0.5 rounds to the nearest thousandth, but the first decimal is then cut: 10 m is
    // 32.808 ft, so m is 32808, whole 32 and decimal 8. NaN and infinity also take the largest
    // value, because casting them to an unsigned integer is undefined.
    const uint32_t m = std::isfinite(scaled) && scaled < 4294967295.0 ? static_cast<uint32_t>(scaled) : 4294967295u;
    *whole = m / 1000;
    *decimal = (m % 1000) / 100;
    uint8_t f = 0;
    if (value < 0.0) {
        f |= SDG_NEGATIVE;
    }
    // The negated comparison also sets the flag for NaN. 30.5 m sets it too, while *decimal stays
    // 5.
    if (*decimal == 0 || !(v <= kDecimalLimit[userUnit])) {
        f |= SDG_NO_DECIMAL;
    }
    *flags = f;
    return KTX_SUCCESS;
}

KtxStatus PrintSpotSoundings(WD* window, Screen* screen, int32_t x, int32_t y, int32_t underline, uint32_t whole,
                             int32_t decimal, int32_t symbolSize)
{
    const bool large = symbolSize == 2;
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(whole));
    const int32_t fontIndex = large ? iFont12x21Idx : iFont06x11Idx;
    const int32_t w = gr_GetFontWidth(fontIndex);
    const int32_t h = gr_GetFontHeight(fontIndex);
    const int32_t d = gr_GetFontDescender(fontIndex);
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    const bool withDecimal = decimal >= 0;
    // The small decimal counts as a full digit width, so both parts are centred together: for "12"
    // with w 6 and x 100, x0 is 91 and the decimal starts at 103.
    const int32_t x0 = withDecimal ? x - (n * w + w) / 2 : x - (n * w) / 2;
    const int32_t y0 = y - (h - d) / 2;
    FontSpec font{fontIndex, 1, 1, {0, 0}, 0};
    KtxStatus result = WN_CHPrintString(window, &font, x0, y0, text, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (underline) {
        result = WN_CHPrintString(window, &font, x0, y0 - 1, "_", screen);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (withDecimal) {
        char digit[2] = {static_cast<char>('0' + decimal % 10), '\0'};
        FontSpec small{large ? iFont12x17Idx : iFont06x09Idx, 1, 1, {0, 0}, 0};
        result = WN_CHPrintString(window, &small, x0 + n * w, y0 - 2, digit, screen);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
