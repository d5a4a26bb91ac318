// The list of the card's terrain datasets: their names (written by the
// front end into the name slots), their bounds, and the search for the
// dataset whose tiles cover a position. The chart-draw task searches too:
// while a 3D run holds the dataset lock, another thread's search finds
// nothing rather than change the run's dataset.
#pragma once

#include <cstdint>

constexpr int32_t DDS_SLOTS = 100;
constexpr int32_t DDS_NAME_SIZE = 32;
constexpr int32_t DDS_TOO_MANY = -23;

struct DdsRect {
    int32_t valid;
    double minX, minY, maxX, maxY;
};

extern char sDdsNameMatrix[DDS_SLOTS][DDS_NAME_SIZE];
extern char* sDdsNameList[DDS_SLOTS];
extern int32_t sDdsCount;
extern DdsRect sDdsmgrRectList[DDS_SLOTS];

void InitDdsmgr();
void ResetDdsmgr();
char** GetDdsnameList();
// 0, DDS_TOO_MANY (a count above 100 read unsigned) or -28.
int32_t UpdateDdsRects(int32_t count);
// 0, -15 or -25; adjust 1 also sets the dataset type from the bounds.
int32_t I3D_GetDatasetBounds(const char* name, double* minX, double* minY, double* maxX, double* maxY,
                             int32_t adjust);
// 0 (the point on a tile of the named dataset), -28, or -29 (the last
// dataset whose area holds the point; it stays open).
int32_t LookForValidDds(double x, double y, char* name);

// The run's hold on the datasets: the run's thread takes it for the run;
// the list's searches on other threads give up while it is held.
void I3D_HoldDatasets();
void I3D_ReleaseDatasets();
