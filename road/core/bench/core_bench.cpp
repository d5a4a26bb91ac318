// The road core's hot paths: a trace line (100,000 lines, microseconds a
// line) and the load of a 50 KB INI file (loads a second).
#include "road/core/CIniFile.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "road/core/trace_log.h"
#include "tools/inifiles/inifiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_TraceFunction(benchmark::State& state)
{
    CoreTempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    core_WriteFile(dir / "charts.ini", "[TRACELOG]\nPath=./\n");
    g_bTraceLog = 1;
    open_trace_log();
    for (auto _ : state) {
        trace_function("void CNewRVXController::HandleUpdatePosition(GPSSIGNAL*, bool)");
    }
    close_logs();
    g_bTraceLog = 0;
    std::filesystem::current_path(previous);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceFunction)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadIniFile(benchmark::State& state)
{
    CoreTempDir dir;
    // About 50 KB: 16 themes of 180 category names.
    const std::string text = inifiles_Text(inifiles_CategoryNames(16, 180));
    core_WriteFile(dir / "categorynames.ini", text);
    for (auto _ : state) {
        CIniFile ini(dir / "categorynames.ini");
        benchmark::DoNotOptimize(&ini);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadIniFile)->Unit(benchmark::kMicrosecond);

} // namespace
