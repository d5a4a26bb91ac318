// The outdoor editions' loader thread: its stop, and its texts on the
// standard output.
#include "terrain/view3d/loader.h"
#include "terrain/view3d/mt_lib.h"

#include <cstdarg>
#include <cstdio>

int32_t LoaderShutDown()
{
    if (!gLoaderThreadRunning) {
        return 0;
    }
    if (mtThread_Kill(gLoaderThread) != 0) {
        return -8;
    }
    gLoaderThreadRunning = false;
    return 0;
}

void LoaderPrint(int32_t, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

void LoaderReportLoaded(int32_t tile) { std::fprintf(stderr, "tile %d loaded\n", tile); }

void LoaderReportInitFailure(int32_t) {}
