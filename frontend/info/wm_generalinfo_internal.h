// What the general information page's modules share: the page's state, its
// widgets, the two tide stations of the curve and the steps of an update.
#pragma once

#include "frontend/info/wm_generalinfo.h"

#include "platform/nv.h"
#include "platform/ut_date.h"

#include <cstdint>

namespace wm_ginfo {

// Widgets.
constexpr int32_t kLatitudeField = 0, kLongitudeField = 1;
constexpr int32_t kMoonriseField = 2, kMoonsetField = 3, kSunriseField = 4, kSunsetField = 5;
constexpr int32_t kVariationField = 6;
constexpr int32_t kTimeReferenceLabel = 2, kNowLabel = 8;
constexpr int32_t kTimeArea = 0, kDateArea = 1;
constexpr int32_t kCurveArea = 0, kMoonArea = 3, kLatitudeMark = 4, kLongitudeMark = 5;
constexpr int32_t kTextLocalTime = 430, kTextGmt = 431, kTextNow = 293, kTextBlank = 14;
constexpr int32_t kTextFont = 4;

// Warning 38: "Can't estimate" / "tide level".
constexpr int kWarningNoTide = 38;
// The moon area's picture without sun and moon data (the full moon of
// bitmap table 9).
constexpr uint8_t kSkyTable = 9;
constexpr uint8_t kNoMoonPicture = 25;

// Years whose dates are shown (2001-2069) and those with tide, sun and moon
// data (2001-2050).
constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastShownYear = 69;
constexpr int32_t kLastDataYear = 50;

// The curve: 48 heights at 30-minute steps from six hours before now.
constexpr int32_t kHeights = 48;
constexpr uint16_t kHalfHourStep = 10;   // in 3-minute units
constexpr int32_t kSeriesHours = 24;
constexpr int32_t kSeriesLead = 21600;   // seconds before now
constexpr int32_t kStride = 8;           // graph points per height
constexpr int32_t kStations = 2;
constexpr int32_t kNameChars = 20;
// Ports farther than this are never taken.
constexpr double kFarthest = 100.0;      // nautical miles
constexpr double kSearchMinutes = 30.0;

// The tide-station count of the loaded charts: the count word of the second
// goto-port list, which the marine program's directory binding fills and
// the outdoor programs' leaves at 0.
constexpr int kTideStationList = 1;
inline int32_t TideStationCount(const FrontEndDBase* db) { return db->gotoPortLists[kTideStationList].count; }

// States of a station record.
constexpr int32_t kNone = 0, kSearchForced = 1, kLoaded = 2, kUsed = 3;

struct ClosestTideEntry {
    int32_t state;
    int32_t portCode;
    int32_t x;                   // Mercator metres
    int32_t y;
    double weight;
    double heights[kHeights];    // metres, every 30 minutes from the series start
};

// What a new port is compared with: the port that holds the record of the
// same index.
struct TideSlot {
    NvMeterPos position;
    double distance;             // nautical miles
    char name[kNameChars + 1];
};

// The page's state (one instance).
extern PackedDate utDateValue;
extern PackedTime utTimeValue;
extern int32_t FirstTime;
extern int32_t BeginDate;
extern int32_t GraphPresent;
extern double StartDate;
extern double StartTime;
extern ClosestTideEntry ClosestTide[kStations];
extern TideSlot TideSlots[kStations];
// Set from the opening until the close: updates do nothing without it.
extern bool Shown;

// Year of a DDMMYY date (0 for no date).
inline int32_t YearOf(double date)
{
    return date >= 0.0 && date < 1e7 ? static_cast<int32_t>(date) % 100 : 0;
}

// Step 7, for a date of the data's years with tide stations counted: the
// station search when one is due, then the curve, its time axis and the now
// line, or warning 38 without a station.
KtxStatus TideCurve(FrontEndDBase* db, WD* window);
// The start of the 24-hour series for a date and time: six hours earlier,
// its minutes rounded to the half hour (the seconds kept), carried into the
// next day past 23:45. false when a conversion fails.
bool SeriesStart(PackedDate date, PackedTime time, PackedDate* startDate, PackedTime* startTime);
// The first hour label of the time axis for a search at a time HHMMSS:
// four hours before its hour rounded to the half hour, from 20 after
// midnight.
int32_t AxisFirstLabel(double time);
// Steps 8 and 9: sun and moon with two stations, else their bad values and
// the no-moon picture.
KtxStatus SunAndMoon(FrontEndDBase* db, WD* window);
// The settings' time offset in seconds.
int32_t OffsetSeconds(const FrontEndDBase* db);
// The phase state of the next principal phase kind d whole days away, and
// the picture of bitmap table 9 of a state.
int32_t MoonState(uint32_t kind, int64_t days);
uint8_t MoonPicture(int32_t state);

// The texts of a packed time (09:05:07) and date (14Dec26, 5 Dec26); month
// names from the language table.
void TimeText(double time, char (&text)[16]);
void DateText(double date, char (&text)[16]);

} // namespace wm_ginfo

// The curve's graph cleared: 384 points, the ends without a value, no fill,
// extremes, hour span or cursor.
KtxStatus wm_ResetValGraph();
// The moon's rise, set and phase picture, once a day or with a new position.
KtxStatus wm_RefreshMoonRiseSet(FrontEndDBase* db, WD* window);
