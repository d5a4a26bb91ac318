// A window of 48 x 48 pixels that is one drawing area, as the runway view
// has one; pixels read with y upward from the bottom row.
#pragma once

#include "frontend/core/fe_windows.h"

#include "ui/graphics.h"
#include "ui/wn_api.h"

struct DrawAreaWindow {
    DrawAreaWindow()
    {
        info.pixelArea = pixels;
        info.windowInit = &wn;
        fe_DescribeWidgets(&info, WK_DRAW_AREA, 1, &area, widgets, &control);
    }
    uint16_t At(int32_t x, int32_t y) { return gf_GetPixel(&frame.context, x, 47 - y); }
    uint32_t pixels[48 * 48 / 2] = {};
    WnInit wn = {0, 0, 48, 48, 0, 0, 0, 0, {257, 0}, 1, 0x8410, 0x8410, 0, 0, 0, 0, 0, 0};
    DrawAreaInit area = {{0, 0, 48, 48, 0x01000001u, 0x8410, 0x0000}, 0, 0, 0, 0, 0x8410, 0x0000};
    Widget widgets[1];
    DrawAreaControl control{};
    WinInitInfo info{};
    WD frame{};
};
