/*
 * Keeps a fixed table of dataset names and their bounds, and searches it for a dataset with a tile
 * at a given point. The names are put into the slots first, then UpdateDdsRects reads the bounds
 * for the first slots, and LookForValidDds walks those rectangles and opens the candidates. Both
 * only try the dataset lock and report I3D_NO_DATASETS when another thread has it.
 */
#include "terrain/view3d/ddsmgr.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_edition.h"

#include <cstdio>
#include <cstring>
#include <mutex>

char sDdsNameMatrix[DDS_SLOTS][DDS_NAME_SIZE];
char* sDdsNameList[DDS_SLOTS];
int32_t sDdsCount = 0;
DdsRect sDdsmgrRectList[DDS_SLOTS];

namespace {

// Recursive, so the thread that took it through I3D_HoldDatasets can still update and search the
// list. The same thread has to release it.
std::recursive_mutex datasetLock;

void typeFromOpenDataset()
{
    if (DatasetIsOpen()) {
        double rect[4];
        GetDatasetExtents(rect);
        gI3DDatasetType = I3D_TypeOfBounds(rect[0], rect[2]);
    }
}

} // namespace

void I3D_HoldDatasets() { datasetLock.lock(); }
void I3D_ReleaseDatasets() { datasetLock.unlock(); }

void ResetDdsmgr()
{
    sDdsCount = 0;
    std::memset(sDdsNameMatrix, 0, sizeof sDdsNameMatrix);
    std::memset(sDdsmgrRectList, 0, sizeof sDdsmgrRectList);
}

void InitDdsmgr()
{
    for (int32_t i = 0; i < DDS_SLOTS; ++i) {
        sDdsNameList[i] = sDdsNameMatrix[i];
    }
    ResetDdsmgr();
}

char** GetDdsnameList()
{
    if (sDdsNameList[0] == nullptr) {
        InitDdsmgr();
    }
    return sDdsNameList;
}

int32_t UpdateDdsRects(int32_t count)
{
    // Read unsigned, a count of -1 becomes 4294967295, so one test rejects both negative and
    // oversized counts.
    if (static_cast<uint32_t>(count) > DDS_SLOTS) {
        return DDS_TOO_MANY;
    }
    std::unique_lock<std::recursive_mutex> hold(datasetLock, std::try_to_lock);
    if (!hold.owns_lock()) {
        return I3D_NO_DATASETS;
    }
    // The search stops at this count, so storing 0 leaves it nothing to try.
    sDdsCount = count;
    if (count == 0) {
        return I3D_NO_DATASETS;
    }
    int32_t valid = 0;
    for (int32_t i = 0; i < count; ++i) {
        DdsRect& r = sDdsmgrRectList[i];
        r.valid = I3D_GetDatasetBounds(sDdsNameList[i], &r.minX, &r.minY, &r.maxX, &r.maxY, 0) == 0 ? 1 : 0;
        valid += r.valid;
    }
    return valid ? 0 : I3D_NO_DATASETS;
}

int32_t I3D_GetDatasetBounds(const char* name, double* minX, double* minY, double* maxX, double* maxY,
                             int32_t adjust)
{
    if (!gI3D.initialised) {
        return gView3DEdition.boundsBeforeInit;
    }
    char path[I3D_PATH_SIZE + DDS_NAME_SIZE + 8];
    std::snprintf(path, sizeof path, "%s/%s.dds", gI3D.basePath, name);
    double rect[4] = {0.0, 0.0, 0.0, 0.0};
    if (!ReadDatasetExtents(path, rect)) {
        *minX = *minY = *maxX = *maxY = 0.0;
        return I3D_NO_DATASET_FILE;
    }
    *minX = rect[0];
    *minY = rect[1];
    *maxX = rect[2];
    *maxY = rect[3];
    if (adjust != 1) {
        return 0;
    }
    gI3DDatasetType = I3D_TypeOfBounds(*minX, *maxX);
    *minX = static_cast<double>(I3D_ChartX(v3d_Saturate64(*minX)));
    *maxX = static_cast<double>(I3D_ChartX(v3d_Saturate64(*maxX)));
    // An open dataset has the last word: its extents replace the type just derived from the named
    // file.
    typeFromOpenDataset();
    return 0;
}

int32_t LookForValidDds(double x, double y, char* name)
{
    std::printf("LookForValidDds at [MM]: %f %f \n", x, y);
    std::unique_lock<std::recursive_mutex> hold(datasetLock, std::try_to_lock);
    if (!hold.owns_lock()) {
        return I3D_NO_DATASETS;
    }
    // The loop sets the global type for each rectangle, so the caller's value is kept here and put
    // back whether or not a dataset is found.
    const int32_t savedType = gI3DDatasetType;
    int32_t result = I3D_NO_DATASETS;
    for (int32_t i = 0; i < sDdsCount; ++i) {
        const DdsRect& r = sDdsmgrRectList[i];
        gI3DDatasetType = I3D_TypeOfBounds(r.minX, r.maxX);
        // The shifted x serves only the rectangle test, where a dataset of the east or west type
        // may lie one turn away from the given x. The tile test below gets the original x.
        double tx = x;
        if (gI3DDatasetType == I3D_DATASET_EAST && x < 0) {
            tx += I3D_MERCATOR_TURN;
        } else if (gI3DDatasetType == I3D_DATASET_WEST && x > 0) {
            tx -= I3D_MERCATOR_TURN;
        }
        if (r.minX <= tx && tx <= r.maxX && r.minY <= y && y <= r.maxY && I3D_OpenDataset(sDdsNameList[i]) == 0) {
            // Copied before the tile test, so with I3D_NO_TILE_AT_POINT the caller still has the
            // name of the last dataset opened. The buffer needs room for a whole slot,
            // DDS_NAME_SIZE bytes.
            std::strcpy(name, sDdsNameList[i]);
            if (I3D_IsInDataset(x, y)) {
                std::printf("Found a valid dds %s\n", sDdsNameList[i]);
                result = 0;
                break;
            }
            result = I3D_NO_TILE_AT_POINT;
        }
    }
    gI3DDatasetType = savedType;
    return result;
}
