// The general information page's tide curve: the search of the two tide
// stations of the loaded charts nearest to the ship, their heights weighed
// by distance into the curve, its time axis and the now line.
#include "frontend/info/wm_generalinfo_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/tides/tca.h"

#include "chart/cha.h"
#include "marine/bp.h"
#include "marine/tc_predict.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wm_ginfo {
namespace {

constexpr int32_t kTideStations = 5;
// The axis: ticks and labels every 16 pixels (two hours) from x 12.
constexpr int32_t kAxisSteps = 24;
constexpr int32_t kAxisFirstX = 12;
constexpr int32_t kAxisStepX = 16;
constexpr uint16_t kAxisInk = 0x0010;
constexpr int32_t kDrawingColour = 10;
constexpr int32_t kSlotMinutes = 15;

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }

// A minute rounded to the half hour: 0 or 30, and whether the hour advances.
int32_t roundedMinute(int32_t minute, bool* nextHour)
{
    *nextHour = minute >= 45;
    return minute >= 15 && minute < 45 ? 30 : 0;
}

// What the directory binding changes in the record, put back after the
// search: the port-services context searched and the tide context, whose
// stations the tide windows read, rebound with it.
struct Binding {
    BPContext portServices;
    BPContext tideCurrent;
    int32_t tideCurrentStatus;
    double largestSiteRange;
    int32_t bluePagesLanguage;

    explicit Binding(const FrontEndDBase* db)
        : portServices(db->portServicesContext), tideCurrent(db->tideCurrentContext),
          tideCurrentStatus(db->tideCurrentStatus), largestSiteRange(db->largestSiteRange),
          bluePagesLanguage(db->bluePagesLanguage)
    {
    }
    void restore(FrontEndDBase* db) const
    {
        db->portServicesContext = portServices;
        db->tideCurrentContext = tideCurrent;
        db->tideCurrentStatus = tideCurrentStatus;
        db->largestSiteRange = largestSiteRange;
        db->bluePagesLanguage = bluePagesLanguage;
    }
};

bool sameName(const char* a, const char* b)
{
    for (int32_t i = 0; i <= kNameChars; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
        if (a[i] == '\0') {
            return true;
        }
    }
    return true;
}

// The slot a port at distance r replaces, or -1.
int32_t slotFor(double r)
{
    const double d0 = TideSlots[0].distance, d1 = TideSlots[1].distance;
    if (r < d0 && r < d1) {
        return d0 < d1 ? 1 : 0;
    }
    return r < d0 ? 0 : (r < d1 ? 1 : -1);
}

// One port of a chart's list: taken into the slot its distance chooses
// when its prediction answers; every refusal leaves it out.
void considerPort(FrontEndDBase* db, BPContext* ctx, PortCode code, PackedDate date, PackedTime time)
{
    NvMeterPos position{};
    char name[kNameChars + 1] = "";
    if (bp_GetPortCoord(ctx, code, &position) != KTX_SUCCESS ||
        bp_GetPortName(ctx, code, name, sizeof name) != KTX_SUCCESS) {
        return;
    }
    name[kNameChars] = '\0';
    for (const TideSlot& slot : TideSlots) {
        if (sameName(name, slot.name) && position.x == slot.position.x && position.y == slot.position.y) {
            return;
        }
    }
    const NvMeterPos ship{db->ship.x, db->ship.y};
    NvRngBrg rangeBearing{};
    if (nv_CalcRngBrg(&ship, &position, 0.0, &rangeBearing) != KTX_SUCCESS) {
        return;
    }
    const int32_t k = slotFor(rangeBearing.range);
    if (k < 0) {
        return;
    }
    TCSample samples[kHeights];
    if (tc_GetTidesByPortCode(ctx, code, date, time, kSeriesHours, kHalfHourStep, samples) != KTX_SUCCESS) {
        return;
    }
    ClosestTideEntry& entry = ClosestTide[k];
    entry.state = kLoaded;
    entry.portCode = code;
    entry.x = position.x;
    entry.y = position.y;
    for (int32_t i = 0; i < kHeights; ++i) {
        entry.heights[i] = samples[i].height;
    }
    TideSlots[k].position = position;
    TideSlots[k].distance = rangeBearing.range;
    std::memcpy(TideSlots[k].name, name, sizeof name);
}

