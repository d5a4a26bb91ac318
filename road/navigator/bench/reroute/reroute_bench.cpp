// A re-route as guidance makes it on the GUI thread, from the deviator's
// decision to code 15: CNavigator::Reroute with the re-route points the
// deviator builds (the vehicle, one via point, the destination; spliced
// into the old route), the new route taken over, guidance started on it
// (simulator, deviator, route progress with its first chunk of 50 way
// descriptions through the real router and advice generator, matcher).
// The network: the router benchmarks' grid of 225 x 225 crossings 250 m
// apart (100,800 links) with the class hierarchy, written and opened
// through ROUTERLIB_Open. The route: from (125, 5000) through a via point
// at (25125, 15000) to (35125, 25000); the vehicle has turned off it into
// the side street at (5000, 5125), about 50 km from the destination by the
// via point. Before each re-route (not timed) the old route is computed
// again and guidance started on it. Reported in milliseconds per re-route,
// with the new route's links and metres and the links the first chunk of
// way descriptions covers.
#include "mapmatch/mapmatcherlib.h"
#include "road/advice/ADVICEGEN.h"
#include "road/core/CIniFile.h"
#include "road/navigator/CNavigator.h"
#include "road/router/RouterLib.h"
#include "road/router/bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

SELECTEDLOCATION point(enumFLAGTYPE role, int32_t x, int32_t y)
{
    SELECTEDLOCATION p;
    p.id = x + y;
    p.x = x;
    p.y = y;
    p.role = role;
    p.kind = SEL_CURSOR;
    return p;
}

// Counts the re-routes the navigator reports.
class RerouteCounter : public IView {
public:
    explicit RerouteCounter(CNavigator& navigator) : navigator_(navigator) {}
    uint32_t Update(enumWHATCHANGED) override
    {
        if (navigator_.whatChanged == ROUTE_RECALCULATED) {
            ++recalculated;
        }
        return 0;
    }
    void SetActiveStatus(bool) override {}
    bool GetActiveStatus() override { return true; }
    void Initialise(CRVXDataModel*, CNewRVXController*) override {}
    int32_t recalculated = 0;

private:
    CNavigator& navigator_;
};

void RerouteToCode15(benchmark::State& state)
{
    BenchDir folder;
    const std::string base = folder.path + "/networkdata/Roads";
    const roadnet::Network model = bench_StreetGrid(true);
    if (!roadnet::Write(model, base, nullptr).empty()) {
        state.SkipWithError("the network is not written");
        return;
    }
    QuietStdout quiet;
    int32_t handle = 0;
    int32_t links = 0;
    int32_t geographic = 0;
    if (ROUTERLIB_Open((base + ".net").c_str(), &handle, &links, &geographic, model.dataVersion) != 1) {
        state.SkipWithError("the network does not open");
        return;
    }
    ROUTERLIB_SetTravelMode(handle, 3);
    ROUTERLIB_SetRouteType(handle, ROUTETYPE_FASTEST);
    ROUTERLIB_SetRouteLevel(handle, 2);

    CIniFile phrases("/nonexistent/phrases.ini");
    {
        CNavigator navigator;
        CRoutePlan& plan = navigator.routePlan;
        plan.loadedHandle = handle;
        plan.networkLoaded = 1;
        plan.networkLinkCount = links;
        plan.networkPath = plan.loadPath = base + ".net";
        plan.textContext = &phrases;
        g_routerHandle = handle;
        // The start-up's advice generator, and a matcher over the grid's
        // extent that takes the route (its map callbacks are not asked).
        ADVICEGEN_Create("./rg_configuresettings.ini", "Roads");
        navigator.dynRouteInfo.SetRoutingTheme("Roads");
        const int32_t extent = BENCH_GRID_SIDE * BENCH_GRID_STEP;
        MAPMATCHERLIB_Initialize(tagMAPRECT{0, extent, extent, 0}, 1.0, false, 50, 100, 200);
        RerouteCounter counter(navigator);
        navigator.AddObserver(&counter);

        const SELECTEDLOCATION via = point(FLAG_VIA, 25125, 15000);
        const SELECTEDLOCATION destination = point(FLAG_DESTINATION, 35125, 25000);
        int32_t newLinks = 0;
        int32_t newLength = 0;
        int32_t describedLinks = 0;
        for (auto _ : state) {
            state.PauseTiming();
            navigator.ClearRoute();
            plan.InsertRoutePoint(point(FLAG_START, 125, 5000));
            plan.InsertRoutePoint(via);
            plan.InsertRoutePoint(destination);
            if (plan.CalculateRoute() != 1) {
                state.SkipWithError("no route to leave");
                break;
            }
            navigator.InitNavigation();
            plan.SetCurrentLink(plan.route.linkIds[plan.route.linkCount / 20]);
            std::vector<ROUTEPOINT> points = {point(FLAG_START, 5000, 5125), via, destination};
            const int32_t before = counter.recalculated;
            state.ResumeTiming();

            navigator.Reroute(points, true);

            state.PauseTiming();
            if (counter.recalculated != before + 1 || navigator.dynRouteInfo.wayDescCount <= 0) {
                state.SkipWithError("no re-route, or no way descriptions for guidance");
                break;
            }
            describedLinks = navigator.dynRouteInfo.nextChunkFirst;
            newLinks = navigator.GetRouteLinkCount();
            newLength = navigator.GetRouteLength();
            state.ResumeTiming();
        }
        state.counters["network_links"] = links;
        state.counters["route_links"] = newLinks;
        state.counters["route_m"] = newLength;
        state.counters["described_links"] = describedLinks;
    }
    ROUTERLIB_Close(handle);
}
BENCHMARK(RerouteToCode15)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
