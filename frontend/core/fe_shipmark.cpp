// The ship mark: the own-ship icon turned to the course, drawn in exclusive
// or on the chart area (or solid on a window's drawing area), shared by the
// editions' ship cursors and the runway view.
#include "frontend/core/fe_shipmark.h"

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
constexpr int32_t kDiscCorner = 12;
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

} // namespace

KtxStatus fe_SUB_DrawShipMark(FrontEndDBase* db, double course, WD* window, int32_t kind, int32_t index, int32_t x,
                              int32_t y, int32_t mode, FeShipIcon2 icon2)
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
        if (icon2 == FeShipIcon2::Runway) {
            // The runway's upright skier: the larger icon in magnified mode,
            // drawn at its own size.
            expandMarked(Bitmap_24x24CS + (magnified ? FE_CS_RUNWAY_LARGE : FE_CS_RUNWAY) * FE_SHIP_ICON_BYTES,
                         mark, sea, solid);
            result = drawIcon(area, x - kIconCentre, y - kIconCentre, 1, kRunwayTransparent);
        } else if (icon2 == FeShipIcon2::Disc) {
            // The disc of the same images, whatever the course, its corner
            // 12 pixels down and left of the ship in both sizes.
            expandMarked(Bitmap_24x24CS + (magnified ? FE_CS_RUNWAY_LARGE : FE_CS_RUNWAY) * FE_SHIP_ICON_BYTES,
                         mark, sea, false);
            result = drawIcon(area, x - kDiscCorner, y - kDiscCorner, 1, kRunwayTransparent);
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

KtxStatus fe_DrawShipCursorOnRunWay(FrontEndDBase* db, double course, WD* window, int32_t areaKind,
                                    int32_t areaIndex, int32_t x, int32_t y, int32_t mode)
{
    return fe_SUB_DrawShipMark(db, course, window, areaKind, areaIndex, x, y, mode, FeShipIcon2::Runway);
}

KtxStatus fe_SUB_ShipPlaceable(FrontEndDBase* db, bool* placeable)
{
    *placeable = false;
    int32_t inside = 0;
    const KtxStatus found = fe_CalcsShipPosition(&db->ship, &inside);
    if (fe_IsBeyondChartLimits(found)) {
        return KTX_SUCCESS;  // a ship beyond the chart's limits is outside the view
    }
    if (ktx_IsFatal(found)) {
        return found;
    }
    *placeable = inside && REDRAW_GetStatus() >= REDRAW_PHASE_SHIP;
    return KTX_SUCCESS;
}
