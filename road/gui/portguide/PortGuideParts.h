// What the port guide's windows share: a window created at its place when
// first used, a description of a window with draw areas, and the first
// fatal result of a run of steps.
#pragma once

#include "road/gui/CWin.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/win_drawarea.h"

#include <initializer_list>

struct PortGuideWin : CWin {
    PortGuideWin(WD* window, const WinInitInfo* descriptor, int16_t left, int16_t bottom)
    {
        Init(window, descriptor, left, bottom, &scrfull);
        Create();
    }
};

// The window record over its pixels with the areas (none when 0).
inline const WinInitInfo* portguide_Describe(WinInitInfo* info, uint32_t* pixels, const WnInit* window,
                                             int32_t areas = 0, const DrawAreaInit* inits = nullptr,
                                             Widget* widgets = nullptr, DrawAreaControl* controls = nullptr)
{
    *info = WinInitInfo{};
    info->pixelArea = pixels;
    info->windowInit = window;
    if (areas > 0) {
        panel_Place(info, WK_DRAW_AREA, areas, inits, widgets, controls);
    }
    return info;
}

inline uint32_t portguide_FirstFailure(std::initializer_list<uint32_t> results)
{
    for (uint32_t result : results) {
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
