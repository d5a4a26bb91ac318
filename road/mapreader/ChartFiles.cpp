// The road card's 3D dataset and aerial-photo chart tables, their paths and
// lookups, and the image toolkit mutex.
#include "road/mapreader/ChartFiles.h"

#include "chart/ch2_math.h"
#include "chart/drch_rect.h"
#include "chart/gp_ap.h"
#include "platform/cfapi.h"
#include "platform/nv.h"
#include "road/mapreader/mapreader_neighbours.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

Road3DDatasetTable g_3DDatasets;
// A free slot is marked by -1. Zeroed slots would hold handle 0, which closeSlot would take for an
// open file.
RoadChartTable g_RoadCharts = [] {
    RoadChartTable table{};
    for (RoadChartSlot& slot : table.slots) {
        slot.handle = -1;
    }
    return table;
}();

namespace {

std::mutex g_imageToolkit;

constexpr int kOpenReadOnly = 0;
constexpr int kOpenMode = 256;
constexpr uint16_t kFailedHandle = 0x8000;   // bit 15 of a handle: the open failed
constexpr double kSpanDegrees = 30.0;

// The file names of the charts directory with the extension (".dds",
// ".ap"), without it, in listing order.
template <typename Each>
bool listCharts(const char* extension, Each each)
{
    // The result is false when the pattern does not fit or nothing matches. A callback that stops
    // the listing early still yields true.
    char pattern[ROAD_PATH_CHARS];
    if (!make_data_path("*", extension, ROAD_CHARTS_DIR, pattern)) {
        return false;
    }
    PcSearchRecord record{};
    int found = pc_gfirst(&record, pattern);
    if (found == 0) {
        // The search is ended on the empty path too, as it is after a full listing.
        pc_gdone(&record);
        return false;
    }
    while (found != 0) {
        // The name field may fill without a terminator.
        char name[PC_NAME_CHARS + 1] = {};
        std::memcpy(name, record.name, strnlen(record.name, PC_NAME_CHARS));
        if (!each(name)) {
            break;
        }
        found = pc_gnext(&record);
    }
    pc_gdone(&record);
    return true;
}

void closeSlot(RoadChartSlot& slot, int32_t number)
{
    // The check lets this run on slots that were never opened; their cached pages are forgotten
    // all the same.
    if (slot.handle != -1) {
        po_close(slot.handle);
    }
    slot.handle = -1;
    ap_ForgetSlot(number);
}

} // namespace

// The parts are joined without separators, so root and directory have to end in their own. The
// buffer needs ROAD_PATH_CHARS characters; a text of exactly that length is refused, as the
// terminator would not fit.
bool make_data_path(const char* name, const char* extension, const char* directory, char* out)
{
    const int n = std::snprintf(out, ROAD_PATH_CHARS, "%s%s%s%s", ROAD_DATA_ROOT, directory, name, extension);
    if (n < 0 || n >= ROAD_PATH_CHARS) {
        out[0] = '\0';
        return false;
    }
    return true;
}

void build_3d_charts_path(char* out) { make_data_path("", "", ROAD_3D_TILES_DIR, out); }

void scan_3d_datasets()
{
    g_3DDatasets.count = 0;
    char tiles[ROAD_PATH_CHARS];
    build_3d_charts_path(tiles);
    // The data path is set at the first name found, so a directory without datasets leaves it
    // alone.
    bool pathSet = false;
    const bool any = listCharts(".dds", [&](const char* name) {
        if (!pathSet) {
            SetDataPath(tiles);
            pathSet = true;
        }
        if (g_3DDatasets.count >= ROAD_MAX_3D_DATASETS) {
            return false;
        }
        char path[ROAD_PATH_CHARS];
        // A path that does not fit its field is skipped.
        if (!make_data_path(name, ".dds", ROAD_CHARTS_DIR, path)) {
            return true;
        }
        if (OpenDataset(path) != 0) {
            // Set again after each successful open and once more at the end, so the tiles
            // directory is the data path when the scan returns.
            SetDataPath(tiles);
            Road3DDataset& entry = g_3DDatasets.entries[g_3DDatasets.count];
            GetDatasetExtents(entry.bounds);
            CloseDataset();
            std::memcpy(entry.path, path, sizeof path);
            // Counted last, so an entry becomes visible to find_3d_dataset only once its bounds
            // and path are filled.
            ++g_3DDatasets.count;
        }
        return true;
    });
    if (any) {
        SetDataPath(tiles);
    }
}

