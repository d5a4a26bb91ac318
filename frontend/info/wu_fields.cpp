// The field updaters shared by the navigation data windows, the trip page,
// the daily log and the other windows with numeric fields.
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_windows.h"

#include "platform/nv.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstring>

namespace {

// Code-table units.
constexpr int32_t kCodeHours = 13;
constexpr int32_t kCodeMinutes = 14;
constexpr int32_t kCodeMetres = 15;
constexpr int32_t kCodeNauticalMiles = 16;
constexpr int32_t kCodeKilometres = 17;
constexpr int32_t kCodeStatuteMiles = 18;
constexpr int32_t kCodeSeconds = 34;
constexpr int32_t kCodeFeet = 69;

// Each distance unit also fixes the unit for heights: 1 and 3 go with feet, 2 and 4 with metres.
constexpr int32_t kUnitNmFeet = 1, kUnitNmMetres = 2, kUnitMiFeet = 3, kUnitKmMetres = 4;
constexpr int32_t kSpeedMph = 2, kSpeedKmh = 3;
constexpr int32_t kMagnetic = 1;
constexpr double kLeastValidity = 0.0005;

// Distance and height pass their result through here; speed, angle and time to go return the code
// of wu_UpdateValAndLabel as it is.
KtxStatus shownAsSuccess(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

KtxStatus rightAligned(WD* window, int32_t area, const char* text, const WuFont* font)
{
    WinDimension size{};
    // Refresh is held from here until the end, so the cleared area is not shown before its text is
    // back.
    KtxStatus result = WN_WinRefresh(window, 0, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_DAGetDim(window, area, &size);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DAClearAll(window, area, &scrfull);
    }
    WinColorInput colour{10, font->colour};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(window, area, &colour, &scrfull);
    }
    WinTransparency transparency{1, 0};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(window, area, &transparency);
    }
    FontSpec fontSpec{font->font, 1, 1, {0, 0}, 0};
    // Counts one font width per character: 5 characters of 8 pixels in an area of 60 start at x
    // 20, and 10 such characters start at -20.
    const int32_t x = size.width - static_cast<int32_t>(std::strlen(text)) * gr_GetFontWidth(font->font);
    if (!ktx_IsFatal(result)) {
        result = WN_DAPrintString(window, area, &fontSpec, x, 0, text, &scrfull);
    }
    // A text wider than the area loses its start to the clip: a warning.
    result = ktx_IsFatal(result) ? result : KTX_SUCCESS;
    // From here on the calls run even after a fatal code; otherwise the area would stay
    // transparent and the window would keep its refresh held.
    transparency.flag = 0;
    const KtxStatus opaque = WN_DASetTransparency(window, area, &transparency);
    const KtxStatus refreshed = WN_WinRefresh(window, 1, &scrfull);
    // A fatal code from the drawing comes first, then one from the transparency reset, then
    // whatever the refresh returned.
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ktx_IsFatal(opaque) ? opaque : refreshed;
}

} // namespace

