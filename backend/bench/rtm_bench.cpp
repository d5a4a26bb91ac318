// The track store at its limit: page 10 (16204 bytes) full with one segment
// of 3998 points. Fixes go through the distance filter round a square of
// 100 m sides, so every fix turns and releases the pending point, and every
// store discards the oldest point and shifts the whole packed track down.
#include "backend/rtm.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int32_t kY = 5000000;
constexpr int32_t kThresholds[] = {4, 8, 24, 80};
constexpr double kAngles[] = {70.0, 35.0, 17.0, 8.0};

// Page 10 as the track management sets it up, filled unfiltered.
std::vector<uint8_t> fullTrack()
{
    std::vector<uint8_t> page(RTM_TRACK_PAGE_BYTES);
    rtm_InitPage(page.data(), RTM_TRACK_PAGE_BYTES);
    rtm_InitLine(page.data(), RTM_LINE_FIFO_TRACK);
    rtm_TRAK_InitTrack(page.data());
    rtm_TOLK_SetDistFilterCoeff(page.data(), 1852, 1, kThresholds, kAngles, 4);
    rtm_SMDS_TRAK_StartTracking(page.data(), 0, kY, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
    for (int i = 1; i < 3998; ++i) {
        rtm_TRAK_AppendPoint(page.data(), 7 * i, kY + i % 11, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return page;
}

void BM_FilteredFixesOnFullFifoTrack(benchmark::State& state)
{
    std::vector<uint8_t> page = fullTrack();
    const int32_t corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    int corner = 0;
    int64_t stored = 0;
    for (auto _ : state) {
        corner = (corner + 1) % 4;
        int32_t count = 0;
        NvMeterPos positions[RTM_REPORTED_POSITIONS];
        int32_t discarded = 0;
        NvMeterPos gone[RTM_REPORTED_POSITIONS];
        KtxStatus result = rtm_SMDS_TRAK_AppendPoint(page.data(), 28000 + corners[corner][0],
                                                     kY + corners[corner][1], nullptr, &count, positions,
                                                     &discarded, gone);
        stored += result == RTM_POINTS_DISCARDED;
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["stores"] = static_cast<double>(stored);
}
BENCHMARK(BM_FilteredFixesOnFullFifoTrack)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

void BM_ScanFullSegment(benchmark::State& state)
{
    std::vector<uint8_t> page = fullTrack();
    int64_t points = 0;
    for (auto _ : state) {
        uint32_t cursor = RTM_NO_HANDLE;
        int16_t step = 0;
        int16_t count = 0;
        NvMeterPos position = {};
        while (rtm_TRAK_ScanTrackSegment(page.data(), 0, &cursor, &step, &count, &position) == KTX_SUCCESS) {
            ++points;
        }
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(points);
}
BENCHMARK(BM_ScanFullSegment)->Unit(benchmark::kMicrosecond);

} // namespace
