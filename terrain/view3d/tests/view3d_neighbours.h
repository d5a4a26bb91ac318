// Test definitions of what the 3D scene calls up into the front end and the
// port services, and of the chart engine's own calls up: they answer what
// the test set.
#pragma once

#include "chart/bp_context.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <semaphore.h>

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
    // What a 3D run asks of the front end: the texture mode and display
    // statuses of the settings, the card's dataset names, the bottom
    // area's height, and what the run did to the track, trip, route and
    // navigation-data windows (calls in order, such as "open generic").
    int32_t textureMode = 1;
    int32_t displayStatus[2] = {0, 0};
    std::vector<std::string> datasets;
    int32_t bottomArea = 0;
    KtxStatus openStatus = KTX_SUCCESS;
    KtxStatus closeStatus = KTX_SUCCESS;
    std::vector<std::string> windowCalls;
    int32_t tracks = 0;
    int32_t trips = 0;
    std::vector<std::pair<uint32_t, int32_t>> backendRoutes;
    // The route page's lock, when set: whether it was free at each hand-over.
    sem_t* routeLock = nullptr;
    std::vector<bool> routeLockFree;
    // The route: the point after each point (none: 0) and its index.
    std::vector<std::pair<uint32_t, uint32_t>> routeNext;
};
extern View3DNeighbours v3dNeighbours;

// The front-end record the double hands out (port data 2 when set).
FrontEndDBase& TestFrontEnd();
