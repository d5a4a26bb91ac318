#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <cstdarg>
#include <cstdio>

void I3D_Log(int32_t level, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log_3d_text(0, level, 0, text);
}