// Step 7.2 and 7.3: both slots and records emptied, then every loaded
// chart's two tide stations nearest to the ship.
void search(FrontEndDBase* db)
{
    StartTime = feTimeValue;
    for (int32_t k = 0; k < kStations; ++k) {
        TideSlots[k] = TideSlot{{0, 0}, kFarthest, " "};
        ClosestTide[k].state = kNone;
    }
    PackedDate date = 0;
    PackedTime time = 0;
    if (!SeriesStart(utDateValue, utTimeValue, &date, &time)) {
        return;
    }
    const Binding saved(db);
    BPContext* ctx = &db->portServicesContext;
    const int32_t charts = fe_GetNumLoadedCharts();
    for (int32_t chart = 1; chart <= charts; ++chart) {
        // A chart whose directory does not bind, or refuses a query, is left out.
        if (fe_initDrawBPContext(db, chart) != KTX_SUCCESS || ctx->slot < 0 || ctx->slot % CHA_CHARTS != chart ||
            bp_SetFilterQualifier(ctx, kTideStations) != KTX_SUCCESS) {
            continue;
        }
        int32_t codes[1 + kStations] = {};
        if (bp_SmartGetClosestPortCodes(ctx, db->ship.x, db->ship.y, codes, kStations) != KTX_SUCCESS) {
            continue;
        }
        for (int32_t k = 0; k < codes[0] && k < kStations; ++k) {
            considerPort(db, ctx, codes[1 + k], date, time);
        }
    }
    saved.restore(db);
}

// Step 7.5 and 7.6: the 48 weighed heights into the graph, every eighth
// point, and the seven points between two of them.
void fillCurve(FrontEndDBase* db)
{
    ClosestTideEntry& a = ClosestTide[0];
    ClosestTideEntry& b = ClosestTide[1];
    if (a.state != kNone && b.state != kNone) {
        // The search's distances to the records' stations (the ship has not
        // moved since).
        const double r0 = TideSlots[0].distance, r1 = TideSlots[1].distance;
        // Two stations both at the ship weigh the same.
        a.weight = r0 + r1 > 0.0 ? r1 / (r0 + r1) : 0.5;
        b.weight = 1.0 - a.weight;
    } else {
        a.weight = a.state != kNone ? 1.0 : 0.0;
        b.weight = b.state != kNone ? 1.0 : 0.0;
    }
    for (int32_t i = 0; i < kHeights; ++i) {
        const double value = (a.state != kNone ? a.weight * a.heights[i] : 0.0) +
                             (b.state != kNone ? b.weight * b.heights[i] : 0.0);
        tca_AddValGraph(db, value, &GInfoGphImage);
    }
    for (ClosestTideEntry& entry : ClosestTide) {
        if (entry.state != kNone) {
            entry.state = kUsed;
        }
    }
    double* values = GInfoGphImage.values;
    for (int32_t i = 0; i < kHeights; ++i) {
        const double from = values[kStride * i], to = values[kStride * (i + 1)];
        for (int32_t k = 1; k < kStride; ++k) {
            values[kStride * i + k] = from + k * (to - from) / kStride;
        }
    }
}

KtxStatus heightUnit(const FrontEndDBase* db, int32_t* unit)
{
    switch (pc_GetInt(db->settings, PC_DEPTH_UNIT)) {
    case 1: *unit = TCA_UNIT_METRES; return KTX_SUCCESS;
    case 2: *unit = TCA_UNIT_FEET; return KTX_SUCCESS;
    case 3: *unit = TCA_UNIT_FATHOMS; return KTX_SUCCESS;
    default: return WM_GINFO_ERR_UNIT;
    }
}

KtxStatus tick(WD* window, uint16_t area, int32_t x, int32_t y, int32_t length)
{
    DaLine line{x, y, 0, length};
    return WN_DADrawLine(window, area, &line, &scrfull);
}

// Step 7.7: the hours under the curve, two apart, from four hours before
// the search's (rounded) hour. The graph's own 0-24 hour labels, which do
// not match the series, are cleared first.
KtxStatus timeAxis(WD* window)
{
    GraphImage& graph = GInfoGphImage;
    const uint16_t area = graph.hourArea;
    bool nextHour = false;
    const int32_t minute = roundedMinute(static_cast<int32_t>(StartTime) / 100 % 100, &nextHour);
    int32_t label = AxisFirstLabel(StartTime);
    WinColorInput ink{kDrawingColour, kAxisInk};
    WinTransparency on{1, 0}, off{0, 0};
    FontSpec font = graph.font;
    KtxStatus result = fe_Chain([&] { return WN_DAClearAll(window, area, &scrfull); },
                                [&] { return WN_DASetGMode(window, area, GR_MODE_REPLACE, &scrfull); },
                                [&] { return WN_DASetColor(window, area, &ink, &scrfull); },
                                [&] { return minute == 0 ? tick(window, area, 0, 20, 6) : KTX_SUCCESS; },
                                [&] { return WN_DASetTransparency(window, area, &on); });
    for (int32_t step = 0; step < kAxisSteps && !fatal(result); ++step) {
        const int32_t x = kAxisFirstX + kAxisStepX * step;
        char text[4];
        std::snprintf(text, sizeof text, "%d", label % 100);
        result = fe_Chain([&] { return tick(window, area, x, 22, 4); },
                          [&] { return tick(window, area, x + 8, 20, 6); },
                          [&] {
                              return WN_DAPrintString(window, area, &font, label < 10 ? x + 5 : x + 2, 2, text,
                                                      &scrfull);
                          });
        label = (label + 2) % 24;
    }
    return fe_Chain([&result] { return result; }, [&] { return WN_DASetTransparency(window, area, &off); });
}

