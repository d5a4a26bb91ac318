// The marine trip page's descriptor (navigation window 13, full screen):
// five value boxes, the covered distance, the travel time, the average and
// the top speed, and below the lower rule the total distance; no start line.
#include "editions/marine/marine_trippage.h"

#include "frontend/info/fe_infodesc.h"
#include "frontend/info/fe_infowin.h"

#include <iterator>

namespace {

using namespace fe_windesc;
using namespace fe_infodesc;
using namespace marine_trippage;

constexpr int32_t kNoBorder = 0;
constexpr int32_t kBoxX = 118, kBoxWidth = 118, kBoxHeight = 40;
constexpr int32_t kFieldX = kBoxX + 1, kFieldWidth = 88, kFieldHeight = 38, kFieldFont = 6;
constexpr int32_t kUnitX = 206, kUnitWidth = 28;
constexpr int32_t kTextX = 10, kTextWidth = 104;
constexpr int32_t kCoveredY = 240, kTravelY = 190, kAverageY = 140, kMaximumY = 90, kTotalY = 40;

constexpr int32_t kTextTripData = 636;
constexpr int32_t kTextResetTrip = 658;
constexpr int32_t kCodeHours = 13;
constexpr int32_t kCodeMinutes = 14;
constexpr int32_t kCodeNauticalMiles = 16;
constexpr int32_t kCodeKnots = 19;

// A box's two lines of text at the left: the first above the second.
constexpr LabelInit upper(int32_t boxY, int32_t code)
{
    return label(kTextX, boxY + 21, kTextWidth, 15, kLeft, kLight, kNavy, 4, code);
}
constexpr LabelInit lower(int32_t boxY, int32_t code)
{
    return label(kTextX, boxY + 4, kTextWidth, 15, kLeft, kLight, kNavy, 4, code);
}
constexpr LabelInit unit(int32_t x, int32_t boxY, int32_t width, int32_t code)
{
    return label(x, boxY + 4, width, 13, kLeft, kLight, kNavy, 2, code);
}
constexpr UpdFieldInit value(int32_t boxY, int32_t format, int32_t decimals)
{
    return field(kFieldX, boxY + 1, kFieldWidth, kFieldHeight, kField, kFieldFont, format, 5, decimals);
}

uint32_t TripPixels[240 * 320 / 2];
const WnInit TripWn = window(0, 0, 240, 320, kNoBorder, kLight);
// By text label number: the travel time's two units, the speeds', the
// distances'.
const LabelInit TripTLi[] = {
    unit(kFieldX + 38, kTravelY + 18, 8, kCodeHours),  // in the gap after the hours
    unit(kFieldX + 92, kTravelY + 18, 8, kCodeMinutes),
    unit(kUnitX, kAverageY, kUnitWidth, kCodeKnots),
    unit(kUnitX, kMaximumY, kUnitWidth, kCodeKnots),
    unit(kUnitX, kCoveredY, kUnitWidth, kCodeNauticalMiles),
    unit(kUnitX, kTotalY, kUnitWidth, kCodeNauticalMiles),
};
static_assert(std::size(TripTLi) == kTotalUnitLabel + 1);
const LabelInit TripLLi[] = {
    label(3, 292, 234, 20, kLeft, kLight, kNavy, 5, kTextTripData),
    upper(kCoveredY, 344),  lower(kCoveredY, 343),  // "Covered" "Distance"
    upper(kTravelY, 637),   lower(kTravelY, 627),   // "Travel" "Time"
    upper(kAverageY, 629),  lower(kAverageY, 345),  // "Average" "Speed"
    upper(kMaximumY, 638),  lower(kMaximumY, 639),  // "Maximum" "Speed"
    upper(kTotalY, 621),    lower(kTotalY, 624),    // "Total" "Distance"
    label(10, 8, 220, 15, kLeft, kLight, kNavy, 4, kTextResetTrip),
};
const RectangleInit TripRTi[] = {
    rule(290),
    rule(80),
    box(kBoxX, kCoveredY, kBoxWidth, kBoxHeight),
    box(kBoxX, kTravelY, kBoxWidth, kBoxHeight),
    box(kBoxX, kAverageY, kBoxWidth, kBoxHeight),
    box(kBoxX, kMaximumY, kBoxWidth, kBoxHeight),
    box(kBoxX, kTotalY, kBoxWidth, kBoxHeight),
};
// By update field number: the total, the travel time, the covered
// distance, the average and the top speed.
const UpdFieldInit TripUFi[] = {
    value(kTotalY, WIN_UF_AUTO_DECIMALS, 2),
    field(kFieldX, kTravelY + 1, kBoxWidth - 2, kFieldHeight, kLeft, kFieldFont, WIN_UF_DURATION, 5, 0),
    value(kCoveredY, WIN_UF_AUTO_DECIMALS, 2),
    value(kAverageY, WIN_UF_AUTO_DECIMALS, 1),
    value(kMaximumY, WIN_UF_AUTO_DECIMALS, 1),
};
static_assert(std::size(TripUFi) == kMaximumField + 1);
Widgets<6, 12, 0, 0, 0, 7, 5, 0, 0, 0> TripWidgets;

} // namespace

const WinInitInfo TripInfo =
    describe(TripPixels, &TripWn, {.tl = TripTLi, .ll = TripLLi, .rt = TripRTi, .uf = TripUFi}, TripWidgets);
