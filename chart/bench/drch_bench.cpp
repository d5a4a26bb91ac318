// The chart-draw task over its real queues on the dense map of the plotting
// benchmark (40 layers of 20,000 areas, 10,000 lines and 2,000 points,
// about a million vertices, all in the 512 x 512 view): from an 'A' to the
// first intermediate picture (170) and to the finished one (85), normal and
// large symbols, with the bytes each copy to the public area moves and the
// pictures published; and the front end's cdt_DrawAll with 'A' on the same
// map, from the send to its last stage, with the share of that time spent
// waiting for the task's reply (the overlays are the test definitions'
// stand-ins).
#include "chart/bench/draw_task.h"
#include "chart/cdt.h"
#include "chart/tests/cdt_neighbours.h"

#include <benchmark/benchmark.h>

namespace {

using drawbench::DrawTask;

std::vector<chartwriter::LayerItem> denseLayers()
{
    using namespace drawbench;
    return chartwriter::DenseLayers(1, {}, kViewOrigin, kViewOrigin, kView, kX0, kY0, kStored);
}

// range(0): the symbol size (1 normal, 2 large).
void BM_DrawAllToFirstAndFinishedPicture(benchmark::State& state)
{
    static DrawTask task(denseLayers());
    static uint32_t number = 0;
    const int32_t size = static_cast<int32_t>(state.range(0));
    double first = 0, done = 0, partials = 0;
    for (auto _ : state) {
        const DrawTask::Picture picture = task.Draw(++number, size);
        state.SetIterationTime(picture.done);
        first += picture.firstPartial;
        done += picture.done;
        partials += picture.partials;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_170_ms"] = 1000.0 * first / n;
    state.counters["done_85_ms"] = 1000.0 * done / n;
    state.counters["pictures_170"] = partials / n;
    const int32_t side = size == PL_SIZE_LARGE ? DRCH_AREA_SIDE : DRCH_AREA_SIDE_NORMAL;
    state.counters["bytes_per_copy"] = double(side) * double((side + 1) / 2) * 4.0;
    state.SetLabel(size == PL_SIZE_LARGE ? "dense map, 1024 x 1024 (large symbols)" : "dense map, 512 x 512");
}
BENCHMARK(BM_DrawAllToFirstAndFinishedPicture)->Arg(PL_SIZE_NORMAL)->Arg(PL_SIZE_LARGE)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// cdt_DrawAll with 'A': the request sent, the wait for the first reply of
// its number, then the stages; the drawing is finished before the next.
void BM_ChartViewDrawAll(benchmark::State& state)
{
    static DrawTask task(denseLayers());
    static FrontEndDBase db{};
    double total = 0, waiting = 0;
    for (auto _ : state) {
        ResetCdtNeighbours(&db);
        db.status = FE_ST_PLAN;
        db.portServicesStatus = 2;
        db.largestSiteRange = 1.0e6;
        db.displayMaps = 1;
        wkCdtViewCtx.range = 0.5;
        std::chrono::steady_clock::time_point firstStage{};
        cdtNeighbours.onCall = [&](const std::string&) {
            if (firstStage == std::chrono::steady_clock::time_point{}) {
                firstStage = std::chrono::steady_clock::now();
            }
        };
        int32_t event = 0;
        const auto start = std::chrono::steady_clock::now();
        cdt_DrawAll(&db, &event, 1, DRCH_DRAW_ALL);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        waiting += std::chrono::duration<double>(firstStage - start).count();
        // The stages' suspend checks may have taken the later replies: a
        // zoom of the same view finishes the picture and says so.
        DrwData zoom{};
        cdt_FillDrawRequest(&db, DRCH_ZOOM, &zoom);
        static uint32_t zooms = 0;
        const uint32_t number = 0x800000u + ++zooms;
        drch_SetRequestNumber(&zoom, number);
        Send_To_Queue(KTX_Q_DRAWCH, &zoom, 0);
        MergeMsg reply{};
        while (FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &reply, -1) == KTX_SUCCESS &&
               !(reply.code == DRCH_MERGE_DONE && drch_MergeNumber(&reply) == number)) {
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_all_ms"] = 1000.0 * total / n;
    state.counters["waiting_share"] = total > 0 ? waiting / total : 0;
    state.SetLabel("dense map, 512 x 512, to the first reply and the stages");
}
BENCHMARK(BM_ChartViewDrawAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