// The now line: at the search's time on the curve, six hours (about 24
// quarter hours) after the series start.
int32_t nowPoint()
{
    const int32_t packed = static_cast<int32_t>(StartTime);
    bool nextHour = false;
    const int32_t minute = roundedMinute(packed / 100 % 100, &nextHour);
    const int32_t now = fe_FETimeMins(StartTime);
    const int32_t start = (packed / 10000 + (nextHour ? 1 : 0)) * 60 + minute - kSeriesLead / 60;
    return (now - start) / kSlotMinutes;
}

KtxStatus drawCurve(FrontEndDBase* db, WD* window)
{
    int32_t unit = 0;
    KtxStatus result = fe_Chain(
        [&] { return heightUnit(db, &unit); },
        [&] { return GraphPresent ? KTX_SUCCESS : WN_LLSetLangCode(window, kNowLabel, kTextNow, &scrfull); },
        [] { return wm_ResetValGraph(); });
    if (fatal(result)) {
        return result;
    }
    fillCurve(db);
    result = fe_Chain([&] { return WN_DAClearAll(window, kCurveArea, &scrfull); },
                      [&] { return tca_UpdateTideWinGraph(unit, window, &scrfull, &GInfoGphImage); },
                      [&] { return timeAxis(window); });
    if (fatal(result)) {
        return result;
    }
    GInfoGphImage.hourSpan = kSeriesHours;
    GInfoGphImage.cursorShown = 1;
    GInfoGphImage.cursorIndex = nowPoint();
    GraphPresent = 1;
    return tca_LineCursor(window, &GInfoGphImage, &scrfull);
}

// Step 7.4; the time axis of a lost curve goes with it.
KtxStatus noStation(WD* window)
{
    if (!GraphPresent && !BeginDate) {
        return KTX_SUCCESS;
    }
    GraphPresent = 0;
    return fe_Chain([] { return fe_SetAlarmToShow(kWarningNoTide); },
                    [window] { return WN_LLSetLangCode(window, kNowLabel, kTextBlank, &scrfull); },
                    [window] { return WN_DAClearAll(window, kCurveArea, &scrfull); },
                    [window] { return WN_DAClearAll(window, GInfoGphImage.hourArea, &scrfull); });
}

} // namespace

bool SeriesStart(PackedDate date, PackedTime time, PackedDate* startDate, PackedTime* startTime)
{
    uint32_t seconds = 0;
    if (ut_date2time(0, date, time, &seconds) != 0 || seconds < static_cast<uint32_t>(kSeriesLead)) {
        return false;
    }
    seconds -= kSeriesLead;
    // Rounded in seconds, so that a start after 23:44 goes to 00:00 of the
    // next day.
    const int32_t minute = static_cast<int32_t>(seconds % 3600 / 60);
    bool nextHour = false;
    const int32_t rounded = roundedMinute(minute, &nextHour);
    seconds = seconds - static_cast<uint32_t>(minute * 60) + static_cast<uint32_t>(rounded * 60 + (nextHour ? 3600 : 0));
    return ut_time2date(seconds, startDate, startTime, 0) == 0;
}

int32_t AxisFirstLabel(double time)
{
    const int32_t packed = static_cast<int32_t>(time);
    bool nextHour = false;
    roundedMinute(packed / 100 % 100, &nextHour);
    const int32_t hour = packed / 10000 + (nextHour ? 1 : 0);
    return hour < 4 ? hour + 20 : hour - 4;
}

KtxStatus TideCurve(FrontEndDBase* db, WD* window)
{
    const auto demote = [](int32_t to) {
        for (ClosestTideEntry& entry : ClosestTide) {
            if (entry.state == kUsed) {
                entry.state = to;
            }
        }
    };
    if (ClosestTide[0].state == kNone || ClosestTide[1].state == kNone || db->latitudeValid || db->longitudeValid) {
        demote(kSearchForced);
    } else if (std::abs(fe_FETimeMins(feTimeValue) - fe_FETimeMins(StartTime)) >= kSearchMinutes) {
        demote(kLoaded);
    } else {
        return KTX_SUCCESS;
    }
    search(db);
    if (ClosestTide[0].state == kNone && ClosestTide[1].state == kNone) {
        return noStation(window);
    }
    return drawCurve(db, window);
}

} // namespace wm_ginfo

KtxStatus wm_ResetValGraph()
{
    GraphImage& graph = GInfoGphImage;
    graph.pointCount = TCA_GENERAL_POINTS;
    graph.values[0] = graph.values[TCA_GENERAL_POINTS] = TCA_NO_VALUE;
    graph.fillIndex = 0;
    graph.maximum = graph.minimum = 0.0;
    graph.hourSpan = 0;
    graph.cursorIndex = 0;
    graph.cursorShown = 0;
    graph.nowShown = 0;
    return KTX_SUCCESS;
}
