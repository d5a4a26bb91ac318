// The map cursor's cross: a horizontal and a vertical line across the whole
// 512 x 512 map picture through the point, and in cursor mode 3 a diagonal
// cross reaching 10 pixels from it on each axis, drawn in exclusive-or mode
// so that drawing it again at the same point erases it.
#include "road/core/CNewRVXController.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "road/render/render_neighbours.h"
#include "road/router/RouterTypes.h"
#include "ui/graphics.h"

#include <algorithm>

namespace {
constexpr int32_t kAcross = 512;
constexpr int32_t kStroke = 10;
} // namespace

uint32_t wm_CursorDraw(POINT* point, int32_t colour)
{
    point->x = std::max(point->x, 0);
    point->y = std::max(point->y, 0);
    const int32_t x = point->x;
    const int32_t y = point->y;
    GrContext* gc = map_picture_context();
    const uint16_t keptColour = gr_GetColor(gc);
    const uint8_t keptMode = gc->rasterMode;
    PanelSteps draw;
    draw.step([&] { return gr_SetColor(gc, static_cast<uint16_t>(colour)); });
    // With the brush as drawing tool the mode answers a warning, not a
    // failure: the lines are still drawn.
    draw.step([&] { return gr_SetGMode(gc, GR_MODE_XOR); });
    draw.step([&] { return gr_SetPixelSize(gc, 1); });
    const auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        draw.step([&] { return gr_SetAbsPenPos(gc, x0, y0); });
        draw.step([&] { return gr_DrawAbsLine(gc, x1, y1); });
    };
    CNewRVXController* controller = GetController();
    if (controller && controller->getCursorMode() == CURSOR_POINT_MOVE) {
        line(x - kStroke, y - kStroke, x + kStroke, y + kStroke);
        line(x - kStroke, y + kStroke, x + kStroke, y - kStroke);
    }
    line(0, y, kAcross, y);
    line(x, 0, x, kAcross);
    gr_SetColor(gc, keptColour);
    gr_SetGMode(gc, keptMode);
    return draw.failed() ? draw.result : KTX_SUCCESS;
}
