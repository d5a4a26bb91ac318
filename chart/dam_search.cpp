// The goto-nearest search results on the chart view, an icon by search kind.
#include "chart/dam_icons.h"

#include "chart/dam_edition.h"

#include "chart/cha.h"
#include "chart/ch2_view.h"
#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {

// Draws one icon at each found position of the current search that falls in the chart view.
// fe_GNDrawServiceIcons runs the pass between REDRAW_CancelShipAndCursor and
// REDRAW_PlaceShipAndCursor: placeOf turns a position in metres into a chart-area point,
// prepareIcon picks the picture, and the bitmap is drawn there. The items share one search kind,
// so they share one picture too.
constexpr int32_t kLastStatusWithoutResults = 6;
constexpr int32_t kLargeSymbols = 2;
constexpr int32_t kToChartArea = 1;
// The service icon: 24 x 24 one-bit rows of 3 bytes, on white (15).
constexpr int32_t kServiceRows = 24;
constexpr int32_t kServiceRowBytes = 3;
constexpr int32_t kServiceBackground = 15;
constexpr uint8_t kServiceImage = 1;

// The marker of a search mark's source and the colour it becomes.
struct Recolour {
    int32_t colour;
    int32_t marker;
};

// The icon of a search kind, its picture prepared in its bitmap slot.
KtxStatus prepareIcon(FrontEndDBase* db, const FeGNSearch& search, DaBitmap* icon)
{
    const bool large = fe_GetSymbolSize() == kLargeSymbols;
    // Edition marks and normal-size ports go through here. The marker must be 11, 1, 4 or 5,
    // because dam_MarkSource returns a null pointer for others.
    auto mark = [&](Recolour r) {
        *icon = DaBitmap{DAM_TABLE_MARK, 0, 1, 1};
        return COL_ChangeBitmapColor(dam_MarkSource(r.marker), Bitmap_21x21, DAM_MARK_BYTES, r.colour, r.marker);
    };
    // The edition's table is consulted first, so a kind listed there overrides the switch below.
    // These marks stay 21 x 21 even with large symbols.
    for (int32_t k = 0; k < dam_EditionIcons.markKinds; ++k) {
        const DamSearchMark& m = dam_EditionIcons.marks[k];
        if (search.kind == m.kind) {
            return mark({m.colour, m.marker});
        }
    }
    switch (search.kind) {
    case DAM_SEARCH_TIDES:
    case DAM_SEARCH_CURRENTS:
        *icon = DaBitmap{large ? DAM_TABLE_STATION_LARGE : DAM_TABLE_STATION,
                         static_cast<uint8_t>(search.kind == DAM_SEARCH_TIDES ? 0 : 1), 1, 1};
        return KTX_SUCCESS;
    case DAM_SEARCH_PORTS:
        if (large) {
            *icon = DaBitmap{DAM_TABLE_MARK_LARGE, 0, 1, 1};
            // Marker 5 is the one marker for which dam_LargeMarkSource has a picture.
            return COL_ChangeBitmapColor(dam_LargeMarkSource(5), Bitmap_34x34, DAM_MARK_LARGE_BYTES, 13, 5);
        }
        return mark({13, 5});
    default: {
        // A service: its own icon in the port-service icon colour.
        *icon = DaBitmap{DAM_TABLE_SERVICE, kServiceImage, 1, 1};
        const int32_t colour = fe_GetColorIndex(fe_PCONST_GetPortServIconColor(db->settings));
        // The offset of kServiceImage icons into the slot must match the image number put in *icon
        // above, or another picture would be drawn.
        return COL_ExpandBitmap(search.serviceIcon, Bitmap_24x24R + kServiceImage * FE_ICON24_BYTES, colour,
                                kServiceBackground, kServiceRows, kServiceRowBytes);
    }
    }
}

// The chart-area point of a found item; *shown 0 when it lies outside the
// map or the view.
KtxStatus placeOf(const MapContext* map, const NvMeterPos& position, WinPosition* point, int32_t* shown)
{
    *shown = 0;
    ChPixel absolute{};
    KtxStatus result = ch2_MeterToPixel(map, &position, &absolute);
    // Tested before the fatal check so that an item off the map is left out quietly instead of
    // ending the whole drawing.
    if (result == CH2_OUTSIDE_MAP || result == CH2_PIXEL_CLAMPED) {
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t inside = 0;
    result = ch2_IsPointInsideView(map, &absolute, 0, &inside);
    // Both cases leave *shown at 0; the caller tells them apart by the returned code.
    if (ktx_IsFatal(result) || !inside) {
        return result;
    }
    ChPixel view{};
    result = ch2_RelativePixels(map, &absolute, &view);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const WinPosition relative{view.x, view.y};
    result = fe_ManagePointOnChartArea(&relative, kToChartArea, point);
    *shown = ktx_IsFatal(result) ? 0 : 1;
    return result;
}

} // namespace

KtxStatus fe_GNDrawServiceIcons(FrontEndDBase* db)
{
    const FeGNSearch& search = db->gnSearch;
    // Leaves before the ship and cursor are touched: status 6 still returns here, 7 draws.
    if (search.mode == FE_GN_NO_RESULT || REDRAW_GetStatus() <= kLastStatusWithoutResults) {
        return KTX_SUCCESS;
    }
    KtxStatus result = REDRAW_CancelShipAndCursor(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = dam_BeginIcons(&ChRotWin, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    MapContext* map = nullptr;
    result = fe_GetMapContext(&map, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Bounds the index into positions; a negative count becomes 0, and the closing steps still
    // run.
    const int32_t found = std::clamp(search.found, 0, FE_GN_ITEMS);
    for (int32_t i = 0; i < found; ++i) {
        WinPosition point{};
        int32_t shown = 0;
        result = placeOf(map, search.positions[i], &point, &shown);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!shown) {
            // Skips this item alone, since a later one may still be in view.
            continue;
        }
        DaBitmap icon{};
        result = prepareIcon(db, search, &icon);
        if (!ktx_IsFatal(result)) {
            result = WN_CHDrawBitmap(&ChRotWin, point.x + dam_EditionIcons.iconShift, point.y + dam_EditionIcons.iconShift, &icon, &scrfull);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    result = dam_EndIcons(&ChRotWin);
    // Each closing step runs only if the one before it was not fatal, so the first fatal code is
    // the one returned.
    if (!ktx_IsFatal(result)) {
        result = fe_GNBlinkingIconStart(db);
    }
    if (!ktx_IsFatal(result)) {
        result = REDRAW_PlaceShipAndCursor(db);
    }
    return result;
}
