// The marine draw task's station reading (drch_ReadNewTCInformation) of a
// view with 100 tide and 100 current stations of the 37-constituent
// reference station, at range 4: read cold (both lists collected and every
// station computed), and read with one 'Z' arriving half-way through the
// tides and the reading resumed. Total milliseconds a reading and
// milliseconds a station.
#include "chart/cfa.h"
#include "chart/drch_state.h"
#include "editions/marine/drch_marine.h"
#include "editions/tests/marine_neighbours.h"
#include "editions/tests/marine_stations.h"
#include "platform/cfapi.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace marine_test;

constexpr int kEach = 100;
constexpr double kRange = 4.0;
constexpr PackedTime kTime = 103000;

class StationView {
public:
    StationView()
    {
        char pattern[] = "/tmp/k5-bench-stations-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        cfa_Init();
        const std::vector<tide_reference::Station> stations = ReferenceStations(K5_TEST_SOURCE_DIR);
        const tide_reference::Station& station = stations.back();  // 37 constituents
        std::vector<StationSite> sites;
        for (int i = 0; i < kEach; ++i) {
            sites.push_back({false, 0});
            sites.push_back({true, 0});
        }
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath("STATIONS", ".qx2", CFA_DIR_CHARTS, path);
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        chartwriter::WriteFile(root_ + path,
                               StationChart(StationDirectory(sites, {TideRecord(station)}, {CurrentRecord(station)})));
        ChInfo[kSlot] = po_open(path, O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path, O_RDONLY, 0);
        ViewStationMap();
        if (ChInfo[kSlot] < 0 || !CreateTaskObjects() || drch_TaskStartUp() != KTX_SUCCESS) {
            std::abort();
        }
        drch.date = 150625;
        drch.time = kTime;
        drch.phase = DRCH_PHASE_IDLE;
        CurrentMapContext2[CHA_FAMILY_CHART] = QX2MapContext;
    }

    ~StationView()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        ChInfo[kSlot] = drch_cfFile[kSlot] = CHA_CLOSED;
        sandbox_Remove(root_);
    }

    // One reading of both lists, afresh.
    static void Read()
    {
        drch_InitTCDataAvailableStructure();
        drch_ReadNewTCInformation(kRange, drch.date, drch.time, 0, 1);
    }

    // A reading that a 'Z' stops at the n-th station asked about, then the
    // 'Z' taken off and the reading resumed; false when the 'Z' did not
    // stop it.
    static bool ReadInterrupted(int at)
    {
        drch_InitTCDataAvailableStructure();
        marineNeighbours.visibilityAsks = 0;
        marineNeighbours.onVisibility = [at](int ask) {
            if (ask == at) {
                const DrwData zoom = Request(DRCH_ZOOM, 2, kRange);
                Send_To_Queue(KTX_Q_DRAWCH, &zoom, 0);
            }
        };
        drch_ReadNewTCInformation(kRange, drch.date, drch.time, 0, 1);
        marineNeighbours.onVisibility = nullptr;
        const bool stopped = drch_TcInterruption[DRCH_TIDES] == DRCH_TC_INTERRUPTED;
        drch_SetRequestCommand(&pDrwData, DRCH_NOTHING);
        drch_ReadNewTCInformation(kRange, drch.date, drch.time, 0, 1);
        return stopped;
    }

private:
    std::string root_;
};

// One view for both benchmarks: the task's tables and queues are global.
StationView& view()
{
    static StationView v;
    return v;
}

using Clock = std::chrono::steady_clock;

// The milliseconds of a reading and of a station, from the iterations'
// wall-clock times.
void report(benchmark::State& state, double seconds)
{
    if (PublicTideStations.count != kEach || PublicCurrStations.count != kEach) {
        state.SkipWithError("the view's stations were not all read");
        return;
    }
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["ms_per_station"] = ms / (2 * kEach);
}

void BM_ReadNewTCInformationCold(benchmark::State& state)
{
    view();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        StationView::Read();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    report(state, seconds);
    state.SetLabel("100 tides + 100 currents, 37 constituents, range 4");
}
BENCHMARK(BM_ReadNewTCInformationCold)->Unit(benchmark::kMillisecond);

void BM_ReadNewTCInformationResumedAfterAZoom(benchmark::State& state)
{
    view();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool stopped = StationView::ReadInterrupted(kEach / 2);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!stopped) {
            state.SkipWithError("the 'Z' did not stop the reading");
            return;
        }
    }
    report(state, seconds);
    state.SetLabel("stopped at the 50th tide station, resumed");
}
BENCHMARK(BM_ReadNewTCInformationResumedAfterAZoom)->Unit(benchmark::kMillisecond);

} // namespace
