// The north arrow of the rotated chart and the outline of the chart data.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"

#include "ui/wgl_screen.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

// Shows and removes the north arrow of a rotated chart and frames the chart area. Placing works
// out the arrow's position from the shuttle, records it in NorthArrowDescr, then draws the arrow
// and the outline. Cancelling draws the arrow again at the recorded position, so the shuttle has
// to be moved between a cancel and the next place. The recorded state keeps either step from being
// done twice in a row.
uint8_t Bitmap_32x32_16[2048];

namespace {

constexpr int32_t kArrowInset = 25;
constexpr int32_t kArrowHalfWidth = 16;
constexpr int32_t kArrowHeight = 32;
// One image takes 512 bytes, which for 32 by 32 pixels is 4 bits a pixel; the 2048-byte buffer
// above has room for the same pixels at 16 bits.
constexpr int32_t kArrowImageBytes = 512;
constexpr uint16_t kOutlineColor = 0xBDF7;

KtxStatus drawOutline()
{
    KtxStatus result = WN_CHSetGMode(&ChRotWin, FE_MODE_REPLACE, &scrfull);
    WinColorInput colour{FE_COLOR_FOREGROUND, kOutlineColor};
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetColor(&ChRotWin, &colour, &scrfull);
    }
    uint8_t solid[3] = {0, 0, 0};
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetLineType(&ChRotWin, solid);
    }
    const int32_t w = WN_CHGetChartAreaDimX(&ChRotWin);
    const int32_t h = WN_CHGetChartAreaDimY(&ChRotWin);
    // The corners lie one pixel inside the area, so a width of 512 gives x from 1 to 511. The loop
    // below turns each one with the chart before it becomes a vertex.
    const WinPosition corners[] = {{1, 1}, {w - 1, 1}, {w - 1, h - 1}, {1, h - 1}};
    static WinPolygonCommand command;
    command.command = WIN_POLYGON_RESET;
    if (!ktx_IsFatal(result)) {
        result = WN_CHPoligonOp(&ChRotWin, &command, &scrfull);
    }
    for (const WinPosition& corner : corners) {
        WinPosition turned = corner;
        if (!ktx_IsFatal(result)) {
            result = fe_RotatePointOnChartArea(&corner, 1, &turned);
        }
        if (!ktx_IsFatal(result)) {
            command.command = WIN_POLYGON_ADD_VERTEX;
            command.vertex = {turned.x, turned.y};
            result = WN_CHPoligonOp(&ChRotWin, &command, &scrfull);
        }
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetDrawingTool(&ChRotWin, 1, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetPixelSize(&ChRotWin, 2);
    }
    if (!ktx_IsFatal(result)) {
        command.command = WIN_POLYGON_BORDER;
        result = WN_CHPoligonOp(&ChRotWin, &command, &scrfull);
    }
    // On success the window is left in XOR mode with tool 0 and pixel size 1, not with the
    // settings used for the border.
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetGMode(&ChRotWin, FE_MODE_XOR, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetDrawingTool(&ChRotWin, 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetPixelSize(&ChRotWin, 1);
    }
    return result;
}

KtxStatus drawArrow(const FrontEndDBase* db)
{
    return fe_SUB_DrawNorthArrow(&ChRotWin, NorthArrowDescr.x, NorthArrowDescr.y,
                                 fe_PCONST_GetShipCursColor(db->settings), fe_PCONST_GetSeaColor(db->settings),
                                 &scrfull);
}

} // namespace

NorthArrowRecord NorthArrowDescr{0, 0, FE_ARROW_HIDDEN};

// Counts in steps of 20 degrees against the angle: 90 gives 270.5 / 20, cut to 13, and 0 gives 18,
// before the remainder brings it into the image range. Angles from 0 to 360 keep the number from
// going negative.
int fe_NorthArrowImage(double angle) { return static_cast<int>((360.0 - angle + 0.5) / 20.0) % FE_ARROW_IMAGES; }

KtxStatus fe_SUB_DrawNorthArrow(WD* window, int32_t x, int32_t y, uint32_t arrowColor, uint32_t backgroundColor,
                                Screen* screen)
{
    KtxStatus result = WN_SetFocus(window, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The rotation origin and centre are shared with the rest of the chart drawing, so they are
    // saved here, moved to the arrow's own point for this bitmap and put back once it is drawn.
    const int32_t originX = RotInfo.originX, originY = RotInfo.originY;
    const int32_t centreX = RotInfo.centreX, centreY = RotInfo.centreY;
    fe_SetChartRotateOrig(0, 0);
    fe_SetChartRotateCenter(x, y);
    const int image = FE_ARROW_FIRST_IMAGE + fe_NorthArrowImage(RotInfo.angle);
    fe_FilterBitmapWithColorValue(Bitmap_32x32 + image * kArrowImageBytes, Bitmap_32x32_16, kArrowImageBytes,
                                  arrowColor, backgroundColor);
    DaBitmap bitmap{static_cast<uint8_t>(FE_BITMAP_32X32_16), 0, 1, 1};
    WinPosition at{x - kArrowHalfWidth, y - kArrowHeight};
    result = fe_DrawBitmapOnChartArea(window, screen, &bitmap, &at);
    if (!ktx_IsFatal(result)) {
        fe_SetChartRotateOrig(originX, originY);
        fe_SetChartRotateCenter(centreX, centreY);
    }
    return result;
}

KtxStatus fe_PlaceNorthArrow(FrontEndDBase* db)
{
    if (REDRAW_GetStatus() <= REDRAW_PHASE_NORTH_ARROW || NorthArrowDescr.state != FE_ARROW_HIDDEN || !RotInfo.on) {
        return KTX_SUCCESS;
    }
    NorthArrowDescr.state = FE_ARROW_SHOWN;
    NorthArrowDescr.x = WN_CHGetShuttleOrigX(&ChRotWin) - WN_CHGetChartAreaPosX(&ChRotWin) + kArrowInset;
    NorthArrowDescr.y = WN_CHGetShuttleDimY(&ChRotWin) + WN_CHGetShuttleOrigY(&ChRotWin) - kArrowInset;
    const KtxStatus result = drawArrow(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return drawOutline();
}

KtxStatus fe_CancelNorthArrow(FrontEndDBase* db)
{
    if (REDRAW_GetStatus() <= REDRAW_PHASE_NORTH_ARROW || NorthArrowDescr.state != FE_ARROW_SHOWN) {
        return KTX_SUCCESS;
    }
    NorthArrowDescr.state = FE_ARROW_HIDDEN;
    return drawArrow(db);
}
