// A route plan over a written network opened through the router, its load
// block filled as the network-loading thread fills it.
#pragma once

#include "road/core/CIniFile.h"
#include "road/navigator/CRoutePlan.h"
#include "road/navigator/tests/plan/route_plan_test_support.h"
#include "road/router/tests/router_lib_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline SELECTEDLOCATION nav_Point(enumFLAGTYPE role, int32_t x, int32_t y, const char* name = "")
{
    SELECTEDLOCATION p;
    p.id = x + y;
    p.x = x;
    p.y = y;
    p.name = name;
    p.role = role;
    p.kind = SEL_CURSOR;
    return p;
}

// Link middles of routerlib_Grid(6, 5): a start, two via points and a
// destination.
constexpr POINT kGridStart = {500, 0};
constexpr POINT kGridVia1 = {2000, 2500};
constexpr POINT kGridVia2 = {3500, 1000};
constexpr POINT kGridEnd = {4500, 4000};

inline SELECTEDLOCATION nav_At(enumFLAGTYPE role, const POINT& p) { return nav_Point(role, p.x, p.y); }

// The roles and x coordinates of a list, as "S500 V2000 D4500".
inline std::string nav_Describe(const std::vector<SELECTEDLOCATION>& points)
{
    std::string out;
    for (const SELECTEDLOCATION& p : points) {
        const char* role = p.role == FLAG_START ? "S" : p.role == FLAG_VIA ? "V" : p.role == FLAG_DESTINATION ? "D" : "?";
        out += (out.empty() ? "" : " ") + std::string(role) + std::to_string(p.x);
    }
    return out;
}

class PlanOnNetwork {
public:
    explicit PlanOnNetwork(const roadnet::Network& network) : net(network), phrases("/nonexistent/phrases.ini")
    {
        nav_ResetCalls();
        plan = std::make_unique<CRoutePlan>();
        plan->loadedHandle = net.handle;
        plan->networkLoaded = 1;
        plan->networkLinkCount = net.linkCount;
        plan->networkPath = plan->loadPath = net.netPath();
        plan->textContext = &phrases;
        g_routerHandle = net.handle;
    }

    // Inserts the points and computes the route, the router's lines
    // captured; CalculateRoute's result.
    int32_t Compute(const std::vector<SELECTEDLOCATION>& points)
    {
        for (const SELECTEDLOCATION& p : points) {
            plan->InsertRoutePoint(p);
        }
        testing::internal::CaptureStdout();
        const int32_t r = plan->CalculateRoute();
        testing::internal::GetCapturedStdout();
        return r;
    }

    RouterLibNetwork net;
    CIniFile phrases;
    std::unique_ptr<CRoutePlan> plan;
};