KtxStatus wu_UpdateValAndLabel(WD* window, int32_t field, int32_t label, double value, int32_t code,
                               int32_t labelKind, int32_t bad)
{
    KtxStatus result = KTX_SUCCESS;
    // Any negative field or label is skipped, not just -1. A fatal code from the field returns
    // before the label is touched.
    if (field >= 0) {
        if (bad) {
            result = WN_UFBadValue(window, field, &scrfull);
        } else {
            WinValue shown{};
            shown.number = value;
            result = WN_UFUpdate(window, field, &shown, &scrfull);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (label >= 0) {
        // Only a language label goes blank for a bad value; a text label keeps its unit code
        // beside the no-value form.
        const KtxStatus labelled = labelKind == WU_LANG_LABEL
                                       ? WN_LLSetLangCode(window, label, bad ? WU_BLANK_LANG_LABEL : code, &scrfull)
                                       : WN_TLSetTextCode(window, label, code, &scrfull);
        // A non-fatal code from the field, such as a warning, survives a label that was set well;
        // only a fatal label code replaces it.
        if (ktx_IsFatal(labelled) || result == KTX_SUCCESS) {
            result = labelled;
        }
    }
    return result;
}

KtxStatus wu_UpdateDistance(double distance, int32_t unit, int32_t show, WD* window, int32_t field, int32_t label,
                            int32_t labelKind, int32_t bad)
{
    // Tested before the unit, so a hidden distance with an unknown unit is still a success.
    if (show != 1) {
        return KTX_SUCCESS;
    }
    int32_t code = kCodeNauticalMiles;
    switch (unit) {
    case kUnitNmFeet:
    case kUnitNmMetres: break;
    case kUnitMiFeet:
        distance = nv_NMilesTMiles(distance, 0);
        code = kCodeStatuteMiles;
        break;
    case kUnitKmMetres:
        distance = nv_NMilesKilometers(distance, 0);
        code = kCodeKilometres;
        break;
    // Returns before anything is drawn, so field and label keep what they showed.
    default: return FE_ERR_DISTANCE_UNIT;
    }
    return shownAsSuccess(wu_UpdateValAndLabel(window, field, label, distance, code, labelKind, bad));
}

KtxStatus wu_UpdateSpeed(const WuSpeed* speed, int32_t bad)
{
    // Knots are the fallback: a unit other than 2 or 3 shows the value unconverted with the knots
    // code, and no error is raised.
    double value = speed->value;
    int32_t code = speed->knotsCode;
    if (speed->unit == kSpeedMph) {
        value = nv_NMilesTMiles(value, 0);
        code = speed->mphCode;
    } else if (speed->unit == kSpeedKmh) {
        value = nv_NMilesKilometers(value, 0);
        code = speed->kmhCode;
    }
    return wu_UpdateValAndLabel(speed->window, speed->field, speed->label, bad ? 0.0 : value, code, speed->labelKind,
                                bad);
}

KtxStatus wu_UpdateAngle(const WuAngle* angle, int32_t bad)
{
    // Any mode other than 1 counts as true. A true angle goes to the field as given, without being
    // brought into the 360 degree range here.
    const bool magnetic = angle->mode == kMagnetic;
    double value = angle->value;
    if (magnetic) {
        value = bad ? 0.0 : nv_RoundTo360(nv_MagHead(angle->value, angle->variation));
    }
    return wu_UpdateValAndLabel(angle->window, angle->field, angle->label, value,
                                magnetic ? angle->magneticCode : angle->trueCode, angle->labelKind, bad);
}

KtxStatus wu_UpdateHeight(WD* window, int32_t unit, int32_t field, int32_t label, double metres, int32_t labelKind,
                          int32_t bad)
{
    // A unit outside 1 to 4 falls through to metres without an error, unlike in wu_UpdateDistance.
    const bool feet = unit == kUnitNmFeet || unit == kUnitMiFeet;
    const double value = feet ? nv_FeetMeters(metres, 0) : metres;
    return shownAsSuccess(
        wu_UpdateValAndLabel(window, field, label, value, feet ? kCodeFeet : kCodeMetres, labelKind, bad));
}

KtxStatus wu_UpdateTimeToGo(double value, double validity, WD* window, int32_t field, int32_t firstLabel,
                            int32_t secondLabel)
{
    // Dividing by 10000 drops the mmss digits: 12345 (1:23:45) gives 1 and the hour labels, 4530
    // (45:30) gives 0 and the minute labels.
    const bool hours = std::floor(value / 10000.0) != 0.0;
    KtxStatus result = WN_TLSetTextCode(window, firstLabel, hours ? kCodeHours : kCodeMinutes, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_TLSetTextCode(window, secondLabel, hours ? kCodeMinutes : kCodeSeconds, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Both labels are already set, so -1 skips the label step and the code and kind of 0 go
    // unused. The value is passed on still packed.
    return wu_UpdateValAndLabel(window, field, -1, value, 0, 0, validity <= kLeastValidity);
}

// The redraw argument is unnamed and ignored: each call clears and prints the area again, even for
// the same text.
KtxStatus wu_UpdateWptName(WD* window, int32_t area, const char* text, const WuFont* font, int32_t)
{
    return rightAligned(window, area, text, font);
}

KtxStatus wu_UpdateTime(WD* window, int32_t area, const char* text, const WuFont* font, int32_t)
{
    return rightAligned(window, area, text, font);
}

KtxStatus wu_DrawBadValue(WD* window, int32_t field) { return WN_UFBadValue(window, field, &scrfull); }
