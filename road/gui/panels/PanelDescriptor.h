// Putting a road panel's widget arrays into its static window descriptor.
#pragma once

#include "ui/wgl_border.h"
#include "ui/win_simple.h"
#include "ui/win_types.h"

// Sets the count and the three arrays of one widget kind.
inline void panel_Place(WinInitInfo* info, int32_t kind, int32_t count, const void* inits, Widget* widgets,
                        void* controls)
{
    const int p = win_PositionOf(kind);
    info->counts[p] = count;
    info->initArrays[p] = inits;
    info->widgetArrays[p] = widgets;
    info->controlArrays[p] = controls;
}

// A window record without border or title, filled with the background.
inline WnInit panel_Window(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    WnInit wn{};
    wn.x = x;
    wn.y = y;
    wn.width = width;
    wn.height = height;
    wn.plain[0] = 257;
    wn.usePattern = 1;
    wn.background = background;
    wn.second = background;
    return wn;
}

// A one-pixel outline in the colour, not filled.
inline RectangleInit panel_Outline(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour,
                                   uint16_t background)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB | WGL_BORDER_OUTLINE, colour, background},
                         0, {1, 1}, 0, 8, {0, 0}, 0, colour, colour, colour, colour};
}
