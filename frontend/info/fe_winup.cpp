// The runway view's field updaters: a value with its label, an angle true
// or magnetic, the time to go, the distance in the user's unit and a route
// point's name.
#include "frontend/info/wm_runway.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_route.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"


namespace {

constexpr int32_t kBlank = 14;                           // " " of the language table
constexpr int32_t kCodeHours = 13, kCodeMinutes = 14, kCodeSeconds = 34;
constexpr int32_t kCodeNM = 16, kCodeKm = 17, kCodeMi = 18, kCodeNoPoint = 31;
constexpr int32_t kMagnetic = 1;
// A distance has to exceed this before a time to go is shown as valid.
constexpr double kNoDistance = 0.0005;
constexpr int32_t kDistanceChanged = 0x2;
constexpr int32_t kNameChars = 9;

// Showing a bad value is a normal outcome here, so its status becomes success and the label still
// gets set; other results pass unchanged.
KtxStatus accepted(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

KtxStatus setLabel(WD* window, int32_t label, int32_t code, int32_t labelKind)
{
    return labelKind == WK_LANG_LABEL ? WN_LLSetLangCode(window, label, code, &scrfull)
                                      : WN_TLSetTextCode(window, label, code, &scrfull);
}

} // namespace

KtxStatus fe_UpdateValAndLabel(WD* window, int32_t field, int32_t label, double value, int32_t code,
                               int32_t labelKind, int32_t bad)
{
    WinValue shown{.number = value};
    // Only a bad of exactly 1 selects the bad-value display; other numbers show the value.
    const KtxStatus result = accepted(bad == 1 ? WN_UFBadValue(window, field, &scrfull)
                                               : WN_UFUpdate(window, field, &shown, &scrfull));
    // A negative label means the field has none. The field itself is already updated by then.
    if (ktx_IsFatal(result) || label < 0) {
        return result;
    }
    // Beside a bad value a language label is blanked, while a text label keeps its unit code.
    return setLabel(window, label, bad == 1 && labelKind == WK_LANG_LABEL ? kBlank : code, labelKind);
}

KtxStatus fe_UpdateAngle(const FeAngleRecord* angle, int32_t bad)
{
    const bool magnetic = angle->reference == kMagnetic;
    // The variation is applied before the rounding, so the magnetic result goes through the same
    // rounding to the circle as the true one.
    const double value =
        magnetic ? nv_RoundTo360(nv_MagHead(angle->trueAngle, angle->variation)) : nv_RoundTo360(angle->trueAngle);
    return fe_UpdateValAndLabel(angle->window, angle->field, angle->label, value,
                                magnetic ? angle->magneticCode : angle->trueCode, angle->labelKind, bad);
}

KtxStatus fe_UpdateTimeToGo(WD* window, int32_t field, int32_t hoursLabel, int32_t unitLabel, int32_t hours,
                            int32_t minutes, int32_t seconds, double distance)
{
    // Written as a negated comparison so that a NaN distance counts as bad too.
    const bool bad = !(distance > kNoDistance);
    const bool longer = hours != 0;
    // The digits are packed as hhmmss: 1 h 5 min 30 s gives 10530, and 2 min 5 s gives 205. The
    // two labels tell the user which pair of units is meant.
    const double value = hours * 10000.0 + minutes * 100.0 + seconds;
    const KtxStatus result =
        fe_UpdateValAndLabel(window, field, hoursLabel, value, longer ? kCodeHours : kCodeMinutes, WK_TEXT_LABEL,
                             bad ? 1 : 0);
    // The second label goes one unit below the first: hours with minutes, or minutes with seconds
    // when the hours are 0.
    return ktx_IsFatal(result) ? result : WN_TLSetTextCode(window, unitLabel, longer ? kCodeMinutes : kCodeSeconds,
                                                           &scrfull);
}

KtxStatus fe_UpdateDistance(FrontEndDBase* db, WD* window, int32_t field, int32_t label, double distance,
                            int32_t force, int32_t bad)
{
    // Without force, the field is redrawn only while the change bit is set; a force of exactly 1
    // skips that test.
    if (force != 1 && !(db->changeFlags & kDistanceChanged)) {
        return KTX_SUCCESS;
    }
    // The bit is cleared before the conversion and by forced calls too, so the next unforced call
    // does nothing until the bit is set again.
    db->changeFlags &= ~kDistanceChanged;
    double value = 0.0;
    int32_t code = 0;
    if (!fe_SUB_DistanceInUnit(db, distance, &value, &code)) {
        return FE_INFO_BAD_UNIT;
    }
    return fe_UpdateValAndLabel(window, field, label, value, code, WK_TEXT_LABEL, bad);
}

bool fe_SUB_DistanceInUnit(FrontEndDBase* db, double miles, double* value, int32_t* code)
{
    // Unit 3 converts to statute miles and 4 to kilometres; the others leave nautical miles. Value
    // and code are written even when the unit is out of range, so callers must go by the returned
    // bool.
    const int32_t unit = fe_GetCurrentDistUnit(db);
    *value = unit == 3 ? nv_NMilesTMiles(miles, 0) : unit == 4 ? nv_NMilesKilometers(miles, 0) : miles;
    *code = unit == 3 ? kCodeMi : unit == 4 ? kCodeKm : kCodeNM;
    return unit >= 1 && unit <= 4;
}

KtxStatus fe_RefreshWptName(FrontEndDBase*, WD* window, int32_t area, uint32_t point, int32_t x, int32_t y,
                            int32_t font)
{
    // Starts zeroed, so a missing language string prints as an empty name. There is room for nine
    // characters and the terminator.
    char name[kNameChars + 1] = {};
    if (point == RTM_NO_HANDLE) {
        const uint8_t* none = cl_GetCodeString(kCodeNoPoint);
        if (none) {
            fe_NullEndedString(none, name, sizeof name);
        }
    } else {
        // The route page's data is read only between lock and unlock. The name is copied into the
        // local buffer, so the drawing below no longer needs the page.
        KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
        KtxStatus result = ktx_LockPage(page);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = fe_GetWaypointName(page->data, point, name, sizeof name, 0);
        // Unlocked before the name's result is looked at, so a failed read does not leave the page
        // locked. If both fail, the read's error is the one returned.
        const KtxStatus unlocked = ktx_UnlockPage(page);
        if (ktx_IsFatal(result) || ktx_IsFatal(unlocked)) {
            return ktx_IsFatal(result) ? result : unlocked;
        }
    }
    FontSpec face{font, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0};
    // The area is cleared before printing, or a shorter name would leave the end of a longer one
    // on screen.
    return fe_Chain([&] { return WN_DAClearAll(window, area, &scrfull); },
                    [&] { return WN_DASetTransparency(window, area, &on); },
                    [&] { return WN_DAPrintString(window, area, &face, x, y, name, &scrfull); });
}
