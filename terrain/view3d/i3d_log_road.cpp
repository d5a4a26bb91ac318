/*
 * Formats the view's printf-style messages into a 512-byte buffer, cutting text beyond 511
 * characters, and passes them with their level to log_3d_text.
 */
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <cstdarg>
#include <cstdio>

void I3D_LogV(int32_t level, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    log_3d_text(0, level, 0, text);
}

void I3D_Log(int32_t level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    I3D_LogV(level, format, args);
    va_end(args);
}
