// The activity log's step over 3600 fixes, one a second, going to and fro
// along a run with 400 trails of 1000 vertices each in every search square:
// the search path (moving faster than 1.4 kn: the chart walk, the shapes and
// the matching) and the standing path apart, with p50 and p99 in µs.
#include "frontend/bench/bench_card.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/info/autolog.h"

#include "frontend/core/fe_calls.h"

#include "tools/chartwriter/chartwriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int32_t kX0 = 1000000, kY0 = 5800000, kHalf = 4096;
constexpr int kTrails = 400, kVertices = 1000, kFixes = 3600;

chartwriter::ChartPlan skiArea()
{
    chartwriter::LayerPlan roads;
    roads.code = 121;
    for (int t = 0; t < kTrails; ++t) {
        std::vector<std::pair<int, int>> points;
        const int y = kHalf - 100 + t / 2;   // two a metre across 200 m
        for (int v = 0; v < kVertices; ++v) {
            points.push_back({kHalf - 500 + v, y + (v % 2)});
        }
        chartwriter::FeaturePlan line;
        line.type = chartwriter::kLine;
        line.code = 208;
        line.named = {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", std::to_string(5 + t % 4)}};
        line.segments = {chartwriter::Segment(points)};
        chartwriter::SetBox(points, &line);
        roads.features.push_back(chartwriter::Item(line));
    }
    chartwriter::ChartPlan plan;
    plan.maps = {chartwriter::Map(kX0 - kHalf, kY0 - kHalf, kX0 + kHalf, kY0 + kHalf, 2 * kHalf, 2 * kHalf)};
    plan.maps[0].layers = {chartwriter::Item(roads)};
    plan.languages = {chartwriter::Language("EN", 0, {chartwriter::Block(10, 11, {{10, chartwriter::Bytes("Piste")}})})};
    return plan;
}

struct Fix {
    int32_t x;
    uint32_t course;
    double knots;
};

// To and fro along the run at 1.5 chart metres a second, or standing.
std::vector<Fix> day(bool moving)
{
    std::vector<Fix> fixes;
    double x = -400, dx = 1.5;
    for (int i = 0; i < kFixes; ++i) {
        if (moving) {
            x += dx;
            if (x > 400 || x < -400) {
                dx = -dx;
            }
        }
        fixes.push_back({kX0 + static_cast<int32_t>(x), dx > 0 ? 90u : 270u, moving ? 2.0 : 0.0});
    }
    return fixes;
}

void steps(benchmark::State& state, bool moving)
{
    static fe_bench::CardChart area("SKI", skiArea());
    FrontEndDBase* db = fe_GetFrontendDB();
    *db = FrontEndDBase{};
    db->settings = KTXPage_ConstPageID;
    db->gpsDateValid = 1;
    db->gpsDate = 181226;
    db->fixMode = '3';
    db->hdop = 1.5;
    db->pdop = 2.0;
    db->vdop = 2.0;
    const std::vector<Fix> fixes = day(moving);
    std::vector<double> micros;
    for (auto _ : state) {
        AutoLog_Init(512, 512);
        AutoLog_Start();
        fe_SUB_InitLogData(db->settings + PC_DAILY_LOG);
        int32_t second = 9 * 3600;
        for (const Fix& f : fixes) {
            ++second;
            db->gpsTime = (second / 3600) * 10000 + (second / 60 % 60) * 100 + second % 60;
            db->speedOverGround = f.knots;
            const AutoLogFix fix = {f.x, kY0, f.course, 1500.0, f.knots, db->vdop, db->pdop, '1', '3'};
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(AutoLog_CalcData(db, &fix, 1));
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    // The seconds of the last pass booked to the runs (moving) or standing.
    int32_t booked = 0;
    for (int32_t row = moving ? AL_GREEN : AL_STOP; row <= (moving ? AL_BLACK : AL_STOP); ++row) {
        booked += al_RowSeconds(db->settings + PC_DAILY_LOG, row);
    }
    state.counters["booked_s"] = booked;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFixes);
}

void AutoLogSearchPath(benchmark::State& state) { steps(state, true); }
void AutoLogStandingPath(benchmark::State& state) { steps(state, false); }

BENCHMARK(AutoLogSearchPath)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutoLogStandingPath)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
