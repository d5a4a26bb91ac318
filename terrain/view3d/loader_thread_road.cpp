// The road program's loader thread: its stop waits for the thread's end;
// its texts go to the road program's log entry.
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/loader.h"

#include <cstdarg>

namespace {

constexpr int32_t kInformation = 0;
constexpr int32_t kError = 1;

} // namespace

int32_t LoaderShutDown()
{
    if (!gLoaderThreadRunning) {
        return 0;
    }
    if (pthread_cancel(gLoaderThread) != 0) {
        I3D_Log(kError, "LoaderShutDown - mtThread_Kill - Error \n");
        return -1;
    }
    if (pthread_join(gLoaderThread, nullptr) != 0) {
        I3D_Log(kError, "LoaderShutDown - mtThread_Join - Error \n");
        return -1;
    }
    gLoaderThreadRunning = false;
    return 0;
}

void LoaderPrint(int32_t level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    I3D_LogV(level, format, args);
    va_end(args);
}

void LoaderReportLoaded(int32_t tile) { I3D_Log(kInformation, "LoaderDoLoad - tile %d loaded", tile); }

void LoaderReportInitFailure(int32_t step)
{
    I3D_Log(kError, step == LOADER_NO_SEMAPHORE ? "LoaderInit - sem_init - error\n"
                                                : "LoaderInit - pthread_create or pthread_setschedparam - error\n");
}
