// The road program's dataset texts, to its log entry; the link-file lock,
// a semaphore since the run that opens a link file and the paused loop
// that closes it are different threads.
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_dataset.h"

#include <cerrno>

namespace {

constexpr int32_t kInformation = 0;
constexpr int32_t kError = 1;

} // namespace

void I3D_ReportDatasetOpened(const char* path) { I3D_Log(kInformation, "M3dOpenDataset: opening dataset %s \n", path); }

void I3D_ReportDatasetFailed(const char* path, int32_t code)
{
    I3D_Log(kError, "ERR3D M3dOpenDataset: failed opening dataset %s ( #%d )\n", path, code);
}

void I3D_ReportLinkFileFailed(const char* path, int32_t code)
{
    I3D_Log(kError, "ERR3D M3dOpenTextureLinkFile: failure in opening texture link file %s ( #%d )\n", path, code);
}

void I3D_ReportPlaceholder() { I3D_Log(kInformation, "* Opening DUMMY dataset *\n"); }

void I3D_TakeLinkFileLock()
{
    while (sem_wait(&gI3DControl.linkFileLock) != 0 && errno == EINTR) {
    }
}

void I3D_GiveLinkFileLock() { sem_post(&gI3DControl.linkFileLock); }
