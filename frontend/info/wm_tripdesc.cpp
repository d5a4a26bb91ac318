// The trip page's descriptor (navigation window 13, full screen): the start
// line's area, distance, travel time, average and top speed, highest and
// lowest elevation.
#include "frontend/info/fe_infodesc.h"
#include "frontend/info/fe_infowin.h"

namespace {

using namespace fe_windesc;
using namespace fe_infodesc;

// Describes the trip page as constant tables that wm_OpenTripData hands to WN_WinCreate and
// wm_UpdateTripData then fills by index. The order of the text labels, the draw area and the value
// fields is therefore shared with the index constants in wm_tripupdate.cpp, and moving a row here
// without changing them puts a value in the wrong place.
constexpr int32_t kNoBorder = 0;
// The value fields carry their own outline through this flag, so the rectangle table needs only
// the three dividing rules.
constexpr uint32_t kBoxed = kField | WGL_BORDER_OUTLINE;

constexpr int32_t kTextTripData = 636;
constexpr int32_t kTextDistance = 733;
constexpr int32_t kTextTravelTime = 734;
constexpr int32_t kTextSpeedAverage = 692;
constexpr int32_t kTextSpeedMaximum = 691;
constexpr int32_t kTextElevationMaximum = 689;
constexpr int32_t kTextElevationMinimum = 690;
constexpr int32_t kTextResetTrip = 658;
constexpr int32_t kCodeHours = 13;
constexpr int32_t kCodeMinutes = 14;
constexpr int32_t kCodeMetres = 15;
constexpr int32_t kCodeNauticalMiles = 16;
constexpr int32_t kCodeKnots = 19;

uint32_t TripPixels[240 * 320 / 2];
const WnInit TripWn = window(0, 0, 240, 320, kNoBorder, kLight);
// Indexes 0 and 1 belong to the travel time, then come average speed, top speed, distance, highest
// and lowest elevation. The unit codes are starting values, as the update passes each label along
// with the user's unit.
const LabelInit TripTLi[] = {
    label(164, 203, 8, 13, kLeft, kLight, kNavy, 2, kCodeHours),
    label(197, 203, 8, 13, kLeft, kLight, kNavy, 2, kCodeMinutes),
    label(199, 156, 36, 13, kLeft, kLight, kNavy, 2, kCodeKnots),
    label(199, 122, 36, 13, kLeft, kLight, kNavy, 2, kCodeKnots),
    label(199, 235, 36, 13, kLeft, kLight, kNavy, 2, kCodeNauticalMiles),
    label(199, 82, 36, 13, kLeft, kLight, kNavy, 2, kCodeMetres),
    label(199, 47, 36, 13, kLeft, kLight, kNavy, 2, kCodeMetres),
};
const LabelInit TripLLi[] = {
    label(3, 292, 234, 20, kLeft, kLight, kNavy, 5, kTextTripData),
    label(10, 235, 120, 15, kLeft, kLight, kNavy, 4, kTextDistance),
    label(10, 198, 120, 15, kLeft, kLight, kNavy, 4, kTextTravelTime),
    label(10, 158, 120, 15, kLeft, kLight, kNavy, 4, kTextSpeedAverage),
    label(10, 124, 120, 15, kLeft, kLight, kNavy, 4, kTextSpeedMaximum),
    label(10, 84, 120, 15, kLeft, kLight, kNavy, 4, kTextElevationMaximum),
    label(10, 49, 120, 15, kLeft, kLight, kNavy, 4, kTextElevationMinimum),
    label(10, 8, 220, 15, kLeft, kLight, kNavy, 4, kTextResetTrip),
};
// The area is 228 x 17, which leaves a one-pixel margin around the 226 x 15 box that the start
// line draws at 1, 1.
const DrawAreaInit TripDAi[] = {area(6, 268, 228, 17, kLight, kBlack)};
const RectangleInit TripRTi[] = {rule(290), rule(185), rule(110)};
// Highest and lowest elevation come first, then time, distance, average and top speed. The last
// number is the decimals: none for elevations, two for the distance, one for speeds.
const UpdFieldInit TripUFi[] = {
    field(135, 78, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 0),
    field(135, 43, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 0),
    field(143, 194, 55, 22, kBoxed, 5, WIN_UF_DURATION, 5, 0),
    field(135, 231, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 2),
    field(135, 152, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 1),
    field(135, 118, 60, 22, kBoxed, 5, WIN_UF_AUTO_DECIMALS, 5, 1),
};
Widgets<7, 8, 1, 0, 0, 3, 6, 0, 0, 0> TripWidgets;

} // namespace

const WinInitInfo TripInfo = describe(TripPixels, &TripWn,
                                      {.tl = TripTLi, .ll = TripLLi, .da = TripDAi, .rt = TripRTi, .uf = TripUFi},
                                      TripWidgets);
