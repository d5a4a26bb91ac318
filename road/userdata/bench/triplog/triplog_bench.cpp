// The trip log in a temporary folder, over the tests' calls (a map without
// road classes, the clock at 1 January 2026 10:00, a counted sync):
// - AddPoint: one day's log of 20,000 positions, the road name changing
//   every 10 points (2,000 track lines; the ".log" and ".bin" sizes are
//   reported), the writer opened and closed around them;
// - PurgeLogs: a folder of 500 logs with their ".bin" files purged to ten.
#include "road/userdata/CTripLog.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/tests/triplog/triplog_calls.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPoints = 20000;
constexpr int kPointsPerRoad = 10;
constexpr int kLogs = 500;

class BenchFolder {
public:
    BenchFolder()
    {
        char pattern[] = "/tmp/k5-triplog-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder_ = std::string(pattern) + "/";
        triplog_Reset(2026, 1, 1, 10, 0, folder_);
    }
    ~BenchFolder()
    {
        TRIPLOG_SetClock(nullptr);
        fs::remove_all(folder_);
    }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

void BM_AddPoint(benchmark::State& state)
{
    BenchFolder folder;
    const std::string log = folder.folder() + "01Jan2026.log";
    TRIPLOG_POINT point{};
    point.fixType = '3';
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(log);
        state.ResumeTiming();
        CTripLog writer(log.c_str());
        for (int i = 0; i < kPoints; ++i) {
            std::snprintf(point.name, sizeof point.name, "Road %d", i / kPointsPerRoad);
            point.roadId = i / kPointsPerRoad;
            point.speed = static_cast<float>(i % 37);
            point.time = i;
            point.distance = 5 * i;
            point.altitude = 1000 + i % 200;
            writer.AddPoint(point, false);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["log bytes"] = static_cast<double>(fs::file_size(log));
    state.counters["bin bytes"] = static_cast<double>(fs::file_size(folder.folder() + "01Jan2026.bin"));
}
BENCHMARK(BM_AddPoint)->Unit(benchmark::kMillisecond);

void BM_PurgeLogs(benchmark::State& state)
{
    BenchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kLogs; ++i) {
            const std::string stem = folder.folder() + "log" + std::to_string(i);
            std::ofstream(stem + ".log") << "log\n";
            std::ofstream(stem + ".bin") << "bin!";
        }
        state.ResumeTiming();
        if (TRIPLOG_PurgeLogs() != 0) {
            state.SkipWithError("the purge found no logs");
        }
    }
    state.SetItemsProcessed(state.iterations() * kLogs);
}
BENCHMARK(BM_PurgeLogs)->Unit(benchmark::kMillisecond);

} // namespace
