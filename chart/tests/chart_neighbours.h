// Test definitions of the chart engine's calls up: they record what they
// were asked and answer what the test set. The benchmarks link them too.
#pragma once

#include "platform/ktx_status.h"

#include "chart/chart_neighbours.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TestNeighbours {
    std::vector<int> alarms;
    std::string chartCode;
    bool trackInMemory = false;
    bool lineInMemory = false;
    KtxStatus pointStoreResult = KTX_SUCCESS;
    std::vector<void*> linePages;  // the page data asked for
    int imageCloses = 0;
    int32_t depthUnit = 1;        // metres
};
extern TestNeighbours neighbours;

// ---- Chart popups and chart loading ----

struct FrontEndDBase {
    int32_t status = 0;
};

struct LoadingNeighbours {
    int32_t symbolSize = 1;
    int alarmRefreshes = 0;
    int servicesListInits = 0;
    int goToNearestWindows = 0;
    std::vector<int32_t> bluePagesSlots;   // the slots fe_InitBluePages bound
    // What fe_InitBluePages leaves for each slot bound (in order), then 1, 1, 1.
    std::vector<std::array<int32_t, 3>> bluePagesLeft;
    FeBluePagesIndications indications{};
};
extern LoadingNeighbours loadingNeighbours;

// ---- Object-information boxes ----

struct InfoNeighbours {
    uint8_t layerInfo[16] = {};   // what fe_xp_FillPLTKLayerInfo copies
    int32_t displayMode = 1;
    int batteryChecks = 0;
    std::vector<std::pair<int32_t, int32_t>> arrowRates;   // delay, rate
    int nextRangeAsks = 0;
};
extern InfoNeighbours infoNeighbours;
