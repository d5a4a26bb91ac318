#include "road/render/tests/render_calls.h"

#include "road/core/app/road_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/render/render_neighbours.h"
#include "road/router/RouterTypes.h"
#include "ui/graphics.h"

#include <vector>

int32_t g_nTravelMode = 3;

std::vector<MapWindowEvent>& render_MapWindowEvents()
{
    static std::vector<MapWindowEvent> events;
    return events;
}

int32_t& render_MapWindowFocusCount()
{
    static int32_t count = 0;
    return count;
}

MapWindowHooks& render_MapWindowHooks()
{
    static MapWindowHooks hooks;
    return hooks;
}

std::vector<CursorDrawn>& render_CursorsDrawn()
{
    static std::vector<CursorDrawn> drawn;
    return drawn;
}

int32_t& render_CursorSetting()
{
    static int32_t setting = 0;
    return setting;
}

KtxStatus map_window_event(int32_t code, void* input)
{
    render_MapWindowEvents().push_back({code, input ? *static_cast<const int32_t*>(input) : 0});
    const auto& hook = render_MapWindowHooks().event;
    return hook ? hook(code, input) : KTX_SUCCESS;
}

KtxStatus map_window_focus()
{
    ++render_MapWindowFocusCount();
    const auto& hook = render_MapWindowHooks().focus;
    return hook ? hook() : KTX_SUCCESS;
}

GrContext* map_picture_context()
{
    if (GrContext* picture = render_MapWindowHooks().picture) {
        return picture;
    }
    static std::vector<uint32_t> pixels(512 * 256);
    static GrContext gc{};
    static const bool ready = gr_InitGC(&gc, 512, 512, pixels.data()) == KTX_SUCCESS;
    (void)ready;
    return &gc;
}

uint32_t wm_CursorDraw(POINT* point, int32_t colour)
{
    if (point->x < 0) {
        point->x = 0;
    }
    if (point->y < 0) {
        point->y = 0;
    }
    render_CursorsDrawn().push_back({point->x, point->y, colour});
    GrContext* gc = map_picture_context();
    const uint16_t saved = gc->color;
    const uint8_t mode = gc->rasterMode;
    gr_SetColor(gc, static_cast<uint16_t>(colour));
    gr_SetGMode(gc, GR_MODE_XOR);
    gr_SetPixelSize(gc, 1);
    const auto line = [gc](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        gr_SetAbsPenPos(gc, x0, y0);
        gr_DrawAbsLine(gc, x1, y1);
    };
    line(0, point->y, 512, point->y);
    line(point->x, 0, point->x, 512);
    if (render_CursorSetting() == 3) {
        line(point->x - 10, point->y - 10, point->x + 10, point->y + 10);
        line(point->x - 10, point->y + 10, point->x + 10, point->y - 10);
    }
    gr_SetColor(gc, saved);
    gr_SetGMode(gc, mode);
    return KTX_SUCCESS;
}
