// The selected place drawn on the chart by its service's picture, placed as
// the edition places it: in its own colours, or highlighted with colour 11
// of the picture in the service's colour.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/fe_serviceicons.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "chart/dam_icons.h"
#include "ui/wgl_screen.h"

namespace {

// Converts the selected place from metres to a chart-area pixel, picks the picture for its service
// and draws it from a scratch copy. Recolouring touches only the copy, so the source pictures stay
// as they are for the next blink. A place that cannot be shown is no error: the call succeeds
// without drawing.
constexpr int32_t kToChartArea = 1;
constexpr int32_t kRows24 = 24;
constexpr int32_t kRowBytes24 = 3;
constexpr uint8_t kServiceImage = 1;
constexpr int32_t kIconInk = 0, kIconBack = 15;

// A picture and its scratch copy in a bitmap slot.
struct Picture {
    // Null means that the picture comes from the icon in GN_SearchCtx instead of a table.
    const uint8_t* source;
    int32_t bytes;
    // Has to be the memory that the bitmap descriptor refers to, since the drawing call is given
    // only the descriptor.
    uint8_t* scratch;
    DaBitmap bitmap;
    // Side in pixels, from which the corner of the picture is worked out.
    int32_t size;
    // A 16-bit colour; prepare turns it into a palette index.
    uint16_t colour;
};

Picture pictureOf(int32_t iconCode, bool large)
{
    const auto builtIn = [large](int32_t n, uint16_t colour) {
        return large ? Picture{GN_Bitmap34x34 + n * GN_PICTURE34_BYTES, GN_PICTURE34_BYTES, Bitmap_34x34,
                               {DAM_TABLE_MARK_LARGE, 0, 1, 1}, 34, colour}
                     : Picture{GN_Bitmap21x21 + n * GN_PICTURE21_BYTES, GN_PICTURE21_BYTES, Bitmap_21x21,
                               {DAM_TABLE_MARK, 0, 1, 1}, 21, colour};
    };
    // The station pictures have their scratch copy inside their own table, at image
    // FE_STATION_SCRATCH, so that image cannot hold a picture of its own.
    const auto station = [large](int32_t n, uint16_t colour) {
        return large ? Picture{Bitmap_30x30 + n * FE_STATION30_BYTES, FE_STATION30_BYTES,
                               Bitmap_30x30 + FE_STATION_SCRATCH * FE_STATION30_BYTES,
                               {DAM_TABLE_STATION_LARGE, FE_STATION_SCRATCH, 1, 1}, 30, colour}
                     : Picture{Bitmap_18x18 + n * FE_STATION18_BYTES, FE_STATION18_BYTES,
                               Bitmap_18x18 + FE_STATION_SCRATCH * FE_STATION18_BYTES,
                               {DAM_TABLE_STATION, FE_STATION_SCRATCH, 1, 1}, 18, colour};
    };
    if (const fe_gn::BuiltIn* kind = fe_gn::builtInOfIcon(iconCode)) {
        return kind->station ? station(kind->chartPicture, kind->colour) : builtIn(kind->chartPicture, kind->colour);
    }
    // This picture is 24 pixels wide at either display size; large has no effect on it.
    return Picture{nullptr, 0, Bitmap_24x24R + kServiceImage * FE_ICON24_BYTES, {DAM_TABLE_SERVICE, kServiceImage, 1, 1},
                   24, 0x0010};
}

KtxStatus prepare(const Picture& p, bool highlighted)
{
    const int32_t colour = fe_GetColorIndex(p.colour);
    if (!p.source) {
        // The service's own icon: black on white, its ink in the colour
        // when highlighted.
        return COL_ExpandBitmap(reinterpret_cast<const uint8_t*>(&GN_SearchCtx.icon), p.scratch,
                                highlighted ? colour : kIconInk, kIconBack, kRows24, kRowBytes24);
    }
    // Without the highlight the old and the new colour are the same, which makes this a plain
    // copy.
    return COL_ChangeBitmapColor(p.source, p.scratch, p.bytes, highlighted ? colour : GN_PICTURE_HIGHLIGHT,
                                 GN_PICTURE_HIGHLIGHT);
}

// The place's chart-area pixel; false when it lies outside the map or the
// view.
bool placeOnChart(const NvMeterPos& position, WinPosition* point)
{
    // Each step needs the result of the one before, and any status other than KTX_SUCCESS, even a
    // non-fatal one, counts as not placeable.
    MapContext* map = nullptr;
    if (fe_GetMapContext(&map, 0) != KTX_SUCCESS || !map) {
        return false;
    }
    ChPixel absolute{};
    if (ch2_MeterToPixel(map, &position, &absolute) != KTX_SUCCESS) {
        return false;
    }
    int32_t inside = 0;
    ChPixel view{};
    // The view test comes before the conversion to view pixels, so a place outside the view never
    // reaches it.
    if (ch2_IsPointInsideView(map, &absolute, 0, &inside) != KTX_SUCCESS || !inside ||
        ch2_RelativePixels(map, &absolute, &view) != KTX_SUCCESS) {
        return false;
    }
    const WinPosition relative{view.x, view.y};
    return fe_ManagePointOnChartArea(&relative, kToChartArea, point) == KTX_SUCCESS;
}

} // namespace

KtxStatus fe_SUB_GNDrawHighLitePort(FrontEndDBase* db, int32_t highlighted)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos place{};
    WinPosition point{};
    if (!fe_gn::selectedPlace(db, name, &place) || !placeOnChart(place, &point)) {
        return KTX_SUCCESS;
    }
    const bool large = pc_GetInt(db->settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED;
    Picture picture = pictureOf(db->gnSearch.kind, large);
    // The corner depends on the size, so the picture has to be chosen first.
    WinPosition corner = fe_gn::highlightCorner(point, picture.size);
    const KtxStatus result = fe_Chain([&] { return prepare(picture, highlighted == 1); },
                                      [] { return dam_BeginIcons(&ChRotWin, FE_MODE_REPLACE); },
                                      [&] { return fe_DrawPortBitmapOnChartArea(&ChRotWin, &scrfull, &picture.bitmap, &corner); });
    // Called after a failed drawing too, so that the icon drawing is ended on that path as well;
    // the earlier fatal status is the one returned.
    const KtxStatus ended = dam_EndIcons(&ChRotWin);
    return ktx_IsFatal(result) ? result : ended;
}
