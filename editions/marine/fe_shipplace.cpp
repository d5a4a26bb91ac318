// The marine ship cursor on the chart window: the own-ship mark with its
// heading vector, a line from the ship to the border of the 1024 x 1024
// drawing plane in the ship's screen direction, three parallel lines (five
// with large symbols), drawn in exclusive or with the mark and erased with
// it. Own-ship icon 2 is a disc.
#include "frontend/core/fe_shipmark.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592654;
constexpr double kPlaneEdge = 1023.0;   // the last pixel of the drawing plane
constexpr double kPlaneSize = 1024.0;
constexpr int32_t kNormalLines = 3;

struct Offset {
    int32_t dx, dy;
};

// The five start points about the ship by the mathematical angle e: across
// the line, the middle one at the ship.
const Offset* startOffsets(double e)
{
    static constexpr Offset kUpward[FE_HEADING_LINES] = {{-1, 0}, {1, 0}, {0, 0}, {-2, 0}, {2, 0}};
    static constexpr Offset kDownward[FE_HEADING_LINES] = {{1, 0}, {-1, 0}, {0, 0}, {2, 0}, {-2, 0}};
    static constexpr Offset kLeftward[FE_HEADING_LINES] = {{0, -1}, {0, 1}, {0, 0}, {0, -2}, {0, 2}};
    static constexpr Offset kRightward[FE_HEADING_LINES] = {{0, 1}, {0, -1}, {0, 0}, {0, 2}, {0, -2}};
    if (e > 45 && e < 135) {
        return kUpward;
    }
    if (e > 225 && e < 315) {
        return kDownward;
    }
    if (e >= 135 && e <= 225) {
        return kLeftward;
    }
    return kRightward;
}

// The reference point from which the end point and the common delta are
// computed.
Offset referenceOffset(double e)
{
    if ((e > 45 && e < 90) || (e > 270 && e < 315)) {
        return {1, 0};
    }
    if ((e >= 90 && e < 135) || (e > 225 && e <= 270)) {
        return {-1, 0};
    }
    if (e <= 45 || (e >= 135 && e < 180)) {
        return {0, 1};
    }
    return {0, -1};
}

// The lines of screen direction h (degrees clockwise from up) from the
// ship's pixel (x0, y0, y up).
void headingLines(double h, int32_t x0, int32_t y0, FeHeadingLine* lines)
{
    const double e = h <= 90 ? 90 - h : 450 - h;
    const Offset r = referenceOffset(e);
    const double hx = x0 + r.dx, jy = y0 + r.dy;
    double xe = 0, ye = 0;
    if (e == 90) {
        xe = hx, ye = kPlaneEdge;
    } else if (e == 270) {
        xe = hx, ye = 0;
    } else if (e == 0) {
        xe = kPlaneEdge, ye = jy;
    } else if (e == 180) {
        xe = 0, ye = jy;
    } else {
        const double m = std::tan(e * kPi / 180);
        const double b = jy - hx * m;
        // Past the right border the value is b + 1024 m - 1.
        const double right = b + (kPlaneSize * m - 1);
        if (e < 90) {
            xe = (kPlaneEdge - b) / m, ye = kPlaneEdge;
            if (xe > kPlaneEdge) {
                xe = kPlaneEdge, ye = right;
            }
        } else if (e < 180) {
            xe = (kPlaneEdge - b) / m, ye = kPlaneEdge;
            if (xe < 0) {
                xe = 0, ye = b;
            }
        } else if (e < 270) {
            xe = -b / m, ye = 0;
            if (xe < 0) {
                xe = 0, ye = b;
            }
        } else {
            xe = -b / m, ye = 0;
            if (xe > kPlaneEdge) {
                xe = kPlaneEdge, ye = right;
            }
        }
    }
    const int32_t dx = static_cast<int32_t>(std::trunc(xe - hx));
    const int32_t dy = static_cast<int32_t>(std::trunc(ye - jy));
    const Offset* starts = startOffsets(e);
    for (int32_t i = 0; i < FE_HEADING_LINES; ++i) {
        lines[i] = FeHeadingLine{x0 + starts[i].dx, y0 + starts[i].dy, dx, dy};
    }
}

