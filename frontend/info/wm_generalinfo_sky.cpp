// The general information page's sun and moon: rise and set times at the
// ship and the picture of the moon's phase.
#include "frontend/info/wm_generalinfo_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "marine/tc_moon.h"
#include "marine/tc_status.h"
#include "marine/tc_sun_moon.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace wm_ginfo {
namespace {

// Fills the rise and set fields of the sun and moon and draws the moon's picture, redoing the work
// only when newDay answers yes. SunAndMoon shows bad values and no phase unless a station is
// counted and both ClosestTide entries are filled. Otherwise it lets wm_RefreshMoonRiseSet do the
// moon first and then does the sun. Both test newDay against the shared StartDate, so SunAndMoon
// may store the new date only after the moon's part.
constexpr int64_t kDaySeconds = 86400;
constexpr uint16_t kTransparentColour = 0xFFFF;

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }
// A field left showing its bad value is a normal outcome here, so its status is turned into
// success before callers see it.
KtxStatus accepted(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

// A rise or set time, or the field's bad value.
KtxStatus showTime(WD* window, int32_t field, bool present, PackedTime time)
{
    double value = 0.0;
    if (present && ut_timetof(time, &value) == 1) {
        WinValue v{.number = value};
        return accepted(WN_UFUpdate(window, field, &v, &scrfull));
    }
    return accepted(WN_UFBadValue(window, field, &scrfull));
}

// Both events of a pair by the status: each single-event status leaves out
// its own; the status of neither, and any other, both.
KtxStatus showPair(WD* window, int32_t riseField, int32_t setField, KtxStatus status, KtxStatus noRise,
                   KtxStatus noSet, PackedTime rise, PackedTime set)
{
    // The tests are crossed: the status for a missing rise still lets the set time through, and
    // the reverse. With TC_NO_SUNRISE the sunrise field gets its bad value and the sunset field
    // its time.
    const bool both = status == KTX_SUCCESS;
    return fe_Chain([&] { return showTime(window, riseField, both || status == noSet, rise); },
                    [&] { return showTime(window, setField, both || status == noRise, set); });
}

KtxStatus showMoonPicture(WD* window, uint8_t picture)
{
    DaBitmap bitmap{kSkyTable, picture, 1, 1};
    // Transparency is on just for the bitmap, so that its 0xFFFF pixels leave the cleared area
    // visible, and is switched off again for later drawing.
    WinTransparency on{1, kTransparentColour}, off{0, kTransparentColour};
    return fe_Chain([&] { return WN_DAClearAll(window, kMoonArea, &scrfull); },
                    [&] { return WN_DASetTransparency(window, kMoonArea, &on); },
                    [&] { return WN_DADrawBitmap(window, kMoonArea, 0, 0, &bitmap, &scrfull); },
                    [&] { return WN_DASetTransparency(window, kMoonArea, &off); });
}

// The phase state shown: by the next principal phase, else the state of
// the phase computation; no picture of a phase when neither answers.
uint8_t phasePicture(int32_t offset)
{
    uint32_t state = 0;
    const KtxStatus stated = tc_GetMoonPhase(offset, utDateValue, utTimeValue, &state);
    // Goes in as the current date and time and is read back as those of the next phase.
    UtDateTime next{utDateValue, utTimeValue};
    uint32_t kind = 0;
    uint32_t now = 0, at = 0;
    if (tc_GetNextMoonPhase(offset, &next, &kind) == KTX_SUCCESS &&
        ut_date2time(offset, utDateValue, utTimeValue, &now) == 0 && ut_date2time(offset, next.date, next.time, &at) == 0) {
        // Widened to signed 64 bits before subtracting, since unsigned values would wrap if the
        // phase lay before now. The division drops part days: 3 days 23 hours counts as 3.
        const int64_t days = (static_cast<int64_t>(at) - static_cast<int64_t>(now)) / kDaySeconds;
        return MoonPicture(MoonState(kind, days));
    }
    return stated == KTX_SUCCESS ? MoonPicture(static_cast<int32_t>(state)) : kNoMoonPicture;
}

// A set longitudeValid forces the work even when the date has not changed.
bool newDay(const FrontEndDBase* db) { return db->longitudeValid || feDateValue != StartDate; }

} // namespace

int32_t MoonState(uint32_t kind, int64_t days)
{
    struct States {
        int64_t limit;
        int32_t near;
        int32_t far;
    };
    // Rows go by kind, and a day count equal to the limit already takes the far state. Kind 1 in 2
    // days gives state 4 and picture 31; in 5 days, state 6 and picture 34.
    static constexpr States kStates[4] = {{4, 0, 3}, {3, 4, 6}, {3, 2, 1}, {3, 5, 7}};
    const States& s = kStates[kind % 4];
    return days < s.limit ? s.near : s.far;
}

uint8_t MoonPicture(int32_t state)
{
    static constexpr uint8_t kPictures[8] = {23, 26, 25, 33, 31, 32, 34, 24};
    return state >= 0 && state < 8 ? kPictures[state] : kNoMoonPicture;
}

KtxStatus SunAndMoon(FrontEndDBase* db, WD* window)
{
    if (TideStationCount(db) < 1 || ClosestTide[0].state == kNone || ClosestTide[1].state == kNone) {
        KtxStatus result = KTX_SUCCESS;
        // Relies on the four field numbers being consecutive, from moonrise to sunset.
        for (int32_t field = kMoonriseField; field <= kSunsetField && !fatal(result); ++field) {
            result = accepted(WN_UFBadValue(window, field, &scrfull));
        }
        return fatal(result) ? result : showMoonPicture(window, kNoMoonPicture);
    }
    KtxStatus result = wm_RefreshMoonRiseSet(db, window);
    if (fatal(result) || !newDay(db)) {
        return result;
    }
    // Stored only now: any earlier, and wm_RefreshMoonRiseSet would find no new day and skip the
    // moon.
    StartDate = feDateValue;
    PackedTime rise = 0, set = 0;
    const KtxStatus status =
        tc_GetSunriseSunset(OffsetSeconds(db), utDateValue, db->latitude, db->longitude, &rise, &set);
    return showPair(window, kSunriseField, kSunsetField, status, TC_NO_SUNRISE, TC_NO_SUNSET, rise, set);
}

} // namespace wm_ginfo

using namespace wm_ginfo;

// Leaves StartDate alone, so that SunAndMoon's own test afterwards still sees the new day.
KtxStatus wm_RefreshMoonRiseSet(FrontEndDBase* db, WD* window)
{
    if (!newDay(db)) {
        return KTX_SUCCESS;
    }
    const int32_t offset = OffsetSeconds(db);
    PackedTime rise = 0, set = 0;
    const KtxStatus status = tc_GetMoonriseMoonset(offset, utDateValue, db->latitude, db->longitude, &rise, &set);
    const KtxStatus result =
        showPair(window, kMoonriseField, kMoonsetField, status, TC_NO_MOONRISE, TC_NO_MOONSET, rise, set);
    return fatal(result) ? result : showMoonPicture(window, phasePicture(offset));
}
