// One marker on the chart: its symbol and, below range 64, its name, both
// in exclusive-or mode, so that a second drawing erases it.
#include "frontend/features/fe_marker.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_route.h"

#include "backend/rtm.h"
#include "chart/chart_status.h"
#include "ui/wn_api.h"

namespace {

// Draws a marker's symbol centred on its chart position and adds its name when the chart range is
// small enough. The position passes from the marker page through the view test to a pixel, and a
// marker that falls outside at either step is skipped as a success. Since a second drawing is
// meant to erase the first, the symbol size setting, the range and the view must be the same for
// both.
constexpr uint8_t kScratch24Slot = 7;  // Bitmap_24x24R, prepared right before each drawing
constexpr uint8_t kScratch16Slot = 2;  // Bitmap_16x16
constexpr double kNamesBelowRange = 64.0;
constexpr uint16_t kNameColour = 0x15E0;
constexpr int32_t kNameFont = 2;
constexpr KtxStatus kOutsideDrawable = 0x10000401u;

} // namespace

// Draws or erases, depending on what is already on the chart. While a pending redraw has not
// passed its route phase nothing is drawn, and the caller still gets success.
KtxStatus fe_SUB_DrawMarker(FrontEndDBase* db, uint32_t handle)
{
    if (REDRAW_IsPending() && REDRAW_GetStatus() <= REDRAW_PHASE_ROUTE) {
        return KTX_SUCCESS;
    }
    void* page = fe_MarkerPage();
    NvMeterPos at{};
    KtxStatus result = rtm_SHPH_GetPosition(page, handle, &at);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t inside = 0;
    result = fe_IsInsideCurrentView(&at, &inside);
    if (ktx_IsFatal(result) || !inside) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    WinPosition pixel{};
    result = fe_MercMeterToViewPixel(at.x, at.y, &pixel);
    // Tested before the fatal check, so these two results mean nothing to draw, whatever their
    // severity.
    if (result == kOutsideDrawable || result == CH2_OUTSIDE_MAP) {
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const bool large = pc_GetInt(db->settings, PC_OLD_EYES) != 1;
    // The exclusive-or with the index of 0xFFFF cancels out on a background of that colour and
    // leaves the wanted one. With indices 3 and 15 the ink is 12, and 15 ^ 12 gives 3.
    const int32_t ink = fe_GetColorIndex(0xEA1F) ^ fe_GetColorIndex(0xFFFF);
    const uint8_t slot = large ? kScratch24Slot : kScratch16Slot;
    result = fe_SUB_MarkerPicture(fe_MarkerSymbolOf(page, handle), large, ink, fe_BitmapSlots[slot].data);
    WinTransparency transparency{1, 0};
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetTransparency(&ChRotWin, &transparency);
    }
    const int32_t half = large ? 12 : 8;
    DaBitmap bitmap{slot, 0, 1, 1};
    // Half the bitmap size, 12 of 24 or 8 of 16 pixels, is taken off so that the symbol's centre
    // lies on the position.
    WinPosition origin{pixel.x - half, pixel.y - half};
    if (!ktx_IsFatal(result)) {
        result = fe_DrawBitmapOnChartArea(&ChRotWin, &scrfull, &bitmap, &origin);
    }
    if (ktx_IsFatal(result) || db->chartRange >= kNamesBelowRange) {
        return result;
    }
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    result = rtm_SHPH_GetComment(page, handle, name);
    if (ktx_IsFatal(result)) {
        return result;
    }
    FeChartText label{pixel.x + (large ? 12 : 10), pixel.y, name};
    FontSpec font{kNameFont, 1, 1, {0, 0}, 0};
    return fe_PrintStringOnChartArea(&ChRotWin, &scrfull, &label, &font, kNameColour);
}
