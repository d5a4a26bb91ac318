// The fields both windows share: the cleared window, the station's name and
// date, sunrise, sunset, moonrise, moonset and the moon-phase picture, and
// the cursor's time and value.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_navplan.h"

#include "marine/bp.h"
#include "marine/tc_moon.h"
#include "marine/tc_predict.h"
#include "marine/tc_sun_moon.h"
#include "platform/nv.h"
#include "platform/ut_date.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace tca;

// The name buffer is one longer than this, so a name of 23 characters still has room for its
// terminator.
constexpr int32_t kNameChars = 23;
constexpr int32_t kNameWidth = 200;
// Width taken for one character when centring the name; it has to agree with the advance of
// kNameFont.
constexpr int32_t kNameCell = 9;
constexpr FontSpec kNameFont = {4, 1, 1, {0, 0}, 0};
constexpr int64_t kDaySeconds = 86400;
constexpr int32_t kUnitLabels = 5;
constexpr uint8_t kSkyTable = 9;

// The fields of one window.
struct Layout {
    // Inclusive: tca_NoValidWindow marks the fields 0 to lastField.
    int32_t lastField;
    // A count, so the text areas are 0 to textAreas - 1.
    int32_t textAreas;
    int32_t dateField;
    int32_t sunrise;     // then sunset, moonrise, moonset
};
// The four sun and moon fields run on from the sunrise field: 11 to 14 here and 20 to 23 below, so
// moonset is also the last field of either window.
constexpr Layout kTideLayout = {14, 2, 10, 11};
constexpr Layout kCurrentLayout = {23, 1, 19, 20};

// A window other than CurrentWD gets the tide layout, whatever it is.
const Layout& layoutOf(const WD* window) { return window == &CurrentWD ? kCurrentLayout : kTideLayout; }

// The unit follows the type of the station, while layoutOf follows the window.
KtxStatus unitOfWindow(const FrontEndDBase* db, Unit* unit)
{
    return tca_STATION_GetSiteQual() == TCA_CURRENT_STATION ? RateUnit(db, unit) : HeightUnit(db, unit);
}

// Two event times of a rise and set pair; missing ones keep the bad value.
// Any other status than the two single ones leaves both bad.
KtxStatus showPair(WD* window, int32_t field, KtxStatus status, KtxStatus noFirst, KtxStatus noSecond,
                   PackedTime first, PackedTime second)
{
    const bool both = status == KTX_SUCCESS;
    const bool firstShown = both || status == noSecond;
    const bool secondShown = both || status == noFirst;
    // A time that ut_timetof can't convert leaves its field as it is and counts as success. The
    // bad mark itself isn't written here, so the fields must have been reset, as tca_NoValidWindow
    // does, or the times of an earlier date stay on screen.
    auto show = [&](int32_t f, PackedTime t) {
        double value = 0.0;
        return ut_timetof(t, &value) == 1 ? ShowValue(window, f, value) : KTX_SUCCESS;
    };
    return fe_Chain([&] { return firstShown ? show(field, first) : KTX_SUCCESS; },
                    [&] { return secondShown ? show(field + 1, second) : KTX_SUCCESS; });
}

// The moon-phase picture: the next principal phase after 00:00 of the date.
KtxStatus moonPhase(WD* window, int32_t offset, int32_t date)
{
    // Passed in as the start of the search and read back below as the date and time of the phase
    // found.
    UtDateTime next{static_cast<PackedDate>(date), 0};
    uint32_t phase = 0;
    // Without a phase the picture area keeps what it shows; the caller sees success, as a missing
    // picture is no reason to stop the update.
    if (tc_GetNextMoonPhase(offset, &next, &phase) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    uint32_t midnight = 0, at = 0;
    // Both times are converted with the same offset, so their difference is the real span from
    // midnight to the phase.
    if (ut_date2time(offset, static_cast<PackedDate>(date), 0, &midnight) != 0 ||
        ut_date2time(offset, next.date, next.time, &at) != 0) {
        return KTX_SUCCESS;
    }
    // Whole days, rounded down: a phase 3 days and 23 hours ahead counts as 3. A phase time not
    // after midnight counts as infinitely far and so picks the far picture.
    const int64_t days = at > midnight ? (static_cast<int64_t>(at) - midnight) / kDaySeconds : INT64_MAX;
    DaBitmap picture{kSkyTable, static_cast<uint8_t>(tca_SUB_MoonPicture(phase, days)), 1, 1};
    return fe_Chain([&] { return WN_DASetGMode(window, kMoonArea, GR_MODE_REPLACE, &scrfull); },
                    [&] { return WN_DADrawBitmap(window, kMoonArea, 0, 0, &picture, &scrfull); });
}

} // namespace

