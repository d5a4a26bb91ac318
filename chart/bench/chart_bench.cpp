// Reading a 50 MB chart: its top-level chain of 12,000 records of 4 KB, its
// map directory of 3000 maps and their headers, with cold caches (reset
// before each pass) and warm ones (kept from the pass before). Counters:
// page loads (misses, one read call each) and byte reads per pass.
#include "chart/ch2_map.h"
#include "chart/ch2_record.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Two workloads read one chart file, built on the first call of chart() and opened in one slot.
// Each registered benchmark hands a cold flag to loadDirectory or walkRecords, which both fetch
// the chart, empty the page cache, zero the cache counts and then time their passes. After the
// loop, count turns the totals into averages per pass, so the counts must be zeroed before the
// first pass and read after the last.
constexpr ChartSlot kSlot = 1;
constexpr int kTopLevelRecords = 12000;
constexpr size_t kRecordBytes = 4096;
constexpr int kMaps = CH2_MAX_MAPS;

// One chart for the whole run, in a sandbox of its own.
class Chart {
public:
    // The sandbox and K5_ROOT are set up before the first po_open, because po_open gets the path
    // without the sandbox root while WriteFile gets it with root_ in front.
    Chart()
    {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        chartwriter::ChartPlan plan;
        // 12,000 records of 4096 bytes come to 49,152,000 bytes, nearly the whole file.
        for (int i = 0; i < kTopLevelRecords; ++i) {
            plan.topLevel.push_back(chartwriter::FillerRecord(chartwriter::kTextBlock, kRecordBytes));
        }
        // Each map is 90 wide and starts 100 after the one before, so none overlap: map 2 spans
        // 200 to 290.
        for (int i = 0; i < kMaps; ++i) {
            plan.maps.push_back(chartwriter::Map(i * 100, 5000000, i * 100 + 90, 5000090, 4096, 4096));
        }
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/BENCH.qx2";
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        const std::vector<uint8_t> bytes = chartwriter::BuildChart(plan);
        size_ = bytes.size();
        chartwriter::WriteFile(root_ + path, bytes);
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
    }

    ~Chart()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        sandbox_Remove(root_);
    }

    size_t size() const { return size_; }

private:
    std::string root_;
    size_t size_ = 0;
};

// The static is built on the first call only and destroyed at normal exit, which closes the
// handles and removes the sandbox.
Chart& chart()
{
    static Chart instance;
    return instance;
}

// The loads of a warm run's first pass are spread over all its passes: 50 loads in the first of
// 100 passes show as 0.5.
void count(benchmark::State& state)
{
    const ChCacheCounts counts = cha_GetCacheCounts(cha_ReaderSide());
    const double passes = static_cast<double>(state.iterations());
    state.counters["page_loads"] = static_cast<double>(counts.pageLoads) / passes;
    state.counters["byte_reads"] = static_cast<double>(counts.byteReads) / passes;
    state.counters["file_MB"] = static_cast<double>(chart().size()) / 1e6;
}

void loadDirectory(benchmark::State& state, bool cold)
{
    chart();
    auto directory = std::make_unique<MapDirectory>();
    CACHE_Reset();
    cha_ResetCacheCounts();
    for (auto _ : state) {
        // The reset lies inside the timed loop, so its own cost is part of the cold time.
        if (cold) {
            CACHE_Reset();
        }
        ch2_ClearMapDirectory(directory.get());
        int32_t maps = 0;
        benchmark::DoNotOptimize(ch2_LoadMapDirectory(kSlot, directory.get(), &maps));
        // Marks the run as failed, so that a partly loaded directory does not pass for a fast one.
        if (maps != kMaps) {
            state.SkipWithError("map directory incomplete");
        }
    }
    count(state);
}

void walkRecords(benchmark::State& state, bool cold)
{
    chart();
    CACHE_Reset();
    cha_ResetCacheCounts();
    for (auto _ : state) {
        if (cold) {
            CACHE_Reset();
        }
        // A fresh cursor set to 0 makes each pass walk the chain from its start instead of going
        // on from the last find.
        RecordContext cursor;
        SetRecordContext(&cursor, kSlot, 0);
        benchmark::DoNotOptimize(FindRecord(&cursor, CH2_REC_PORT_DIRECTORY));
    }
    count(state);
}

void BM_MapDirectory50MB_Cold(benchmark::State& state) { loadDirectory(state, true); }
void BM_MapDirectory50MB_Warm(benchmark::State& state) { loadDirectory(state, false); }
void BM_RecordChain12000_Cold(benchmark::State& state) { walkRecords(state, true); }
void BM_RecordChain12000_Warm(benchmark::State& state) { walkRecords(state, false); }

} // namespace

BENCHMARK(BM_MapDirectory50MB_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapDirectory50MB_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordChain12000_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordChain12000_Warm)->Unit(benchmark::kMillisecond);
