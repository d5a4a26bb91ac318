// A full track item: page 10 with one segment of 3998 points (and its 3998
// page-11 words) written as meta-records (124 + 28 x 3998 = 112068 bytes),
// and read back into an emptied page, as a backup pass and a restore do.
#include "backend/mtf.h"
#include "backend/rtm.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures the meta-record writer and reader on one full track. fullTrack builds the page through
// the point store, writeItem turns it into header, segment and point records, and the read
// benchmark walks those records back into a page. The walks advance by record lengths counted in
// 4-byte words, hence the factors of 4.
constexpr int32_t kPoints = 3998;

std::vector<uint8_t> emptyTrack()
{
    // The order is fixed: a line can only be set up on a formatted page that has none yet, and the
    // track header belongs to that line.
    std::vector<uint8_t> page(static_cast<size_t>(RTM_TRACK_PAGE_BYTES));
    rtm_InitPage(page.data(), RTM_TRACK_PAGE_BYTES);
    rtm_InitLine(page.data(), RTM_LINE_FIFO_TRACK);
    rtm_TRAK_InitTrack(page.data());
    return page;
}

std::vector<uint8_t> fullTrack()
{
    std::vector<uint8_t> page = emptyTrack();
    const uint8_t date[3] = {17, 12, 26};
    const uint8_t time[3] = {8, 0, 0};
    rtm_TRAK_StartTracking(page.data(), 0, 0, date, time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The start point is point 0, so the loop adds 3997 more. Steps stay short, 25 in x and at
    // most 120 in y, because the store refuses a point beyond one displacement.
    for (int32_t i = 1; i < kPoints; ++i) {
        rtm_TRAK_AppendPoint(page.data(), 25 * i, 10 * (i % 13), nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return page;
}

// Returns the bytes written. The buffer's size is not checked: the caller provides 124 + 28 bytes
// a point for a single segment.
size_t writeItem(void* page, uint8_t* item, const MtfTrackExtras* extras)
{
    int32_t segments = 0;
    SetRecordHeaderT(item, page, &segments);
    size_t at = MTF_TRACK_HEADER_WORDS * 4u;
    for (int32_t s = 0; s < segments; ++s) {
        int32_t count = 0;
        SetRecordSeg(item + at, page, s, &count, nullptr);
        at += MTF_SEGMENT_WORDS * 4u;
        for (int32_t k = 0; k < count; ++k, at += MTF_TRACK_POINT_WORDS * 4u) {
            SetRecordTpoint(item + at, page, s, k, extras);
        }
    }
    return at;
}

void BM_WriteFullTrackItem(benchmark::State& state)
{
    std::vector<uint8_t> page = fullTrack();
    std::vector<uint32_t> heights(RTM_TRACK_INFO_WORDS, 1200);
    MtfTrackExtras extras{heights.data(), nullptr, nullptr, nullptr, nullptr, RTM_TRACK_INFO_WORDS};
    std::vector<uint8_t> item(124 + 28 * kPoints);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = writeItem(page.data(), item.data(), &extras);
        benchmark::DoNotOptimize(item.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["item_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteFullTrackItem)->Unit(benchmark::kMillisecond);

void BM_ReadFullTrackItem(benchmark::State& state)
{
    std::vector<uint8_t> source = fullTrack();
    std::vector<uint8_t> item(124 + 28 * kPoints);
    const size_t bytes = writeItem(source.data(), item.data(), nullptr);
    std::vector<uint32_t> heights(RTM_TRACK_INFO_WORDS);
    MtfTrackExtras extras{heights.data(), nullptr, nullptr, nullptr, nullptr, RTM_TRACK_INFO_WORDS};
    for (auto _ : state) {
        // Reading fills the page, so each iteration needs an empty one, and its set-up is part of
        // the measured time.
        std::vector<uint8_t> page = emptyTrack();
        uint16_t lengths[3] = {};
        int32_t segments = 0;
        int32_t total = 0;
        GetRecordHeaderT(item.data(), page.data(), lengths, &segments, &total);
        // The reader steps by the lengths stored in the item: lengths[0] for the header, [2] for
        // the segment and [1] for each point.
        size_t at = lengths[0] * 4u;
        int32_t count = 0;
        GetRecordHeaderS(item.data() + at, page.data(), 0, lengths[2], &count, nullptr);
        at += lengths[2] * 4u;
        for (int32_t k = 0; k < count; ++k, at += lengths[1] * 4u) {
            GetRecordHeaderTP(item.data() + at, page.data(), 0, k, lengths[1], &extras);
        }
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadFullTrackItem)->Unit(benchmark::kMillisecond);

}  // namespace
