// The ship cursor: the own-ship mark turned to the course, drawn in
// exclusive or on the chart area (or solid on a window's drawing area), and
// its place and removal as the view follows the ship.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status_calls.h"

#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <cmath>

uint8_t Bitmap_24x24_16[1152];
WinPosition ShipPos{0, 0};
int32_t ShipIndex = 0;

namespace {

constexpr uint16_t kMarkKeyColor = 0xE041;   // the palette colour that takes the mark colour
constexpr uint16_t kIconTransparent = 0xFFFF;
constexpr uint16_t kRunwayTransparent = 0xBDF7;
constexpr int32_t kExpandedBytes = 1152;
constexpr int32_t kIconCentre = 11;
constexpr int32_t kCrossHalf = 20;
constexpr int32_t kCrossLength = 40;
constexpr int32_t kCircles[] = {15, 14, 13};
constexpr int32_t kMagnifiedCircles[] = {16, 12};

// The drawing calls of a chart area (kind 6) or a drawing area (kind 5).
class MarkSurface {
public:
    MarkSurface(WD* window, int32_t kind, int32_t index) : window_(window), chart_(kind == WK_CHART_AREA), index_(index) {}

    KtxStatus mode(int32_t mode)
    {
        return chart_ ? WN_CHSetGMode(window_, mode, &scrfull) : WN_DASetGMode(window_, index_, mode, &scrfull);
    }
    KtxStatus color(uint32_t value)
    {
        WinColorInput input{FE_COLOR_FOREGROUND, static_cast<uint16_t>(value)};
        return chart_ ? WN_CHSetColor(window_, &input, &scrfull) : WN_DASetColor(window_, index_, &input, &scrfull);
    }
    KtxStatus transparency(int32_t flag, uint16_t value)
    {
        WinTransparency input{flag, value};
        return chart_ ? WN_CHSetTransparency(window_, &input) : WN_DASetTransparency(window_, index_, &input);
    }
    KtxStatus line(int32_t x, int32_t y, int32_t dx, int32_t dy)
    {
        DaLine input{x, y, dx, dy};
        return chart_ ? WN_CHDrawLine(window_, &input, &scrfull) : WN_DADrawLine(window_, index_, &input, &scrfull);
    }
    KtxStatus circle(int32_t x, int32_t y, int32_t radius)
    {
        DaCircle input{x, y, radius};
        return chart_ ? WN_CHDrawCircle(window_, &input, &scrfull)
                      : WN_DADrawCircle(window_, index_, &input, &scrfull);
    }
    KtxStatus bitmap(int32_t x, int32_t y, int32_t scale)
    {
        DaBitmap input{static_cast<uint8_t>(FE_BITMAP_24X24_16), 0, static_cast<uint8_t>(scale),
                       static_cast<uint8_t>(scale)};
        return chart_ ? WN_CHDrawBitmap(window_, x, y, &input, &scrfull)
                      : WN_DADrawBitmap(window_, index_, x, y, &input, &scrfull);
    }

private:
    WD* window_;
    bool chart_;
    int32_t index_;
};

// Runs the steps in order, stopping at the first fatal code.
template <typename... Steps>
KtxStatus steps(Steps... step)
{
    KtxStatus result = KTX_SUCCESS;
    ((result = ktx_IsFatal(result) ? result : step()), ...);
    return result;
}

// An icon expanded into the 16-bit bitmap: the palette index of the mark
// key colour takes the mark colour, the others their palette colour; then
// black takes the sea colour unless keepBlack.
void expandMarked(const uint8_t* icon, uint32_t mark, uint32_t sea, bool keepBlack)
{
    COL_ChangeBitmapColorValue(icon, Bitmap_24x24_16, FE_SHIP_ICON_BYTES, mark, fe_GetColorIndex(kMarkKeyColor));
    if (!keepBlack) {
        COL_Change16BitmapColorValue(Bitmap_24x24_16, Bitmap_24x24_16, kExpandedBytes, sea, 0);
    }
}

// The expanded bitmap drawn with a transparent colour, then the surface's
// drawing mode back to exclusive or and transparency off.
KtxStatus drawIcon(MarkSurface& area, int32_t x, int32_t y, int32_t scale, uint16_t transparent)
{
    KtxStatus result = steps([&] { return area.transparency(1, transparent); },
                             [&] { return area.bitmap(x, y, scale); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    return steps([&] { return area.mode(FE_MODE_XOR); }, [&] { return area.transparency(0, transparent); });
}

KtxStatus drawCross(MarkSurface& area, int32_t x, int32_t y, bool magnified)
{
    KtxStatus result = steps([&] { return area.line(x, y - kCrossHalf, 0, kCrossLength); },
                             [&] { return area.line(x - kCrossHalf, y, kCrossLength, 0); });
    for (int32_t radius : kCircles) {
        if (!ktx_IsFatal(result)) {
            result = area.circle(x, y, radius);
        }
    }
    for (int32_t radius : kMagnifiedCircles) {
        if (magnified && !ktx_IsFatal(result)) {
            result = area.circle(x, y, radius);
        }
    }
    return result;
}

// The ship mark on a chart area or, for the runway, on a drawing area.
KtxStatus drawShipMark(FrontEndDBase* db, double course, WD* window, int32_t kind, int32_t index, int32_t x,
                       int32_t y, int32_t mode, bool runway)
{
    KtxStatus result = WN_SetFocus(window, WFR_FOCUS_WIDGET, kind, index);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const uint8_t* pc = db->settings;
    const uint32_t ship = fe_PCONST_GetShipCursColor(pc);
    const uint32_t sea = fe_PCONST_GetSeaColor(pc);
    const bool solid = mode == FE_SHIP_SOLID;
    const uint32_t mark = solid ? ship : (ship ^ sea) & 0xFFFF;
    MarkSurface area(window, kind, index);
    result = steps([&] { return area.color(mark); }, [&] { return area.mode(solid ? FE_MODE_REPLACE : FE_MODE_XOR); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Mode 0 draws the recorded mark again; mode 2 neither reads nor
    // changes the record, so that a solid mark elsewhere (the runway) does
    // not change the mark that the chart has to remove.
    int32_t icon = fe_ShipIconIndex(course);
    if (mode == FE_SHIP_REMOVE) {
        x = ShipPos.x;
        y = ShipPos.y;
        icon = ShipIndex;
    } else if (mode == FE_SHIP_DRAW) {
        ShipIndex = icon;
    }
    const bool magnified = pc_GetInt(pc, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED;
    const int32_t scale = magnified ? 2 : 1;
    const int32_t centre = kIconCentre * scale;
    switch (pc_GetInt(pc, PC_OWN_SHIP_ICON)) {
    case FE_SHIP_ARROW:
        expandMarked(Bitmap_24x24Tr + (solid ? 0 : icon) * FE_SHIP_ICON_BYTES, mark, sea, false);
        result = drawIcon(area, x - centre, y - centre, scale, kIconTransparent);
        break;
    case FE_SHIP_CROSS:
        result = drawCross(area, x, y, magnified);
        break;
    case FE_SHIP_SKIER:
        if (runway) {
            // The runway's upright skier: the larger icon in magnified mode,
            // drawn at its own size.
            expandMarked(Bitmap_24x24CS + (magnified ? FE_CS_RUNWAY_LARGE : FE_CS_RUNWAY) * FE_SHIP_ICON_BYTES,
                         mark, sea, solid);
            result = drawIcon(area, x - kIconCentre, y - kIconCentre, 1, kRunwayTransparent);
        } else {
            COL_NewChangeBitmapColorValue(Bitmap_24x24Ski + icon * FE_SHIP_ICON_BYTES, Bitmap_24x24_16,
                                          FE_SHIP_ICON_BYTES, sea);
            result = drawIcon(area, x - centre, y - centre, scale, kIconTransparent);
        }
        break;
    case FE_SHIP_PIVOT: {
        const int32_t shown = solid ? 0 : icon;
        const WinPosition pivot = Pivot_Table_ShipIcons[shown];
        expandMarked(Bitmap_24x24CS + (FE_CS_FIRST_COURSE + shown) * FE_SHIP_ICON_BYTES, mark, sea, solid);
        result = drawIcon(area, x - scale * pivot.x, y - scale * pivot.y, scale, kIconTransparent);
        break;
    }
    default:
        return FE_ERR_SHIP_STYLE;
    }
    if (!ktx_IsFatal(result) && mode == FE_SHIP_DRAW) {
        ShipPos = WinPosition{x, y};
    }
    return result;
}

} // namespace

int32_t fe_ShipIconIndex(double course)
{
    const double n = std::floor(course / 22.5 + 0.5);
    if (!std::isfinite(n)) {
        return 0;
    }
    const int64_t whole = static_cast<int64_t>(std::fmod(n, FE_SHIP_COURSES));
    return static_cast<int32_t>((whole + FE_SHIP_COURSES) % FE_SHIP_COURSES);
}

KtxStatus fe_DrawShipCursorOnChartArea(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                       int32_t areaIndex, int32_t x, int32_t y, int32_t mode)
{
    return drawShipMark(db, course, window, areaKind, areaIndex, x, y, mode, false);
}

KtxStatus fe_DrawShipCursorOnRunWay(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                    int32_t areaIndex, int32_t x, int32_t y, int32_t mode)
{
    return drawShipMark(db, course, window, areaKind, areaIndex, x, y, mode, true);
}

KtxStatus fe_PlaceShipCursor(FrontEndDBase* db)
{
    int32_t inside = 0;
    const KtxStatus found = fe_CalcsShipPosition(&db->ship, &inside);
    if (fe_IsBeyondChartLimits(found)) {
        inside = 0;  // a ship beyond the chart's limits is outside the view
    } else if (ktx_IsFatal(found)) {
        return found;
    }
    if (!inside || REDRAW_GetStatus() < REDRAW_PHASE_SHIP ||
        db->ship.state != FE_MARK_HIDDEN) {
        return KTX_SUCCESS;
    }
    const KtxStatus result =
        fe_DrawShipCursorOnChartArea(db, fe_GetDirectionAngle(db->courseOverGround), &ChRotWin, WK_CHART_AREA, 0,
                                     db->ship.pixelX, db->ship.pixelY, FE_SHIP_DRAW);
    if (!ktx_IsFatal(result)) {
        db->ship.state = FE_MARK_SHOWN;
    }
    return result;
}

KtxStatus fe_CancelShipCursor(FrontEndDBase* db)
{
    if (REDRAW_GetStatus() < REDRAW_PHASE_SHIP || db->ship.state != FE_MARK_SHOWN) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fe_DrawShipCursorOnChartArea(db, db->courseOverGround, &ChRotWin, WK_CHART_AREA, 0,
                                                          ShipPos.x, ShipPos.y, FE_SHIP_REMOVE);
    if (!ktx_IsFatal(result)) {
        db->ship.state = FE_MARK_HIDDEN;
    }
    return result;
}

namespace {

constexpr int32_t kScreenAmplifier = 2;
constexpr int32_t kNoCentring = 1;
constexpr KtxStatus kShuttleClipped = 0x140000A3u;  // the view placing met the chart area's edge

KtxStatus planUpdate(FrontEndDBase* db)
{
    return steps([&] { return fe_CancelShipCursor(db); }, [&] { return fe_PlaceShipCursor(db); });
}

KtxStatus navigationUpdate(FrontEndDBase* db, int32_t forcedPan)
{
    int32_t mode = 0;
    KtxStatus result = steps([&] { return fe_GetCurrentNavMode(db, &mode); },
                             [&] { return fe_CancelShipCursor(db); }, [&] { return fe_CancelNorthArrow(db); },
                             [&] { return fe_RemoveRouteEditGraphic(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus placed = fe_CenterViewPoints(db, mode);
    if (ktx_IsFatal(placed)) {
        return placed;
    }
    if (placed == FE_VIEW_FULL_REDRAW ||
        (placed == kShuttleClipped && (mode == kScreenAmplifier || forcedPan == 1))) {
        REDRAW_SetLockRefreshFlag(1);
        result = fe_PanScrollRequest(db, mode, placed == FE_VIEW_FULL_REDRAW ? kNoCentring : 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    int32_t changed = 0;
    result = fe_SetChartRotStatus(db, &changed);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (changed) {
        fe_SetChartRotRedraw(1);
    }
    return steps([&] { return fe_PlaceNorthArrow(db); }, [&] { return fe_PlaceShipCursor(db); },
                 [&] { return fe_DrawRouteEditGraphic(db); });
}

} // namespace

KtxStatus fe_UpdateShipCursor(FrontEndDBase* db, int32_t forcedPan)
{
    switch (db->status) {
    case FE_ST_PLAN:
    case FE_ST_CALIB:
        return planUpdate(db);
    case FE_ST_NAV:
        return navigationUpdate(db, forcedPan);
    case FE_ST_DIALOG:
        if (db->gotoNearestOrigin == FE_ST_PLAN || db->previousStatus == FE_ST_PLAN) {
            return planUpdate(db);
        }
        if (db->gotoNearestOrigin == FE_ST_NAV || db->previousStatus == FE_ST_NAV) {
            return navigationUpdate(db, forcedPan);
        }
        return KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}
