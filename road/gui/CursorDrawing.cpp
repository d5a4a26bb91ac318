// The map cursor's cross: a horizontal and a vertical line across the whole
// 512 x 512 map picture through the point, and in cursor mode 3 a diagonal
// cross reaching 10 pixels from it on each axis, drawn in exclusive-or mode
// so that drawing it again at the same point erases it.
#include "road/core/CNewRVXController.h"
#include "road/gui/wm_windows.h"
#include "road/render/render_neighbours.h"
#include "road/router/RouterTypes.h"
#include "ui/graphics.h"

#include <algorithm>

namespace {
constexpr uint32_t kResult = 0x80000000u;
} // namespace

uint32_t wm_CursorDraw(POINT* point, int32_t colour)
{
    point->x = std::max(point->x, 0);
    point->y = std::max(point->y, 0);
    GrContext* gc = map_picture_context();
    const uint16_t savedColour = gc->color;
    const uint8_t savedMode = gc->rasterMode;
    gr_SetColor(gc, static_cast<uint16_t>(colour));
    gr_SetGMode(gc, GR_MODE_XOR);
    gr_SetPixelSize(gc, 1);
    const auto line = [gc](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        gr_SetAbsPenPos(gc, x0, y0);
        gr_DrawAbsLine(gc, x1, y1);
    };
    line(0, point->y, 512, point->y);
    line(point->x, 0, point->x, 512);
    CNewRVXController* controller = GetController();
    if (controller && controller->getCursorMode() == CURSOR_POINT_MOVE) {
        line(point->x - 10, point->y - 10, point->x + 10, point->y + 10);
        line(point->x - 10, point->y + 10, point->x + 10, point->y - 10);
    }
    gr_SetColor(gc, savedColour);
    gr_SetGMode(gc, savedMode);
    return kResult;
}
