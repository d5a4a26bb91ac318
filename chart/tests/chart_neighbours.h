// Test definitions of the chart engine's calls up: they record what they
// were asked and answer what the test set. The benchmarks link them too.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>
#include <string>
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
    int32_t infoBoxColumns = 26;  // a 240-wide box in the 07x13 font
};
extern TestNeighbours neighbours;
