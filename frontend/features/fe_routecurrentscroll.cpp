// The legs list's horizontal scroll bar, a position a page of the edition,
// at page 0.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "ui/win_control.h"

namespace {

// Builds the list's horizontal scroll bar out of a rectangle and a bitmap from the list window's
// own widget arrays. The arrays are checked for null, the state is reset to the edition's page
// count, and the widgets are attached before the bar is initialised with that state.
constexpr int32_t kFirstBarRectangle = 1;  // after the frame

} // namespace

KtxStatus fe_InitScrollBarOnRouteCurrentListWin(FrontEndDBase*)
{
    using namespace fe_routewin;
    const int rectangles = win_PositionOf(WK_RECTANGLE), bitmaps = win_PositionOf(WK_GBITMAP);
    Widget* rectangle = RouteCurrentListWD.widgetArrays[rectangles];
    Widget* bitmap = RouteCurrentListWD.widgetArrays[bitmaps];
    if (!rectangle || !bitmap) {
        return KTX_ERR_NULL;
    }
    sglRouteCurrentListHorzInfo = SbListState{legsLayout.pages, 1, 0, 0, 0, 1};
    const KtxStatus attached =
        wex_SBAttachWidgets(&sglRouteCurrentListHorzSB, &rectangle[kFirstBarRectangle], &bitmap[0]);
    // A bar whose widgets could not be attached is not initialised.
    if (ktx_IsFatal(attached)) {
        return attached;
    }
    return ScrollBar_Init(&sglRouteCurrentListHorzSB, WEX_SB_HORIZONTAL | WEX_SB_FROM_UPPER_LEFT,
                          &sglRouteCurrentListHorzInfo);
}
