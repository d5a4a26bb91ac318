// The hiking activity log's step per fix: one hour of fixes, one a second,
// walked round a loop of hiking trails through 5000 road-layer features
// (hiking trails of the four difficulties, cableways, roads and other paths
// of 20 vertices each) spread over 10 km²; the mean and the p99 in µs.
#include "frontend/bench/bench_card.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/info/autolog_internal.h"

#include "frontend/core/fe_calls.h"

#include "tools/chartwriter/chartwriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Builds a synthetic road-layer chart, walks a timed loop over it and times one call for each
// simulated fix. hikingArea puts the four sides of a square first and fills the rest of the layer
// with random paths, while hour lays the fixes along the same square, so the two must agree on
// kSide and kLoop. The benchmark resets the front-end database, then in each iteration initialises
// and starts the log before feeding it the fixes in time order. The samples of the iterations are
// pooled for the mean and the p99.
constexpr int32_t kX0 = 1000000, kY0 = 5800000;
constexpr int kSide = 3162;                 // metres: 10 km²
constexpr int kFeatures = 5000, kVertices = 20, kFixes = 3600;
constexpr int kLoop = 900;                  // the walked square's side, metres
constexpr double kWalk = 1.25;              // metres a second (2.4 kn)

// A small fixed generator, so that every run writes the same chart.
uint32_t next(uint32_t* seed)
{
    *seed = *seed * 1664525u + 1013904223u;
    // The low bits of a generator modulo 2^32 repeat after short periods, so the low eight are
    // dropped. The result stays below 2^24 and so remains positive when the callers cast it to
    // int.
    return *seed >> 8;
}

chartwriter::FeatureItem line(uint16_t code, chartwriter::NamedValues values, const std::vector<std::pair<int, int>>& points)
{
    chartwriter::FeaturePlan plan;
    plan.type = chartwriter::kLine;
    plan.code = code;
    plan.named = std::move(values);
    plan.segments = {chartwriter::Segment(points)};
    chartwriter::SetBox(points, &plan);
    return chartwriter::Item(plan);
}

// The loop's corners in chart pixels (one a metre from the map's corner).
std::vector<std::pair<int, int>> loopSide(int side)
{
    // The square is centred: lo is 1131 and hi 2031, and 3162 - 2031 is 1131 again. It therefore
    // falls on itself whichever way the pixel rows run against the metres used by hour().
    const int lo = (kSide - kLoop) / 2, hi = lo + kLoop;
    const std::pair<int, int> corners[] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    const auto [ax, ay] = corners[side];
    const auto [bx, by] = corners[(side + 1) % 4];
    std::vector<std::pair<int, int>> points;
    for (int v = 0; v < kVertices; ++v) {
        // Multiplying before dividing puts the last vertex exactly on the next corner: v = 1 gives
        // 900 / 19 = 47 pixels, v = 19 gives the full 900.
        points.push_back({ax + (bx - ax) * v / (kVertices - 1), ay + (by - ay) * v / (kVertices - 1)});
    }
    return points;
}

chartwriter::ChartPlan hikingArea()
{
    chartwriter::LayerPlan roads;
    roads.code = AL_ROAD_LAYER;
    // The walked loop: one hiking trail of each difficulty.
    for (int side = 0; side < 4; ++side) {
        roads.features.push_back(
            line(AL_CLASS_ROAD, {{"catroa", "8"}, {"lvxtrt", "6"}, {"lvxtry", std::to_string(side + 1)}}, loopSide(side)));
    }
    uint32_t seed = 72;
    // Starts at 4 because the loop's sides are already in the layer, which keeps the total at
    // kFeatures.
    for (int f = 4; f < kFeatures; ++f) {
        std::vector<std::pair<int, int>> points;
        int x = static_cast<int>(next(&seed) % kSide), y = static_cast<int>(next(&seed) % kSide);
        for (int v = 0; v < kVertices; ++v) {
            points.push_back({x, y});
            // A step of -20 to 20 pixels on each axis; the clamp keeps the path inside the map's
            // box.
            x = std::clamp(x + static_cast<int>(next(&seed) % 41) - 20, 0, kSide - 1);
            y = std::clamp(y + static_cast<int>(next(&seed) % 41) - 20, 0, kSide - 1);
        }
        // The remainder by 5 sets the mix, and the default takes two fifths, split again by
        // parity: f = 13 gives "6" with "2", f = 8 gives "1,18" with "5,1".
        switch (f % 5) {
        case 0:
            roads.features.push_back(line(AL_CLASS_CONVEYOR, {{"CATCON", std::to_string(3 + f % 7)}}, points));
            break;
        case 1:
            roads.features.push_back(line(AL_CLASS_ROAD, {{"catroa", "3"}}, points));
            break;
        case 2:
            roads.features.push_back(line(AL_CLASS_ROAD, {{"catroa", "8"}, {"lvxtrt", "1,20"}, {"lvxtry", "2,2"}}, points));
            break;
        default:
            roads.features.push_back(line(AL_CLASS_ROAD,
                                          {{"catroa", "8"}, {"lvxtrt", f % 2 ? "6" : "1,18"},
                                           {"lvxtry", f % 2 ? std::to_string(1 + f % 4) : "5," + std::to_string(1 + f % 4)}},
                                          points));
            break;
        }
    }
    chartwriter::ChartPlan plan;
    // As many pixels as metres on each side, so feature pixels and the metres of the fixes share
    // one scale.
    plan.maps = {chartwriter::Map(kX0, kY0, kX0 + kSide, kY0 + kSide, kSide, kSide)};
    plan.maps[0].layers = {chartwriter::Item(roads)};
    plan.languages = {chartwriter::Language("EN", 0, {chartwriter::Block(10, 11, {{10, chartwriter::Bytes("Trail")}})})};
    return plan;
}

