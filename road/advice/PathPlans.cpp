// A route's plan cut into one plan per leg at its via points, with the
// per-link totals of distance and time.
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/LinkTotalsAllocation.h"

#include <climits>
#include <cstdio>

namespace {

int32_t saturated(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

} // namespace

// Entry i includes link i itself: lengths 100, 50 and 70 give 100, 150 and 220. GetAdviceDistances
// depends on this when it subtracts totals. The sums run in 64 bits and are limited as they are
// stored. If either array cannot be allocated, both are dropped.
bool CAdviceGenerator::BuildLinkTotals(const PATHPLAN& route)
{
    linkDistances.reset();
    linkTimes.reset();
    const int32_t count = route.linkCount > 0 ? route.linkCount : 0;
    linkDistances.reset(AllocateLinkTotals(count));
    linkTimes.reset(AllocateLinkTotals(count));
    if (!linkDistances || !linkTimes) {
        linkDistances.reset();
        linkTimes.reset();
        return false;
    }
    int64_t distance = 0;
    int64_t time = 0;
    for (int32_t i = 0; i < count; ++i) {
        distance += route.linkLengths[i];
        time += route.linkTravelTimes[i];
        linkDistances[i] = saturated(distance);
        linkTimes[i] = saturated(time);
    }
    return true;
}

// With currentPlan emptied its linkIds are null, so a position that arrives afterwards finds no
// link.
void CAdviceGenerator::ForgetRoute()
{
    routePlan = PATHPLAN{};
    currentPlan = PATHPLAN{};
    pathPlans.clear();
    legLinkCounts.clear();
    wayDescriptions.clear();
    shapePoints.clear();
    linkDistances.reset();
    linkTimes.reset();
    routeLinkCount = 0;
    routeLength = 0;
    currentPlanIndex = 0;
    ResetAdviceState();
}

// Returns 1 once a plan is in use. A null route returns 0 and leaves the present route as it was.
// The plan is copied without its arrays, so these must outlive its use here.
int32_t CAdviceGenerator::InitPathPlans(const PATHPLAN* route)
{
    if (!route) {
        return 0;
    }
    // A route without links, or one whose totals cannot be allocated,
    // leaves no route behind rather than half of one.
    if (route->linkCount < 1) {
        ForgetRoute();
        return 0;
    }
    routePlan = *route;
    legLinkCounts.clear();
    ResetAdviceState();
    wayDescriptions.clear();
    if (!BuildLinkTotals(*route)) {
        ForgetRoute();
        return 0;
    }
    routeLinkCount = route->linkCount;
    routeLength = linkDistances[routeLinkCount - 1];

    // Without via points pathPlans stays empty, which makes LocatePlanLink return at once, and the
    // whole route counts as a single leg.
    if (route->routePointCount <= 2) {
        pathPlans.clear();
        currentPlanIndex = -1;
        NextPathPlan();
        legLinkCounts.push_back(routeLinkCount);
        return 1;
    }

    std::printf(" initialising path plans with via points \n");
    const auto legCount = static_cast<size_t>(route->routePointCount - 1);
    pathPlans.resize(legCount);
    int32_t j = 0;  // the first link of the next leg
    for (size_t i = 0; i < legCount; ++i) {
        PATHPLAN& leg = pathPlans[i];
        leg.linkIds = route->linkIds + j;
        leg.linkLengths = route->linkLengths + j;
        leg.linkTravelTimes = route->linkTravelTimes + j;
        leg.startShapes = route->startShapes;
        leg.endShapes = route->endShapes;
        leg.startShapeCounts = route->startShapeCounts;
        leg.endShapeCounts = route->endShapeCounts;
        leg.routePointCount = route->routePointCount;
        // The leg ends after a link whose id the next link repeats, or at
        // the route's last link; the repeated id begins the next leg.
        int32_t links = 0;
        // Ids 4, 9, 9, 6 with three route points give legs 4, 9 and 9, 6, and legLinkCounts
        // becomes 2, 4. If the ids repeat less often than the via points require, the legs left
        // over get no links.
        while (j < routeLinkCount) {
            ++links;
            ++j;
            if (j == routeLinkCount || route->linkIds[j] == route->linkIds[j - 1]) {
                break;
            }
        }
        leg.linkCount = links;
        legLinkCounts.push_back(links + (i == 0 ? 0 : legLinkCounts[i - 1]));
        leg.endDistance = linkDistances[j - 1];
    }
    currentPlanIndex = -1;
    NextPathPlan();
    return 1;
}

// Searches the current leg and those after it, not the ones already driven. If none has the link,
// planLinkIndex is left at -1 and the current leg stays in place.
void CAdviceGenerator::LocatePlanLink(int32_t linkId)
{
    if (pathPlans.empty()) {
        return;
    }
    const size_t from = currentPlanIndex > 0 ? static_cast<size_t>(currentPlanIndex) : 0;
    for (size_t p = from; p < pathPlans.size(); ++p) {
        const PATHPLAN& plan = pathPlans[p];
        planLinkIndex = -1;
        for (int32_t k = 0; k < plan.linkCount; ++k) {
            if (plan.linkIds[k] == linkId) {
                planLinkIndex = static_cast<int16_t>(k);
                break;
            }
        }
        if (planLinkIndex != -1) {
            currentPlanIndex = -1;
            // Counting restarts at -1, as in InitPathPlans, so reaching leg p takes p + 1 calls:
            // three for p = 2.
            for (size_t run = 0; run <= p; ++run) {
                NextPathPlan();
            }
            return;
        }
    }
}
