// The open dataset's type as the 3D view keeps it: 0, or 360 for a dataset
// whose east bound passes 20038300 m, -360 for one whose west bound passes
// -20038300 m (across the 180th meridian). Set where a dataset is opened.
#pragma once

#include <cstdint>

constexpr int32_t I3D_DATASET_EAST = 360;
constexpr int32_t I3D_DATASET_WEST = -360;
constexpr int32_t I3D_MERCATOR_HALF = 20038300;
constexpr int32_t I3D_MERCATOR_TURN = 40076600;

extern int32_t gI3DDatasetType;

// A Mercator x on the dataset's side of the meridian: plus a turn below 0
// with type 360, minus a turn above 0 with type -360.
inline int64_t I3D_WrapMercatorX(int64_t x)
{
    if (gI3DDatasetType == I3D_DATASET_EAST && x < 0) {
        return x + I3D_MERCATOR_TURN;
    }
    if (gI3DDatasetType == I3D_DATASET_WEST && x > 0) {
        return x - I3D_MERCATOR_TURN;
    }
    return x;
}

// A position east of the origin back into the charts' range.
inline int64_t I3D_ChartX(int64_t x)
{
    if (gI3DDatasetType == I3D_DATASET_EAST && x > I3D_MERCATOR_HALF) {
        return x - I3D_MERCATOR_TURN;
    }
    if (gI3DDatasetType == I3D_DATASET_WEST && x < -I3D_MERCATOR_HALF) {
        return x + I3D_MERCATOR_TURN;
    }
    return x;
}

// Opening and closing the view's datasets (the state is gI3D's).
// 0 or -15.
int32_t I3D_OpenDataset(const char* name);
void I3D_CloseDataset();
void OpenDummyDataset();
// 0 or -21.
int32_t I3D_OpenTextureLinkFile(const char* name);
void I3D_CloseTextureLinkFile();
// Tiles of the open dataset in the 1 m square at the point (at most one).
int32_t I3D_IsInDataset(double x, double y);
// The dataset type of the bounds: 360, -360 or 0.
int32_t I3D_TypeOfBounds(double minX, double maxX);

// What each build does around them (i3d_dataset_*.cpp): the texts of an
// opened dataset, of a dataset or link file that failed to open and of the
// placeholder; the placeholder's origin, the boat's position as the build
// knows it; the link-file lock, held from a link file's opening to its
// closing (none outdoors).
void I3D_ReportDatasetOpened(const char* path);
void I3D_ReportDatasetFailed(const char* path, int32_t code);
void I3D_ReportLinkFileFailed(const char* path, int32_t code);
void I3D_ReportPlaceholder();
void I3D_BoatPosition(int32_t* x, int32_t* y);
void I3D_TakeLinkFileLock();
void I3D_GiveLinkFileLock();
