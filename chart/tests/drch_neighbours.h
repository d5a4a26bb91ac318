// Test definitions of the chart-draw task's calls up (chart/chart_neighbours.h,
// the draw-task part): the front end's chart code and range rounding, a
// port database of the test's ports with their predictions, an image
// toolkit that fills its destination and terrain datasets with contour
// lines. They record what they were asked; the benchmark links them too.
#pragma once

#include "chart/chart_neighbours.h"

#include <functional>
#include <string>
#include <vector>

struct FakePort {
    int32_t code = 0;
    uint16_t flags = 0x1F;            // display level 31: shown at every range
    NvMeterPos icon{};
    NvMeterPos position{};            // the port's own position
    std::string name;
    bool tides = true;                // has tide data
    std::vector<TCSample> tideEvents;
    bool currents = true;
    double speed = 1.0;               // at every quarter hour
    std::vector<TCCurrentSample> currentEvents;
};

struct DrawNeighbours {
    std::string chartCode = "CHART";
    bool bind = true;                 // bp_ReadBPTableAddr binds
    int binds = 0;
    std::vector<FakePort> ports;      // the ports of every area, in order
    int32_t batch = 512;              // codes a call of the area query delivers
    KtxStatus portFailure = KTX_SUCCESS;  // a fatal code of the area query
    KtxStatus filterFailure = KTX_SUCCESS;  // a fatal code of the site filter (a damaged name table)
    // A count the area query states over the codes it delivers (a damaged
    // directory); -1 states what it delivers.
    int32_t statedCount = -1;
    int areaCalls = 0;
    int tideComputations = 0;
    int currentComputations = 0;
    // Called before each tide prediction, with the port code.
    std::function<void(int32_t)> onTide;
    // Image toolkit: what it was asked; it fills the destination with the
    // colour and answers imageResult.
    std::vector<std::string> imagePaths;
    std::vector<itlRect> sources;
    std::vector<itlRect> destinations;
    int32_t imageResult = 0;
    uint16_t imageColour = 0x07E0;
    // Terrain: datasets on the card, whether the view's centre is in the
    // open one, what LookForValidDds answers, the contour result.
    uint8_t datasets = 0;
    int32_t inDataset = 1;
    int32_t lookResult = 0;
    int32_t contourResult = 0;
    std::vector<float> intervals;     // of every contour drawing
    std::vector<std::pair<int32_t, int32_t>> contourTargets;  // width, height
    std::vector<std::pair<int32_t, int32_t>> contourWork;
};
extern DrawNeighbours drawNeighbours;

// The height a fake tide prediction gives at quarter hour q for a port.
inline double FakeHeight(int32_t code, int q) { return code * 0.001 + q; }
