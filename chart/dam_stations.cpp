// The tide and current station icons of the front end's station lists, with
// their predicted height or speed as a label.
#include "chart/dam_icons.h"

#include "chart/chart_neighbours.h"
#include "chart/drch.h"
#include "chart/plot/pl_marks.h"
#include "chart/popup/chart_popups.h"
#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Draws the tide and current icons from the front end's lists, with one template serving both
// station types. The two public functions supply the list, a StationKind holding label offsets and
// unit conversions, and the context for port names. For each entry displayStations fetches its
// icon, filters it by the search state, draws it, and then adds a label and a popup name where
// wanted. Overloads of getInfo and valueOf select the type-specific call and field.
constexpr int32_t kIconMode = 24;   // XOR
constexpr int32_t kNoTrend = DRCH_TREND_NONE;
constexpr int32_t kNoFix = 6;
constexpr int32_t kLargeSymbols = 2;
constexpr double kLabelRange = 1.0;
// Years (last two digits) with tide and current data.
constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastYear = 50;
// Negative because 0 is a real decimal digit, as in 4.0.
constexpr int32_t kNoDecimal = -1;

struct Offset {
    int32_t x;
    int32_t y;
};

// What differs between tides and currents.
struct StationKind {
    Offset label;        // normal symbols
    Offset largeLabel;   // symbol size 2
    int32_t (*unit)();
    double (*feet)(double, int);    // unit 2
    double (*fathoms)(double, int); // unit 3
};

const StationKind kTides = {{13, 8}, {25, 16}, fe_GetDepthUnitsFromConstDB, nv_FeetMeters, nv_FathomsMeters};
// The converter field names fit tides only: here unit 2 goes through nv_NMilesTMiles and unit 3
// through nv_NMilesKilometers.
const StationKind kCurrents = {{25, 25}, {48, 48}, fe_GetSpeedUnitsFromConstDB, nv_NMilesTMiles,
                               nv_NMilesKilometers};

KtxStatus getInfo(FrontEndDBase* db, TcTideStation* station, DaBitmap* icon)
{
    return fe_GetDynamicTideInfo(db, station, icon);
}
KtxStatus getInfo(FrontEndDBase* db, TcCurrentStation* station, DaBitmap* icon)
{
    return fe_GetDynamicCurrentInfo(db, station, icon);
}
double valueOf(const TcTideStation& station) { return station.height; }
double valueOf(const TcCurrentStation& station) { return station.speed; }

// A year with data in the front end's date (ddmmyy).
bool dateHasData(double date)
{
    // Drops any fraction and keeps the last two digits: 150324 gives 24, which has data, while
    // 311299 gives 99, which has none.
    const double year = std::fmod(std::floor(date), 100.0);
    return year >= kFirstYear && year <= kLastYear;
}

// With a search result shown, every station but the current item; with
// nothing found, none; with no search, all.
bool isDrawn(const FeGNSearch* search, int32_t code)
{
    if (search->mode == FE_GN_NO_RESULT) {
        return true;
    }
    if (search->found <= 0) {
        return false;
    }
    const int32_t current = search->current;
    // The range tests must come before the array access. A current index outside the list, such as
    // -1, excludes no station.
    return current < 0 || current >= FE_GN_ITEMS || search->portCodes[current] != code;
}

