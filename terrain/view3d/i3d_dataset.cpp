/*
 * Opens, replaces and closes the terrain dataset and the texture link file of the 3D view. Opening
 * a dataset resets tiles and textures, then takes over its origin and its side of the 180th
 * meridian, on which the signs and I3D_IsInDataset depend. The refiner's geometry buffers are
 * emptied only while its ready semaphore is held. The link-file lock stays taken from a successful
 * open until the matching close.
 */
#include "terrain/view3d/i3d_dataset.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/v3d_math.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool linkFileOpen = false;  // by I3D_OpenTextureLinkFile, holding the link-file lock

void emptyBuffersHeld()
{
    // A signal can end the wait without the semaphore being taken, so the wait is repeated; going
    // on would post one count too many.
    while (sem_wait(&gRefinerReadySem) != 0 && errno == EINTR) {
    }
    Refiner_EmptyBuffers();
    sem_post(&gRefinerReadySem);
}

void setLibraryDataPath()
{
    char path[CONF3D_STRING_SIZE + 2];
    std::snprintf(path, sizeof path, "%s/", gConfigData[CONF3D_DAMDATAPATH].stringValue);
    SetDataPath(path);
}

void originChanged()
{
    // The signs are placed relative to the origin, so they are reset before the new one is set.
    ResetNavSigns();
    SetNavSignsOrigin(gI3D.originX, gI3D.originY);
}

} // namespace

int32_t I3D_TypeOfBounds(double minX, double maxX)
{
    // East is tested first: bounds that pass both limits give 360.
    if (maxX > I3D_MERCATOR_HALF) {
        return I3D_DATASET_EAST;
    }
    if (minX < -I3D_MERCATOR_HALF) {
        return I3D_DATASET_WEST;
    }
    return 0;
}

int32_t I3D_OpenDataset(const char* name)
{
    // When the named dataset is already open, the reload is skipped and only the origin, type and
    // signs below are set again.
    if (!DatasetIsOpen() || std::strcmp(gI3D.currentDataset, name) != 0) {
        I3D_CloseDataset();
        char path[I3D_PATH_SIZE * 2];
        std::snprintf(path, sizeof path, "%s/%s.dds", gI3D.basePath, name);
        if (!OpenDataset(path)) {
            I3D_ReportDatasetFailed(path, I3D_NO_DATASET_FILE);
            return I3D_NO_DATASET_FILE;
        }
        I3D_ReportDatasetOpened(path);
        setLibraryDataPath();
        std::snprintf(gI3D.currentDataset, sizeof gI3D.currentDataset, "%s", name);
        I3D_ResetTileAndTxt();
        TileResMgr_AlignToDataset();
    }
    if (DatasetIsOpen()) {
        double x = 0.0;
        double y = 0.0;
        GetDatasetOrigin(&x, &y);
        // The header's origin, held to the 32-bit range.
        gI3D.originX = v3d_Saturate(x);
        gI3D.originY = v3d_Saturate(y);
        double rect[4];
        GetDatasetExtents(rect);
        gI3DDatasetType = I3D_TypeOfBounds(rect[0], rect[2]);
        originChanged();
    }
    return 0;
}

void I3D_CloseDataset()
{
    // A placeholder has no dataset file to close, so nothing is reset or emptied.
    if (gI3D.placeholder) {
        return;
    }
    I3D_ResetTileAndTxt();
    while (sem_wait(&gRefinerReadySem) != 0 && errno == EINTR) {
    }
    // Closing and emptying share one hold of the semaphore, so that whoever waits for it never
    // finds the old geometry with the dataset already closed.
    CloseDataset();
    Refiner_EmptyBuffers();
    sem_post(&gRefinerReadySem);
}

void OpenDummyDataset()
{
    I3D_CloseDataset();
    I3D_ReportPlaceholder();
    setLibraryDataPath();
    std::snprintf(gI3D.currentDataset, sizeof gI3D.currentDataset, "%s", I3D_DUMMY_DATASET);
    I3D_ResetTileAndTxt();
    TileResMgr_AlignToDataset();
    emptyBuffersHeld();
    gBarca.depthMark = BARCA_NO_DEPTH;
    I3D_BoatPosition(&gI3D.originX, &gI3D.originY);
    std::printf("Dummy dataset ORIGIN: %d %d \n", gI3D.originX, gI3D.originY);
    // The placeholder has no extents; the boat's x serves as both bounds.
    gI3DDatasetType = I3D_TypeOfBounds(gI3D.originX, gI3D.originX);
    originChanged();
}

int32_t I3D_OpenTextureLinkFile(const char* name)
{
    // Gives back the lock of a link file still open. Without this, a second open in the road build
    // would wait for a lock that its own first open holds.
    I3D_CloseTextureLinkFile();
    char path[I3D_PATH_SIZE * 2];
    std::snprintf(path, sizeof path, "%s/%s.d2t", gI3D.basePath, name);
    I3D_TakeLinkFileLock();
    if (!OpenTextureLinkFile(path)) {
        // No file open: the lock is not held for it.
        I3D_GiveLinkFileLock();
        I3D_ReportLinkFileFailed(path, I3D_NO_LINK_FILE);
        return I3D_NO_LINK_FILE;
    }
    linkFileOpen = true;
    return 0;
}

void I3D_CloseTextureLinkFile()
{
    CloseTextureLinkFile();
    // Closing with no file open must not post, or the binary semaphore would rise to 2 and let two
    // holders in.
    if (linkFileOpen) {
        linkFileOpen = false;
        I3D_GiveLinkFileLock();
    }
}

int32_t I3D_IsInDataset(double x, double y)
{
    // Brings x to the dataset's side of the meridian: with type 360, -20000000 becomes 20076600.
    if (gI3DDatasetType == I3D_DATASET_EAST && x < 0) {
        x += I3D_MERCATOR_TURN;
    } else if (gI3DDatasetType == I3D_DATASET_WEST && x > 0) {
        x -= I3D_MERCATOR_TURN;
    }
    const double rect[4] = {x, y, x + 1.0, y + 1.0};
    int32_t tile = 0;
    const int32_t count = GetTilesInRect(rect, 0, &tile, 1);
    return count > 0 ? count : 0;
}