// Picks the near picture while fewer days than the row's limit remain, otherwise the far one. With
// phase 1 the limit is 3, so 2 days give picture 31 and 3 days give picture 34.
int32_t tca_SUB_MoonPicture(uint32_t phase, int64_t days)
{
    struct Pictures {
        int64_t limit;
        int32_t near;
        int32_t far;
    };
    static constexpr Pictures kPictures[4] = {{4, 23, 33}, {3, 31, 34}, {3, 25, 26}, {3, 32, 24}};
    // The remainder keeps the index inside the four rows for whatever phase value comes in.
    const Pictures& p = kPictures[phase % 4];
    return days < p.limit ? p.near : p.far;
}

KtxStatus tca_InvalidateMoonPhaseArea(WD* window) { return WN_DAClearAll(window, kMoonArea, &scrfull); }

// Puts the current window into its empty state: unit labels, no picture, no curve, no text and a
// bad mark in each field. The update functions below then fill in only what they can work out,
// which is why this has to come before them and not after.
KtxStatus tca_NoValidWindow(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    KtxStatus result = tca_GetCurrGraphStructs(&window, &graph);
    Unit unit{};
    if (!ktx_IsFatal(result)) {
        result = unitOfWindow(db, &unit);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const Layout& layout = layoutOf(window);
    for (int32_t label = 0; label < kUnitLabels && !ktx_IsFatal(result); ++label) {
        result = SetLabel(window, label, unit.label);
    }
    // The outcome of the label loop goes in as the first link, so that it is handled like the
    // status of the clearing steps.
    result = fe_Chain([&] { return result; }, [&] { return tca_InvalidateMoonPhaseArea(window); },
                      [&] { return WN_DAClearAll(window, kCurveArea, &scrfull); });
    for (int32_t area = 0; area < layout.textAreas && !ktx_IsFatal(result); ++area) {
        result = WN_TAClearAll(window, area, &scrfull);
    }
    for (int32_t field = 0; field <= layout.lastField && !ktx_IsFatal(result); ++field) {
        result = ShowBad(window, field);
    }
    return result;
}

// Looks the name up by site code under the station filter and prints it centred. The lookup has
// its own status: if it fails the name area is left blank, but the caller isn't told, and only a
// fatal window error is passed on.
KtxStatus tca_UpdatePortName(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    KtxStatus result = tca_GetCurrGraphStructs(&window, &graph);
    if (ktx_IsFatal(result)) {
        return result;
    }
    char name[kNameChars + 1] = "";
    const KtxStatus read = UnderStationFilter(db, [&](BPContext* ctx) {
        return bp_GetPortName(ctx, tca_STATION_GetSiteCode(), name, sizeof name);
    });
    // Ends the string even if the name filled the buffer.
    name[kNameChars] = '\0';
    // Cleared before the lookup status is tested, so the previous station's name goes away even
    // when the new one can't be read.
    result = WN_TAClearAll(window, kNameArea, &scrfull);
    if (ktx_IsFatal(result) || read != KTX_SUCCESS || name[0] == '\0') {
        return result;
    }
    FontSpec font = kNameFont;
    // Centres the text: a name of 10 characters takes 90 of the 200, so it starts at 55.
    const int32_t x = (kNameWidth - kNameCell * static_cast<int32_t>(std::strlen(name))) / 2;
    // Exclusive or is set for this one print, and replace is put back for whatever is drawn in the
    // area next.
    return fe_Chain([&] { return WN_TASetGMode(window, kNameArea, GR_MODE_XOR, &scrfull); },
                    [&] { return WN_TAPrintString(window, kNameArea, &font, x, 0, name, &scrfull); },
                    [&] { return WN_TASetGMode(window, kNameArea, GR_MODE_REPLACE, &scrfull); });
}

KtxStatus tca_UpdateDate()
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    const KtxStatus result = tca_GetCurrGraphStructs(&window, &graph);
    return ktx_IsFatal(result) ? result : ShowDate(window, layoutOf(window).dateField, tca_STATION_GetDate());
}

