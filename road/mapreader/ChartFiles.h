// The road program's chart, photo and 3D dataset files on its card: the
// paths under the data root, the table of 3D terrain datasets and the
// lookup of the one that covers an area, the table of aerial-photo index
// charts the photo index reads through (ChartFiles.cpp, PhotoReadLayer.cpp),
// and the image toolkit mutex every toolkit call of the road program holds.
#pragma once

#include "chart/ch2_record.h"
#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

// The data root: the road card. Paths below it reach the sandbox on the PC
// through the file layer.
constexpr const char* ROAD_DATA_ROOT = "/mnt/SD/";
constexpr const char* ROAD_CHARTS_DIR = "Quillare/Charts/";
constexpr const char* ROAD_3D_TILES_DIR = "Quillare/Charts/3D/";
constexpr const char* ROAD_TOPDOWN_DIR = "Quillare/Charts/Topdown/";

constexpr int ROAD_PATH_CHARS = 256;   // every path built here, terminator included

// out (ROAD_PATH_CHARS) = data root + directory + name + extension. False,
// with out empty, when the path does not fit.
bool make_data_path(const char* name, const char* extension, const char* directory, char* out);
// out (ROAD_PATH_CHARS) = data root + the 3D tiles directory.
void build_3d_charts_path(char* out);

// ---- 3D datasets ----

constexpr int ROAD_MAX_3D_DATASETS = 20;

struct Road3DDataset {
    char path[ROAD_PATH_CHARS];
    double bounds[4];   // left, bottom, right, top, as the terrain library reports them
};

struct Road3DDatasetTable {
    Road3DDataset entries[ROAD_MAX_3D_DATASETS];
    int32_t count;
};
extern Road3DDatasetTable g_3DDatasets;

// Fills the table with the ".dds" files of the charts directory that the
// terrain library accepts, at most 20; the library's data path is the 3D
// tiles directory before, between and after.
void scan_3d_datasets();
// 1 with the path (ROAD_PATH_CHARS) of the first dataset whose bounds,
// truncated to integers, meet the area (edges count); else 0.
int find_3d_dataset(const int32_t area[4], char* out);

// ---- Aerial-photo index charts ----

constexpr int ROAD_CHART_SLOTS = 20;
constexpr int ROAD_CHART_NAME_CHARS = 20;

struct RoadChartSlot {
    int16_t handle;               // -1: free
    const uint8_t* data;          // the chart in memory, null when read from its file
    char name[ROAD_CHART_NAME_CHARS];
    int32_t rect[4];              // left, bottom, right, top in map coordinates
};

struct RoadChartTable {
    RoadChartSlot slots[ROAD_CHART_SLOTS];
    int32_t count;
};
extern RoadChartTable g_RoadCharts;

// Opens the ".ap" files of the charts directory into the slots from the
// chart count on: -1 without any, or when the table filled; 0 otherwise.
int scan_aerial_charts();
// The first slot below the count whose rectangle meets the area, or -1.
int find_aerial_chart(const int32_t area[4]);
// Empties the photo index's page cache and the table: the chart count 0,
// the slots' files closed and their handles -1.
void reset_chart_cache();
// The slot's chart rectangle from its chart information (cleared first,
// copied on success); the status of ap_ChartInfo.
KtxStatus get_aerial_chart_rect(int32_t slot, int32_t rect[4]);
// The longitude span of the area's corners, in degrees, against 30.0:
// negative, 0 or positive.
int compare_area_span(const int32_t area[4]);

// ---- The image toolkit mutex ----

void lock_image_toolkit();
void unlock_image_toolkit();
// Starts the image toolkit once at start-up (ImageToolkitStart.cpp): a
// console line when it cannot start; 0x80000000 either way.
KtxStatus InitializeIIToolkit();

// ---- The photo index's read layer (PhotoReadLayer.cpp) ----

constexpr int ROAD_CACHE_PAGES = 8;
constexpr int ROAD_CACHE_PAGE_BYTES = 2048;

// Empties the page cache: every page free, the next page to fill 0.
void ap_ResetPageCache();
// Empties the pages that hold the slot (its file closed or replaced).
void ap_ForgetSlot(int32_t slot);
// n bytes at the cursor into the buffer; a byte that cannot be read is 0
// and records the failure in the cursor.
void ap_ReadBlock(RecordContext* cursor, uint8_t* buffer, uint32_t n);