KtxStatus drawVector(FrontEndDBase* db)
{
    const uint8_t* pc = db->settings;
    return fe_SUB_DrawHeadingVector(&ChRotWin, db->headingVector.lines, fe_PCONST_GetShipCursColor(pc),
                                    fe_PCONST_GetSeaColor(pc), pc_GetInt(pc, PC_OLD_EYES));
}

} // namespace

KtxStatus fe_SUB_DrawHeadingVector(WD* window, const FeHeadingLine* lines, uint32_t shipColour, uint32_t seaColour,
                                   int32_t largeSymbols)
{
    uint8_t lineType[3] = {0, 1, 1};
    WinColorInput colour{FE_COLOR_FOREGROUND, static_cast<uint16_t>(shipColour ^ seaColour)};
    KtxStatus result = fe_Chain([&] { return WN_CHSetLineType(window, lineType); },
                                [&] { return WN_CHSetGMode(window, FE_MODE_XOR, &scrfull); },
                                [&] { return WN_CHSetColor(window, &colour, &scrfull); });
    const int32_t count = largeSymbols == FE_OLD_EYES_MAGNIFIED ? FE_HEADING_LINES : kNormalLines;
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        DaLine line{lines[i].x, lines[i].y, lines[i].dx, lines[i].dy};
        result = WN_CHDrawLine(window, &line, &scrfull);
    }
    return result;
}

KtxStatus fe_DrawShipCursorOnChartArea(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                       int32_t areaIndex, int32_t x, int32_t y, int32_t mode)
{
    return fe_SUB_DrawShipMark(db, course, window, areaKind, areaIndex, x, y, mode, FeShipIcon2::Disc);
}

KtxStatus fe_PlaceShipCursor(FrontEndDBase* db)
{
    bool placeable = false;
    const KtxStatus found = fe_SUB_ShipPlaceable(db, &placeable);
    if (ktx_IsFatal(found)) {
        return found;
    }
    if (!placeable) {
        return KTX_SUCCESS;
    }
    const double direction = fe_GetDirectionAngle(db->courseOverGround);
    KtxStatus result = KTX_SUCCESS;
    if (db->headingVector.state == FE_MARK_HIDDEN) {
        FeHeadingLine lines[FE_HEADING_LINES];
        headingLines(direction, db->ship.pixelX, db->ship.pixelY, lines);
        const FeHeadingVector before = db->headingVector;
        std::copy(lines, lines + FE_HEADING_LINES, db->headingVector.lines);
        result = drawVector(db);
        if (ktx_IsFatal(result)) {
            db->headingVector = before;
            return result;
        }
        db->headingVector.state = FE_MARK_SHOWN;
    }
    if (db->ship.state == FE_MARK_HIDDEN) {
        result = fe_DrawShipCursorOnChartArea(db, direction, &ChRotWin, WK_CHART_AREA, 0, db->ship.pixelX,
                                              db->ship.pixelY, FE_SHIP_DRAW);
        if (!ktx_IsFatal(result)) {
            db->ship.state = FE_MARK_SHOWN;
        }
    }
    return result;
}

KtxStatus fe_CancelShipCursor(FrontEndDBase* db)
{
    if (REDRAW_GetStatus() < REDRAW_PHASE_SHIP) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    if (db->ship.state == FE_MARK_SHOWN) {
        result = fe_DrawShipCursorOnChartArea(db, fe_GetDirectionAngle(db->courseOverGround), &ChRotWin,
                                              WK_CHART_AREA, 0, ShipPos.x, ShipPos.y, FE_SHIP_REMOVE);
        if (ktx_IsFatal(result)) {
            return result;
        }
        db->ship.state = FE_MARK_HIDDEN;
    }
    // The vector after the mark: the reverse of the drawing order.
    if (db->headingVector.state == FE_MARK_SHOWN) {
        result = drawVector(db);
        if (!ktx_IsFatal(result)) {
            db->headingVector.state = FE_MARK_HIDDEN;
        }
    }
    return result;
}
