// The compass rose over the dial: sixteen triangles about the centre of
// draw area 1, alternately black and grey, four long points and four short
// ones, with the eight direction texts around them; and the steps of its
// turn from one dial angle to the next.
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

// Draws the rose by painting over the old one and filling the new one in its place. The polygons
// and text positions kept here describe the rose as last calculated, and erasing relies on them,
// so they may change only after the old rose is painted over; fe_UpdateCompassDial keeps that
// order. DrawnAngle is the angle last completed, set by the page code and used as the start of the
// next turn, while kNoAngle means that nothing has been drawn since opening.
double DrawnAngle = wm_compass::kNoAngle;
GrPolygon CompassPolygons[FE_COMPASS_TRIANGLES];
GrPoint DirStrPos[FE_COMPASS_DIRECTIONS];

namespace {

constexpr int32_t kRoseArea = 1;
constexpr int32_t kInkSlot = 10;
constexpr double kCentre = 117.0;
constexpr double kDegreesPerRadian = 57.29577951;
// A quarter's rim points: radius and angle after the quarter's start.
constexpr struct {
    // Radius 46 makes the long points at N, E, S and W, 36 the short ones halfway between, and 20
    // the notches beside them. Four quarters of four give the sixteen rim points.
    double radius;
    double angle;
} kQuarter[4] = {{46.0, 0.0}, {20.0, 25.0}, {36.0, 45.0}, {20.0, 65.0}};
constexpr double kTextRadius = 74.0;
constexpr int32_t kTextShiftX = -5, kCardinalShiftY = -10, kIntercardinalShiftY = -6;
constexpr const char* kDirections[FE_COMPASS_DIRECTIONS] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
constexpr int32_t kCardinalFont = 11, kIntercardinalFont = 8;
constexpr uint16_t kNorth = 0xE041, kBlack = 0x0000, kGrey = 0xBDF7;
// The dial's colours under the texts and under the rose.
constexpr uint16_t kRingColour = 0xE71C, kCentreColour = 0xB968;
constexpr double kStep = 10.0;
constexpr double kLeastTurn = 20.0, kMostTurn = 340.0;

// Texts and triangles share one colour slot, so the colour has to be set again before a drawing
// call that needs another one.
KtxStatus ink(uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(&CompassWD, kRoseArea, &input, &scrfull);
}

// Clearing prints the same strings at the same positions in the ring's colour, which removes them
// only as long as DirStrPos has not changed since they were drawn. Even entries are the cardinal
// directions, in the larger font.
KtxStatus texts(bool clear)
{
    WinTransparency transparency{1, 0};
    KtxStatus result = WN_DASetTransparency(&CompassWD, kRoseArea, &transparency);
    for (int32_t k = 0; k < FE_COMPASS_DIRECTIONS && !ktx_IsFatal(result); ++k) {
        FontSpec font{k % 2 == 0 ? kCardinalFont : kIntercardinalFont, 1, 1, {0, 0}, 0};
        const uint16_t colour = clear ? kRingColour : k == 0 ? kNorth : kBlack;
        result = fe_Chain([&] { return ink(colour); },
                          [&] {
                              return WN_DAPrintString(&CompassWD, kRoseArea, &font, DirStrPos[k].x, DirStrPos[k].y,
                                                      kDirections[k], &scrfull);
                          });
    }
    return result;
}

KtxStatus fill(const GrPolygon& polygon, uint16_t colour)
{
    WinPolygonCommand command{};
    command.polygon = polygon;
    command.command = WIN_POLYGON_FILL;
    return fe_Chain([&] { return ink(colour); },
                    [&] { return WN_DAPoligonOp(&CompassWD, kRoseArea, &command, &scrfull); });
}

// Brings an angle into 0 up to but not including 360: -30 becomes 330 and 360 becomes 0.
double onCircle(double angle)
{
    const double a = std::fmod(angle, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

} // namespace

// Angles count from the positive y axis towards positive x. The offset is cut towards zero before
// the centre is added, so opposite points lie equally far out: radius 36 at 45 degrees gives 117 +
// 25 = 142 for both coordinates. The truncated sine or cosine adds one pixel where it is exactly
// 1, so radius 46 at 0 degrees gives y = 117 + 1 + 46 = 164.
void fe_CompassRotatePoint(double degrees, double radius, int32_t* x, int32_t* y)
{
    const double t = degrees / kDegreesPerRadian;
    *x = static_cast<int32_t>(kCentre + std::trunc(std::sin(t)) + std::trunc(radius * std::sin(t)));
    *y = static_cast<int32_t>(kCentre + std::trunc(std::cos(t)) + std::trunc(radius * std::cos(t)));
}

void fe_CompassCalcPositions(double angle)
{
    GrPoint rim[FE_COMPASS_TRIANGLES];
    for (int32_t q = 0; q < 4; ++q) {
        for (int32_t p = 0; p < 4; ++p) {
            GrPoint& point = rim[4 * q + p];
            fe_CompassRotatePoint(angle + 90.0 * q + kQuarter[p].angle, kQuarter[p].radius, &point.x, &point.y);
        }
    }
    const GrPoint centre{static_cast<int32_t>(kCentre), static_cast<int32_t>(kCentre)};
    for (int32_t i = 0; i < FE_COMPASS_TRIANGLES; ++i) {
        GrPolygon& triangle = CompassPolygons[i];
        gr_PolygonReset(&triangle);
        // Neighbouring triangles share a rim point, and the modulo joins point 15 to point 0. A
        // point of the rose is therefore made of two triangles, which get different colours.
        for (const GrPoint& vertex : {centre, rim[i], rim[(i + 1) % FE_COMPASS_TRIANGLES]}) {
            gr_PolygonAddVertex(&triangle, vertex);
        }
    }
    for (int32_t k = 0; k < FE_COMPASS_DIRECTIONS; ++k) {
        GrPoint& at = DirStrPos[k];
        // The texts move round the circle but stay upright, so the shifts applied to their print
        // position do not depend on the angle.
        fe_CompassRotatePoint(angle + 45.0 * k, kTextRadius, &at.x, &at.y);
        at.x += kTextShiftX;
        at.y += k % 2 == 0 ? kCardinalShiftY : kIntercardinalShiftY;
    }
}

KtxStatus fe_DrawDirections() { return texts(false); }

KtxStatus fe_ClearDirections() { return texts(true); }

KtxStatus wm_compass::clearRose()
{
    KtxStatus result = fe_ClearDirections();
    for (const GrPolygon& polygon : CompassPolygons) {
        if (ktx_IsFatal(result)) {
            break;
        }
        // A polygon that was reset and not filled again has no vertices and nothing to erase.
        if (polygon.count > 0) {
            result = fill(polygon, kCentreColour);
        }
    }
    return result;
}

KtxStatus fe_UpdateCompassDial(double angle)
{
    // Must come before fe_CompassCalcPositions, which overwrites the positions of the rose still
    // on the screen; the other way round, the old one would stay visible.
    KtxStatus result = wm_compass::clearRose();
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_CompassCalcPositions(angle);
    for (int32_t i = 0; i < FE_COMPASS_TRIANGLES && !ktx_IsFatal(result); ++i) {
        result = fill(CompassPolygons[i], i % 2 == 0 ? kBlack : kGrey);
    }
    return ktx_IsFatal(result) ? result : fe_DrawDirections();
}

// Returns the angles between from and to, without to itself, which the caller draws. From 350 to
// 30 the turn goes up with 40 left, giving 0, 10 and 20.
std::vector<double> wm_compass::turnSteps(double from, double to)
{
    std::vector<double> steps;
    const double change = std::fabs(to - from);
    // Short turns are made in one jump. A difference above 340 is a short turn across north: 350
    // to 5 differs by 345 but turns just 15 degrees.
    if (from == kNoAngle || change < kLeastTurn || change > kMostTurn) {
        return steps;
    }
    // Picks the shorter way round; an exact half turn goes up.
    const bool up = (to > from && to - from <= 180.0) || (to < from && from - to >= 180.0);
    // What is left of the turn is measured on the circle, so that a turn
    // across north ends.
    double left = onCircle(up ? to - from : from - to);
    // Stops with 10 degrees or less to go, so the caller's final drawing is no larger than a step.
    for (double angle = from; left > kStep; left -= kStep) {
        angle = onCircle(angle + (up ? kStep : -kStep));
        steps.push_back(angle);
    }
    return steps;
}
