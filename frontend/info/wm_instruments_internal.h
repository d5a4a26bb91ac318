// What the sources of the instrument pages share: the compass rose's
// geometry and state, the compass page's first box, the pressure graph's
// frame and pixels, and the set-altitude field's two layouts.
#pragma once

#include "frontend/core/fe_bedata.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/graphics.h"
#include "ui/win_label.h"
#include "ui/win_textfield.h"
#include "ui/win_updfield.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- The compass rose, in draw area 1 of CompassWD ----

constexpr int32_t FE_COMPASS_TRIANGLES = 16;
constexpr int32_t FE_COMPASS_DIRECTIONS = 8;
// The dial angle last drawn (degrees), -1.0 when none.
extern double DrawnAngle;
// The rose's triangles: the centre and two consecutive rim points each.
extern GrPolygon CompassPolygons[FE_COMPASS_TRIANGLES];
// Where the eight direction texts stand, "N" first, then every 45 degrees.
extern GrPoint DirStrPos[FE_COMPASS_DIRECTIONS];

// A point at an angle (degrees, clockwise from up) and a radius from the
// rose's centre.
void fe_CompassRotatePoint(double degrees, double radius, int32_t* x, int32_t* y);
// The triangles and the text positions of the rose turned to a dial angle.
void fe_CompassCalcPositions(double angle);
// The texts at their positions: "N" red, the other cardinals black in font
// 11, the intercardinals black in font 8.
KtxStatus fe_DrawDirections();
// The texts drawn again in the dial's ring colour.
KtxStatus fe_ClearDirections();
// The rose drawn at a dial angle, the one shown before cleared.
KtxStatus fe_UpdateCompassDial(double angle);

namespace wm_compass {

constexpr double kNoAngle = -1.0;
// The dial angles the rose is drawn at on its way from one angle to
// another, ten degrees apart on the circle, when the change lies between 20
// and 340 degrees; the new angle itself is not among them.
std::vector<double> turnSteps(double from, double to);
// The first box of the compass page, by edition (the altitude in the
// outdoor editions, the speed in the marine one): its unit (text label 0),
// title (language label 0) and value (update field 0), and its update.
struct FirstCell {
    LabelInit unit;
    LabelInit title;
    UpdFieldInit value;
};
extern const FirstCell kFirstCell;
KtxStatus updateFirstBox(FrontEndDBase* db, int32_t force);
// The rose and its texts painted over in the dial's colours.
KtxStatus clearRose();

} // namespace wm_compass

namespace wm_instruments {

// Hides a window of the instrument pages while it is shown.
KtxStatus hide(WD* window);

} // namespace wm_instruments

// ---- The pressure graph, in draw area 1 of BarometerWD ----

// The pixel of a pressure a number of minutes after the graph's start hour.
void fe_PressureGraphGetPixelPos(const PressureGraphImage* image, double minutes, double pressure, int32_t* x,
                                 int32_t* y);
// The text of a packed date on the graph.
std::string fe_PressureGraphFormatDate(double date);

namespace wm_barometer {

// Clock ticks of the last request for barometer data.
extern uint32_t LastUpdatedTime;
// Ticks after which the barometer data are asked for again.
constexpr uint32_t kRequestPeriod = 30000;
// Draws the graph of the image's samples and keeps its frame in the image;
// false (nothing drawn) when the image holds no valid sample.
KtxStatus drawGraph(PressureGraphImage* image, int32_t timeOffset, bool* drawn);

} // namespace wm_barometer

// ---- The set-altitude field ----

namespace wm_instruments {

constexpr int32_t kAltitudeFieldXFeet = 35, kAltitudeFieldWidthFeet = 60, kAltitudeDigitsFeet = 5;
constexpr int32_t kAltitudeFieldXMetres = 40, kAltitudeFieldWidthMetres = 55, kAltitudeDigitsMetres = 4;
// The field's init record, set for the distance unit before each creation.
TextFieldInit& altitudeFieldInit();

} // namespace wm_instruments
