// The size of the chosen map on the screen.
#include "chart/ch2_map.h"

#include "chart/ch2_math.h"

#include <algorithm>

// Divides the map header's width and height by the zoom factor and caps each at the screen size: a
// width of 1000 at factor 2 gives 500, or 400 on a screen 400 wide.
KtxStatus ctk2r_GetViewSize(const MapContext* context, int32_t* width, int32_t* height)
{
    const double factor = context->zoom.zoomFactor;
    *width = std::min(ch2_Trunc(context->header.width / factor), context->screenWidth);
    *height = std::min(ch2_Trunc(context->header.height / factor), context->screenHeight);
    return KTX_SUCCESS;
}

KtxStatus ctk2_GetViewSize(int32_t* width, int32_t* height) { return ctk2r_GetViewSize(&stkMapContext, width, height); }
