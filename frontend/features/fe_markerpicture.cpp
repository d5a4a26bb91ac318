// The marker symbols' pictures and the drawing of the whole group.
#include "frontend/features/fe_marker.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_tables.h"

#include "backend/rtm.h"

// Turns marker symbols into pictures and draws the markers of the line. A symbol is mapped to a
// shape number, which gives the picture's place in a packed bitmap table. Drawing walks the line
// from its first handle to its last, and a full redraw also finds the home marker on the way.
const int32_t Marker24x24_ShapeId[FE_MARKER_SYMBOLS] = {0, 1, 2, 3, 4, 5, 6, 7};
// Shifted by one against the large table: symbol 2 is shape 3 here, at byte 3 * FE_MARKER16_BYTES.
const int32_t Marker16x16_ShapeId[FE_MARKER_SYMBOLS] = {1, 2, 3, 4, 5, 6, 7, 8};

namespace {
constexpr int32_t kKeyIndex = 15;
}

// An unknown symbol gets the home picture. The scratch buffer must hold FE_SHIP_ICON_BYTES for a
// large picture, FE_MARKER16_BYTES otherwise.
KtxStatus fe_SUB_MarkerPicture(int32_t symbol, bool large, int32_t newIndex, uint8_t* scratch)
{
    if (symbol < 0 || symbol >= FE_MARKER_SYMBOLS) {
        symbol = FE_MARKER_HOME;
    }
    // A scratch copy: the tables keep colour 15.
    const uint8_t* source = large ? Bitmap_24x24CS + Marker24x24_ShapeId[symbol] * FE_SHIP_ICON_BYTES
                                  : Bitmap_16x16CS + Marker16x16_ShapeId[symbol] * FE_MARKER16_BYTES;
    return COL_ChangeBitmapColor(source, scratch, large ? FE_SHIP_ICON_BYTES : FE_MARKER16_BYTES, newIndex,
                                 kKeyIndex);
}

namespace {

// Draws every marker of the line in order; home is set to the points with
// symbol 0 when asked.
KtxStatus drawAll(FrontEndDBase* db, bool findHome)
{
    void* page = fe_MarkerPage();
    uint8_t* info = fe_markerinfo::of(db);
    uint32_t handle = RTM_NO_HANDLE;
    KtxStatus result = rtm_GetFirstOfLine(page, &handle);
    if (result != KTX_SUCCESS) {
        // A line without a first marker is not an error: nothing is drawn.
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    while (handle != RTM_NO_HANDLE) {
        if (findHome && fe_MarkerSymbolOf(page, handle) == FE_MARKER_HOME) {
            fe_markerinfo::setHome(info, handle);
        }
        result = fe_SUB_DrawMarker(db, handle);
        uint32_t next = RTM_NO_HANDLE;
        if (ktx_IsFatal(result) || rtm_SHPH_GetNext(page, handle, &next) != KTX_SUCCESS) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
        handle = next;
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus fe_SUB_DrawAllMarkers(FrontEndDBase* db) { return drawAll(db, false); }

// Home is cleared first, so a group without symbol 0 ends with none; with several, the last one
// wins.
KtxStatus fe_RedrawMarkers(FrontEndDBase* db)
{
    fe_markerinfo::setHome(fe_markerinfo::of(db), RTM_NO_HANDLE);
    return drawAll(db, true);
}
