// The outdoor editions' dataset texts, on the standard output; no
// link-file lock.
#include "terrain/view3d/i3d_dataset.h"

#include <cstdio>

void I3D_ReportDatasetOpened(const char* path) { std::printf("%s\n", path); }

void I3D_ReportDatasetFailed(const char* path, int32_t code)
{
    std::printf("ERR3D I3D_OpenDataset: failed opening dataset %s ( #%d )\n", path, code);
}

void I3D_ReportLinkFileFailed(const char* path, int32_t code)
{
    std::printf("ERR3D I3D_OpenTextureLinkFile: failure in opening texture link file %s ( #%d )\n", path, code);
}

void I3D_ReportPlaceholder() { std::printf("* Opening DUMMY dataset *\n"); }

// Both lock calls are empty but must exist, since the shared open and close of the link file make
// them in either build. Outdoors an open therefore never waits for another run's close.
void I3D_TakeLinkFileLock() {}

void I3D_GiveLinkFileLock() {}
