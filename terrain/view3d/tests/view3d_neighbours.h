// Test definitions of what the 3D scene calls up into the front end and the
// port services, and of the chart engine's own calls up: they answer what
// the test set.
#pragma once

#include "chart/bp_context.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstdint>
#include <string>
#include <vector>

struct PortSite {
    int32_t code;
    NvMeterPos position;
    std::string name;
};

struct View3DNeighbours {
    int32_t presentation = 2;
    int32_t displayMode = 1;
    int32_t lightSectors = 3;
    int32_t depthUnit = 1;
    int32_t safetyDepth = 0;
    // The messages handed to the front end's event coding (queue numbers).
    std::vector<int32_t> codedQueues;
    // The port-services double: its sites (closest first as listed), the
    // filters it was given, and a status that replaces its answers.
    std::vector<PortSite> sites;
    std::vector<int32_t> filters;
    KtxStatus portStatus = KTX_SUCCESS;
    int32_t closestAsks = 0;
};
extern View3DNeighbours v3dNeighbours;

// The front-end record the double hands out (port data 2 when set).
FrontEndDBase& TestFrontEnd();
