// What the route deviator's tests and benchmark define of its neighbours
// (deviator_fakes.cpp): the data utility's link ends over a generated
// network, its tooltip, route points and route-start record, the user
// data's stored route, window 41 and the router, each recording its calls
// in dev_Calls() and answering from it.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/gui/CWin.h"
#include "road/router/RouterTypes.h"
#include "tools/networkgen/networkgen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Window 41's object, whose shown flag the tests set.
class TestWin : public CWin {
public:
    void SetShown(bool value) { shown = value; }
};

struct RouteEndCall {
    int32_t x;
    int32_t y;
    enumFLAGTYPE role;
};

struct TooltipCall {
    MYSTRING theme;
    int32_t x;
    int32_t y;
    int32_t radius;
};

// The router: what the calculation hands out, and the route result copied
// into the caller's arrays (link i of n: id 900 + i, length 10 + i, time
// 20 + i, kind i, i + 1 item values i, i + 1, ...; start and end points
// from the two lists).
struct RouterScript {
    int16_t calculateResult = 1;
    int32_t linkCount = 3;
    int32_t length = 111;
    int32_t time = 222;
    std::vector<POINT> startPoints{{1, 2}, {3, 4}};
    std::vector<POINT> endPoints{{5, 6}};
    int16_t resultResult = 1;
};

struct DeviatorCalls {
    // GetCommonPoint reads the segments' end points.
    const networkgen::Network* network = nullptr;
    int commonPointCalls = 0;

    std::vector<TooltipCall> tooltips;
    // The road BuildObjectTooltip finds (id and name); none when unset.
    std::optional<std::pair<int32_t, MYSTRING>> road;

    std::vector<RouteEndCall> routeEnds;

    // The user data: whether the current stored route reads, and its
    // positions.
    bool storedRouteReads = true;
    std::vector<tagVERTEX> storedRoute;
    int storedRouteLoads = 0;

    // Window 41: the numbers it was opened with, on which object.
    std::vector<int32_t> win41Numbers;
    std::vector<CWin*> win41Windows;

    RouterScript router;
    std::vector<std::vector<POINT>> routedPoints;
    std::vector<int16_t> routedHeadings;
    int routeResultCalls = 0;
};

DeviatorCalls& dev_Calls();
// A fresh record, window 41 hidden and its question flag clear.
void dev_ResetCalls();
TestWin& dev_Win41();

// The speed word of a signal: the float bits of km/h.
int32_t dev_Speed(float kmh);
tagGPSSIGNAL dev_Sample(int32_t x, int32_t y, int32_t heading, float kmh);