// Gets the time offset and the position of the station, then fills the moon fields, the sun fields
// and the picture in that order. If either lookup fails it returns success and leaves the fields
// untouched, so they should already hold the bad mark.
KtxStatus tca_UpdateSunMoonFields(FrontEndDBase* db, WD* window)
{
    const Layout& layout = layoutOf(window);
    const int32_t code = tca_STATION_GetSiteCode();
    const int32_t date = tca_STATION_GetDate();
    int32_t offset = 0;
    NvMeterPos position{};
    const KtxStatus found = UnderStationFilter(db, [&](BPContext* ctx) {
        // The last flag tells current stations (1) from the others (0). The coordinates are read
        // only if the meridian was found, and both calls have to run inside the filter because
        // they use its context.
        const KtxStatus meridian =
            tc_GetTimeMeridian(ctx, code, tca_STATION_GetSiteQual() == TCA_CURRENT_STATION ? 1 : 0, &offset);
        return meridian == KTX_SUCCESS ? bp_GetPortCoord(ctx, code, &position) : meridian;
    });
    NvGeoPos geo{};
    // A port beyond the chart's latitudes has no sun or moon either.
    if (found != KTX_SUCCESS || nv_MeterToDegr(&position, &geo) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    PackedTime rise = 0, set = 0;
    KtxStatus status = tc_GetMoonriseMoonset(offset, static_cast<PackedDate>(date), geo.lat, geo.lon, &rise, &set);
    // Two past sunrise is moonrise: field 13 in the tide window, 22 in the current window. The
    // times have to be shown now, because the sunrise call below reuses rise and set.
    KtxStatus result = showPair(window, layout.sunrise + 2, status, TC_NO_MOONRISE, TC_NO_MOONSET, rise,
                                set);
    if (ktx_IsFatal(result)) {
        return result;
    }
    status = tc_GetSunriseSunset(offset, static_cast<PackedDate>(date), geo.lat, geo.lon, &rise, &set);
    result = showPair(window, layout.sunrise, status, TC_NO_SUNRISE, TC_NO_SUNSET, rise, set);
    return ktx_IsFatal(result) ? result : moonPhase(window, offset, date);
}

KtxStatus tca_UpdateTime()
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    const KtxStatus result = tca_GetCurrGraphStructs(&window, &graph);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The slot: HHMM00 of the quarter hour.
    const int32_t time = static_cast<int32_t>(graph->cursorTime);
    // With the cursor at 143700 the minutes are 37, 37 / 15 is 2 and 2 * 1500 is 3000, so the
    // field shows 143000.
    const int32_t minutes = time / 100 % 100;
    return ShowValue(window, 0, time / 10000 * 10000 + minutes / 15 * 1500);
}

// Refreshes the time in field 0 and the height in field 1. The structures are fetched in the first
// link because the later code reads the graph through them.
KtxStatus tca_UpdateTimeHeight(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    Unit unit{};
    KtxStatus result = fe_Chain([&] { return tca_GetCurrGraphStructs(&window, &graph); },
                                [&] { return HeightUnit(db, &unit); }, [] { return tca_UpdateTime(); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    double shown = 0.0;
    // The no-value mark is an ordinary number to the conversion, so it must be caught first or it
    // would be shown as a height.
    if (graph->cursorValue == TCA_NO_VALUE || tca_SUB_DisplayValue(TCA_KIND_HEIGHTS, unit.code, graph->cursorValue,
                                                                    &shown) != KTX_SUCCESS) {
        return ShowBad(window, 1);
    }
    return ShowValue(window, 1, shown);
}

// Also renews the unit label. If there is no rate at the cursor, both the speed and the direction
// are marked bad, even if a direction is stored.
KtxStatus tca_UpdateTimeSpeedAngle(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    Unit unit{};
    KtxStatus result = fe_Chain([&] { return tca_GetCurrGraphStructs(&window, &graph); },
                                [&] { return RateUnit(db, &unit); }, [] { return tca_UpdateTime(); },
                                [&] { return SetLabel(window, 0, unit.label); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    double shown = 0.0;
    if (graph->cursorValue == TCA_NO_VALUE ||
        tca_SUB_DisplayValue(TCA_KIND_RATES, unit.code, graph->cursorValue, &shown) != KTX_SUCCESS) {
        return fe_Chain([&] { return ShowBad(window, 1); }, [&] { return ShowBad(window, 2); });
    }
    // The speed is shown without its sign, -1.5 as 1.5, since the direction has a field of its
    // own.
    return fe_Chain([&] { return ShowValue(window, 1, std::fabs(shown)); },
                    [&] { return ShowValue(window, 2, graph->cursorDirection); });
}