// The label of a value in the user's unit: below 10 an integer and one
// decimal (the decimal dropped when the rounding reaches 10), from 10 an
// integer.
KtxStatus printLabel(WD* window, const StationKind& kind, double value, int32_t x, int32_t y, int32_t size)
{
    // Unit 1 is the stored unit and needs no conversion; an unknown unit returns before anything
    // is drawn.
    switch (kind.unit()) {
    case 1: break;
    case 2: value = kind.feet(value, 0); break;
    case 3: value = kind.fathoms(value, 0); break;
    default: return DAM_BAD_UNIT;
    }
    // The sign travels separately from the digits, so -3.2 is passed on as negative 1, whole 3,
    // decimal 2.
    const int32_t negative = value < 0.0 ? 1 : 0;
    const double magnitude = std::fabs(value);
    uint32_t whole = 0, decimal = 0;
    int32_t shownDecimal = kNoDecimal;
    if (magnitude < 10.0) {
        fe_ExtractIntDecVals(magnitude, 1, &whole, &decimal, 1);
        // A magnitude of 9.97 enters this branch but rounds to 10, so the decimal stays off and
        // the label matches those from 10 up.
        if (whole < 10) {
            shownDecimal = static_cast<int32_t>(decimal);
        }
    } else {
        fe_ExtractIntDecVals(magnitude, 0, &whole, &decimal, 1);
    }
    WinColorInput colour{DAM_COLOR_SLOT, DAM_LABEL_COLOR};
    KtxStatus result = wfr_ProcessEvent(window, WEV_SetColor, &colour, nullptr, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A tide icon at (100, 50) gets its label at (113, 58), or at (125, 66) with large symbols.
    const Offset at = size == kLargeSymbols ? kind.largeLabel : kind.label;
    return PrintSpotSoundings(window, &scrfull, x + at.x, y + at.y, negative, whole, shownDecimal, size);
}

template <typename Station, typename List>
KtxStatus displayStations(FrontEndDBase* db, WD* window, FeGNSearch* search, const List& list,
                          const StationKind& kind, BPContext* names)
{
    // Checked before dam_BeginIcons, so a null argument leaves the window untouched.
    if (!db || !window || !search) {
        return DAM_NULL_ARGUMENT;
    }
    KtxStatus result = dam_BeginIcons(window, kIconMode);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t size = fe_GetSymbolSize();
    // Decided once for the whole list: all four conditions must hold, and an active search turns
    // the labels off.
    const bool labels = dateHasData(db->gpsDate) && db->chartRange <= kLabelRange &&
                        search->mode == FE_GN_NO_RESULT && TC_FixStat != kNoFix;
    const int32_t count = std::clamp(list.count, 0, FE_TC_STATIONS);
    static_assert(sizeof(Station) == sizeof list.stations[0]);
    for (int32_t i = 0; i < count; ++i) {
        Station station{};
        // Works on a typed copy, so whatever getInfo writes to the station does not reach the
        // list. The size assertion above guards this copy against a changed layout.
        std::memcpy(&station, list.stations[i], sizeof station);
        DaBitmap icon{};
        // Must come before the drawing, which uses the icon filled in here. It also runs for
        // stations that isDrawn then rejects, so a fatal code from one of those still ends the
        // loop.
        result = getInfo(db, &station, &icon);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!isDrawn(search, station.portCode)) {
            continue;
        }
        result = WN_CHDrawBitmap(window, station.x, station.y, &icon, &scrfull);
        if (!ktx_IsFatal(result) && labels && station.trend != kNoTrend) {
            result = printLabel(window, kind, valueOf(station), station.x, station.y, size);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Reached only for drawn stations, so the popup gets no name for a hidden one.
        if (bPortsFlag) {
            char name[DAM_PORT_NAME_BYTES + 1] = {};
            // An unreadable name table ends the stations, not the program.
            if (ktx_IsFatal(bp_GetPortName(names, station.portCode, name, DAM_PORT_NAME_BYTES))) {
                const KtxStatus off = dam_EndIcons(window);
                // A fatal code from closing the drawing takes precedence over
                // DAM_PORTS_UNREADABLE.
                return ktx_IsFatal(off) ? off : DAM_PORTS_UNREADABLE;
            }
            Ports_PopUpWinCollect(station.x, station.y, name);
        }
    }
    return dam_EndIcons(window);
}

} // namespace

KtxStatus fe_DisplayTideIcons(FrontEndDBase* db, WD* window, FeGNSearch* search)
{
    // The conditional avoids forming a member address from a null db, leaving the null check to
    // displayStations.
    return displayStations<TcTideStation>(db, window, search, feTideInfoList, kTides,
                                          db ? &db->tideCurrentContext : nullptr);
}

KtxStatus fe_DisplayCurrIcons(FrontEndDBase* db, WD* window, FeGNSearch* search)
{
    return displayStations<TcCurrentStation>(db, window, search, feCurrInfoList, kCurrents,
                                             db ? &db->tideCurrentContext : nullptr);
}
