// Calls up of the road map readers' chart and 3D side: what they use of the
// terrain dataset library and of the road libraries above them. Their owners
// define them; until they land the program takes them from
// programs/temporary_road.cpp, and the readers' tests define their own, which
// record what they get.
#pragma once

#include <cstdint>

// ---- The terrain dataset library ----

// The library's tile directory (260 bytes at most).
void SetDataPath(const char* path);
// Opens a ".dds" file: nonzero when the library accepts the dataset.
int OpenDataset(const char* path);
void CloseDataset();
// The open dataset's world rectangle: left, bottom, right, top.
void GetDatasetExtents(double rect[4]);

// ---- The road program's icon table (16 x 16 icons, 4 bits a pixel) ----

// The table's icons, 128 bytes each, and their number.
const uint8_t* road_IconData();
int32_t road_IconCount();
