// The chart side's calls up as the map readers' tests define them
// (chart_side_calls.h).
#include "road/mapreader/tests/charts/chart_side_calls.h"

#include "road/gui/CWin.h"
#include "road/mapreader/mapreader_neighbours.h"

#include <algorithm>

// Answers the terrain library's calls, the road map's signs fill and CWin's getters from one
// shared static record, so a test sees what was called and decides what comes back. Reset comes
// first in a test, then the accepted datasets, icons or signs are filled in, since Reset clears
// them. The code under test then runs, and the record is read back or the window's surface
// compared.
ChartSideCalls& chart_Calls()
{
    static ChartSideCalls calls;
    return calls;
}

void ChartSideCalls::Reset(int32_t width, int32_t height)
{
    calls.clear();
    accepted.clear();
    open.clear();
    icons.clear();
    signCalls = 0;
    signResult = 7;
    signAnswer.clear();
    signCorners = {};
    windowWidth = width;
    windowHeight = height;
    // Two 16-bit pixels share a word and an odd width rounds up: 240 x 320 takes 120 * 320 = 38400
    // words. The context gets this buffer's address, so the sizing comes first.
    windowWords.assign(static_cast<size_t>(height) * ((width + 1) / 2), 0);
    gr_InitGC(&windowContext, width, height, windowWords.data());
}

void SetDataPath(const char* path) { chart_Calls().calls.push_back(std::string("path ") + path); }

int OpenDataset(const char* path)
{
    ChartSideCalls& c = chart_Calls();
    c.calls.push_back(std::string("open ") + path);
    if (c.accepted.count(path) == 0) {
        return 0;
    }
    c.open = path;
    return 1;
}

void CloseDataset()
{
    chart_Calls().calls.push_back("close");
    chart_Calls().open.clear();
}

void GetDatasetExtents(double rect[4])
{
    ChartSideCalls& c = chart_Calls();
    c.calls.push_back("extents");
    // The count is asked first because operator[] would add an unknown path to the accepted ones;
    // without an accepted dataset open, the bounds are zeros.
    const std::array<double, 4> bounds = c.accepted.count(c.open) ? c.accepted[c.open] : std::array<double, 4>{};
    for (int k = 0; k < 4; ++k) {
        rect[k] = bounds[k];
    }
}

const uint8_t* road_IconData() { return chart_Calls().icons.empty() ? nullptr : chart_Calls().icons.data(); }

int32_t road_IconCount() { return static_cast<int32_t>(chart_Calls().icons.size() / 128); }

int32_t FillSignsFromRoadMap(const VERTEX_LIST* area, NAV_SIGN* signs, int32_t* count, int32_t* more)
{
    ChartSideCalls& c = chart_Calls();
    ++c.signCalls;
    c.signArea = area;
    c.signArray = signs;
    c.signCount = count;
    c.signMore = more;
    if (area->count == 4) {
        // Copied by value, so a test can check the corners after the caller's own array is gone.
        std::copy(area->points, area->points + 4, c.signCorners.begin());
    }
    if (!c.signAnswer.empty()) {
        *count = std::min(*count, static_cast<int32_t>(c.signAnswer.size()));
        std::copy_n(c.signAnswer.begin(), *count, signs);
    }
    return c.signResult;
}

int32_t CWin::GetWidth() { return chart_Calls().windowWidth; }

int32_t CWin::GetHeight() { return chart_Calls().windowHeight; }

GrContext* CWin::GetGC() { return &chart_Calls().windowContext; }

uint16_t* CWin::GetPixels() { return reinterpret_cast<uint16_t*>(chart_Calls().windowWords.data()); }