// The first overlapping dataset in listing order wins, not the best fitting one. The output needs
// ROAD_PATH_CHARS characters and is untouched when the result is 0.
int find_3d_dataset(const int32_t area[4], char* out)
{
    for (int i = 0; i < g_3DDatasets.count; ++i) {
        const Road3DDataset& entry = g_3DDatasets.entries[i];
        int32_t bounds[4];
        for (int k = 0; k < 4; ++k) {
            // The dataset header's bounds, held to the 32-bit range.
            bounds[k] = ch2_Trunc(entry.bounds[k]);
        }
        int32_t overlap[4];
        if (drch_IntersectOfRectangles(bounds, area, overlap)) {
            std::memcpy(out, entry.path, ROAD_PATH_CHARS);
            return 1;
        }
    }
    return 0;
}

// Adds behind the charts already counted, unlike scan_3d_datasets, which starts over;
// reset_chart_cache empties the table. The result -1 means that nothing was listed or that the
// table is full, and charts entered until then stay in it.
int scan_aerial_charts()
{
    bool full = false;
    const bool any = listCharts(".ap", [&](const char* name) {
        if (g_RoadCharts.count >= ROAD_CHART_SLOTS) {
            full = true;
            return false;
        }
        char path[ROAD_PATH_CHARS];
        if (!make_data_path(name, ".ap", ROAD_CHARTS_DIR, path)) {
            return true;
        }
        const int fd = po_open(path, kOpenReadOnly, kOpenMode);
        if (fd < 0 || (static_cast<uint16_t>(fd) & kFailedHandle) != 0) {
            return true;
        }
        const int32_t number = g_RoadCharts.count;
        RoadChartSlot& slot = g_RoadCharts.slots[number];
        // The pages of a file that stood in this slot before are not this one's.
        ap_ForgetSlot(number);
        slot.handle = static_cast<int16_t>(fd);
        slot.data = nullptr;
        std::snprintf(slot.name, sizeof slot.name, "%s", name);
        // The rectangle is asked for by slot number, so the slot is filled first. On failure the
        // slot is closed and the count stays, which gives the same number to the next file.
        if (get_aerial_chart_rect(number, slot.rect) == KTX_SUCCESS) {
            ++g_RoadCharts.count;
        } else {
            closeSlot(slot, number);
        }
        return true;
    });
    if (!any || full || g_RoadCharts.count >= ROAD_CHART_SLOTS) {
        return -1;
    }
    return 0;
}

// Returns the slot number of the first overlapping chart in the order of entry.
int find_aerial_chart(const int32_t area[4])
{
    for (int32_t i = 0; i < g_RoadCharts.count && i < ROAD_CHART_SLOTS; ++i) {
        int32_t overlap[4];
        if (drch_IntersectOfRectangles(g_RoadCharts.slots[i].rect, area, overlap)) {
            return i;
        }
    }
    return -1;
}

void reset_chart_cache()
{
    ap_ResetPageCache();
    // Goes through every slot, not just the counted ones, so all handles end at -1.
    for (int32_t i = 0; i < ROAD_CHART_SLOTS; ++i) {
        closeSlot(g_RoadCharts.slots[i], i);
    }
    g_RoadCharts.count = 0;
}

KtxStatus get_aerial_chart_rect(int32_t slot, int32_t rect[4])
{
    // Cleared first, so a failed query leaves four zeros instead of old values.
    for (int k = 0; k < 4; ++k) {
        rect[k] = 0;
    }
    ChartInfo info{};
    const KtxStatus status = ap_ChartInfo(slot, &info);
    if (status == KTX_SUCCESS) {
        for (int k = 0; k < 4; ++k) {
            rect[k] = static_cast<int32_t>(info.item13[k]);
        }
    }
    return status;
}

// Compares only the longitudes of the two corners, converted from metres to degrees. Corners at 5
// and 20 degrees span 15, which gives -1; exactly 30 gives 0.
int compare_area_span(const int32_t area[4])
{
    const NvMeterPos low{area[0], area[1]};
    const NvMeterPos high{area[2], area[3]};
    NvGeoPos a{}, b{};
    nv_MeterToDegr(&low, &a);
    nv_MeterToDegr(&high, &b);
    const double span = b.lon - a.lon;
    return span < kSpanDegrees ? -1 : (span > kSpanDegrees ? 1 : 0);
}

// The mutex is not recursive: a thread that holds it must not lock it again, and the same thread
// has to unlock it, on error paths too.
void lock_image_toolkit() { g_imageToolkit.lock(); }

void unlock_image_toolkit() { g_imageToolkit.unlock(); }
