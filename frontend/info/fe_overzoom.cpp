// The over-zoom test (whether one more zoom-in stays within the chart's own
// detail at the reference point) and the over-zoom indicator's labels.
#include "frontend/info/fe_rangewin.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"

#include "chart/ch2_map.h"
#include "chart/cha.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kCursorMode = 2;
constexpr uint32_t kHighestLevel = 15;
constexpr int32_t kDepthLabel = 0;
constexpr int32_t kStateLabel = 1;
constexpr int32_t kTextOverZoom = 163;
constexpr int32_t kTextZoomIn = 611;
constexpr int32_t kTextEmpty = 99;
constexpr int32_t kDepthUnitTexts[] = {49, 50, 51};  // metres, feet, fathoms

bool contains(const MapHeader& map, int32_t x, int32_t y)
{
    // Both edges count as inside, so a point on a border shared by two maps belongs to both, and
    // the level decides between them.
    return x >= map.xMin && x <= map.xMax && y >= map.yMin && y <= map.yMax;
}

// The level word of a map header: the second of the four words ending it.
uint32_t levelOf(const MapHeader& map) { return map.item13[1]; }

} // namespace

// The reference point is looked up in the chart directory, the finest map covering it gives a
// level, and half the present range is compared with a threshold derived from that level. On a
// fatal status *available is not written, so callers must check the result first.
KtxStatus IsNextRangeAvailable(FrontEndDBase* db, int32_t* available)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The cursor is the reference point in plan status or in cursor mode 2, otherwise the ship.
    const bool cursor = db->status == FE_ST_PLAN || db->cursor.mode == kCursorMode;
    const int32_t x = cursor ? db->cursor.x : db->ship.x;
    const int32_t y = cursor ? db->cursor.y : db->ship.y;
    MapDirectory* directory = nullptr;
    KtxStatus result = fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const MapHeader* finest = nullptr;
    // A missing directory counts as empty, and the cap at CH2_MAX_MAPS keeps the loop within that
    // many entries whatever count is stored.
    const int32_t count = directory ? std::min(directory->count, CH2_MAX_MAPS) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const MapHeader& map = directory->maps[i];
        // A lower level word means finer detail. The strict comparison keeps the first of several
        // equal maps.
        if (contains(map, x, y) && (!finest || levelOf(map) < levelOf(*finest))) {
            finest = &map;
        }
    }
    // When no listed map covers the point, the header of the current map context stands in.
    // Without a context the header stays zeroed and gives level 0.
    MapHeader current{};
    if (!finest) {
        MapContext* context = nullptr;
        result = fe_GetMapContext(&context, CHA_FAMILY_CHART);
        if (!ktx_IsFatal(result) && context) {
            result = ch2_GetMapHeader(context, &current);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        finest = &current;
    }
    // Levels above the highest answer as the highest.
    const uint32_t level = std::min(levelOf(*finest), kHighestLevel);
    // The threshold is 2 to the power of level - 3. Level 10 gives 128, so a range of 256 still
    // allows a zoom-in (128 >= 128) while 250 does not (125). Level 0 gives 0.125.
    const double threshold = std::ldexp(1.0, static_cast<int>(level) - 3);
    *available = db->chartRange * 0.5 >= threshold ? 1 : 0;
    return KTX_SUCCESS;
}

KtxStatus fe_UpdateOverZoomWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    MapContext* context = nullptr;
    KtxStatus result = fe_GetMapContext(&context, CHA_FAMILY_CHART);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t state = kTextEmpty;
    if (context) {
        const int32_t view = context->zoom.zoom;
        const int32_t own = context->header.storedPixelShift;
        // A view zoom below the map's own shift shows the over-zoom text. Above it the zoom-in
        // text always appears; when the two are equal it appears only if the next range is
        // available. Without a context the label is the empty text.
        if (view < own) {
            state = kTextOverZoom;
        } else {
            int32_t available = 0;
            result = IsNextRangeAvailable(db, &available);
            if (ktx_IsFatal(result)) {
                return result;
            }
            if (available == 1 || view > own) {
                state = kTextZoomIn;
            }
        }
    }
    result = WN_LLSetLangCode(&OverZoomWD, kStateLabel, state, &scrfull);
    const int32_t depthUnit = pc_GetInt(db->settings, PC_DEPTH_UNIT);
    // The setting counts from 1 and the table from 0, so 2 picks entry 1, feet. A value outside 1
    // to 3 leaves the depth label as it was.
    if (!ktx_IsFatal(result) && depthUnit >= 1 && depthUnit <= 3) {
        result = WN_LLSetLangCode(&OverZoomWD, kDepthLabel, kDepthUnitTexts[depthUnit - 1], &scrfull);
    }
    return result;
}

KtxStatus fe_OpenOverZoomWin(FrontEndDBase* db, int32_t x, int32_t y)
{
    // The labels are set before the window opens, so it appears with current texts; a fatal update
    // keeps it closed.
    const KtxStatus result = fe_UpdateOverZoomWin(db);
    return ktx_IsFatal(result) ? result : fe_WD_OpenWin(&OverZoomWD, x, y);
}

KtxStatus fe_CloseOverZoomWin()
{
    const int32_t state = OverZoomWD.windowControl.state;
    // A window in neither shown state is left alone and reported as success, so closing twice does
    // no harm.
    return state == WST_SHOWN || state == WST_SHOWN_GC ? fe_WD_CloseWin(&OverZoomWD, -1, -1) : KTX_SUCCESS;
}