struct Fix {
    int32_t x, y;
    uint32_t course;
};

// Round the loop, anticlockwise from its south-west corner.
std::vector<Fix> hour()
{
    const int lo = (kSide - kLoop) / 2;
    std::vector<Fix> fixes;
    for (int i = 0; i < kFixes; ++i) {
        // A lap is 3600 m, or 2880 fixes, so the hour covers one and a quarter laps. Fix 720 is at
        // 900 m: side 1, d = 0, the south-east corner with course 0.
        const double along = std::fmod(i * kWalk, 4.0 * kLoop);
        const int side = static_cast<int>(along / kLoop);
        const double d = along - side * kLoop;
        const double x[] = {d, kLoop, kLoop - d, 0}, y[] = {0, d, kLoop, kLoop - d};
        const uint32_t course[] = {90, 0, 270, 180};
        fixes.push_back({kX0 + lo + static_cast<int32_t>(x[side]), kY0 + lo + static_cast<int32_t>(y[side]), course[side]});
    }
    return fixes;
}

void AutoLogHikingHour(benchmark::State& state)
{
    // Static, so the chart is written once even if the function is entered again.
    static fe_bench::CardChart area("HIKE", hikingArea());
    FrontEndDBase* db = fe_GetFrontendDB();
    *db = FrontEndDBase{};
    // Must follow the reset above, which would wipe the pointer and the fix quality set here.
    db->settings = KTXPage_ConstPageID;
    db->gpsDateValid = 1;
    db->gpsDate = 181226;
    db->fixMode = '3';
    db->hdop = 1.5;
    db->pdop = 2.0;
    db->vdop = 2.0;
    const double knots = kWalk * 3600.0 / 1852.0;
    const std::vector<Fix> fixes = hour();
    std::vector<double> micros;
    for (auto _ : state) {
        AutoLog_Init(512, 512);
        AutoLog_Start();
        fe_SUB_InitLogData(db->settings + PC_DAILY_LOG);
        int32_t second = 9 * 3600;
        for (const Fix& f : fixes) {
            ++second;
            // Packs the time as hhmmss: second 32460 gives 9 * 10000 + 1 * 100 + 0 = 90100. The
            // first fix is at 90001 and the last at 100000.
            db->gpsTime = (second / 3600) * 10000 + (second / 60 % 60) * 100 + second % 60;
            db->speedOverGround = knots;
            const AutoLogFix fix = {f.x, f.y, f.course, 800.0, knots, db->vdop, db->pdop, '1', '3'};
            // The clock starts after the fix is built and stops before the sample is stored, so
            // only the log's step is measured.
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(AutoLog_CalcData(db, &fix, 1));
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        AutoLog_Stop();
    }
    state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / micros.size();
    std::sort(micros.begin(), micros.end());
    // Needs the sorted samples: three iterations give 10800, and the index is 10692.
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    // The seconds of the last hour booked to the hiking trails' rows.
    int32_t booked = 0;
    for (int32_t row = AL_GREEN; row <= AL_BLACK; ++row) {
        booked += al_RowSeconds(db->settings + PC_DAILY_LOG, row);
    }
    state.counters["trail_s"] = booked;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFixes);
}

BENCHMARK(AutoLogHikingHour)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
