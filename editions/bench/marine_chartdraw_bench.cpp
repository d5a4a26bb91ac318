// The marine chart-draw task's 'A' over a synthetic nautical view, with the
// marine edition's plotting rules: 50,000 vertices of depth contours
// (layer 37, 500 lines of 50 points) and depth areas (layer 38, 500 rings of
// 50 points), 5,000 points of wrecks (layer 176) and obstructions
// (layer 92) with and without soundings, all in the 512 x 512 view; full
// details, upright and turned by 30 degrees. Milliseconds from the send to
// the finished picture (85).
#include "chart/bench/draw_task.h"
#include "chart/plot/pl_layer.h"
#include "tools/chartwriter/class_attributes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using drawbench::DrawTask;
using drawbench::kStored;
using drawbench::kView;
using drawbench::kViewOrigin;
using drawbench::kX0;
using drawbench::kY0;

// Generates a repeatable set of nautical features and times a draw task over them at two chart
// angles. NauticalView builds the features with Shape or by hand, groups them by kind and wraps
// each group with Layer; the result feeds one DrawTask shared by the runs. The time comes from the
// picture the task returns rather than from the benchmark's own clock. The random calls are made
// in a fixed order from a fixed seed, so adding or moving one changes the features generated after
// it.
constexpr int kLines = 500;
constexpr int kRings = 500;
constexpr int kVerticesEach = 50;
constexpr int kDangers = 5000;

// A value in [0, n) of the benchmark's fixed sequence.
int Next(std::minstd_rand& random, int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

// Takes its points in pixels; the segment and the box are both made from the same list, so they
// agree.
chartwriter::FeaturePlan Shape(int type, const char* cls, const std::vector<std::pair<int, int>>& pixels,
                               chartwriter::NamedValues named)
{
    chartwriter::FeaturePlan f;
    f.type = type;
    f.code = chartwriter::WriterClassCode(cls);
    f.named = std::move(named);
    f.segments.push_back(chartwriter::Segment(pixels));
    chartwriter::SetBox(pixels, &f);
    return f;
}

chartwriter::LayerItem Layer(uint8_t code, const std::vector<chartwriter::FeaturePlan>& features)
{
    chartwriter::LayerPlan layer;
    layer.code = code;
    for (const chartwriter::FeaturePlan& f : features) {
        layer.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(layer);
}

std::vector<chartwriter::LayerItem> NauticalView()
{
    std::minstd_rand random(75);
    const auto inView = [&] { return kViewOrigin + Next(random, kView); };
    std::vector<chartwriter::FeaturePlan> contours, areas, wrecks, obstructions;
    const char* depths[] = {"0", "5", "10", "20"};
    for (int i = 0; i < kLines; ++i) {
        std::vector<std::pair<int, int>> points;
        int x = inView(), y = inView();
        for (int k = 0; k < kVerticesEach; ++k) {
            points.push_back({x, y});
            // A step of -10 to 10 pixels on each axis, clamped to the view's last pixel so that
            // the line cannot wander out of the picture.
            x = std::clamp(x + Next(random, 21) - 10, kViewOrigin, kViewOrigin + kView - 1);
            y = std::clamp(y + Next(random, 21) - 10, kViewOrigin, kViewOrigin + kView - 1);
        }
        contours.push_back(Shape(chartwriter::kLine, "DEPCNT", points, {{"VALDCO", depths[i % 4]}}));
    }
    for (int i = 0; i < kRings; ++i) {
        // The radius is 5 to 34 pixels. Only the centre is drawn from the view, so a ring near the
        // edge can reach past it.
        const int cx = inView(), cy = inView(), r = 5 + Next(random, 30);
        std::vector<std::pair<int, int>> ring;
        // 49 points round the circle; the copy of the first one added after the loop closes the
        // ring and makes up the 50.
        for (int k = 0; k < kVerticesEach - 1; ++k) {
            const double a = 2.0 * M_PI * k / (kVerticesEach - 1);
            ring.push_back({cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a))});
        }
        ring.push_back(ring.front());
        areas.push_back(Shape(chartwriter::kArea, "DEPARE", ring,
                              {{"DRVAL1", depths[i % 4]}, {"DRVAL2", depths[(i + 1) % 4]}}));
    }
    const char* soundings[] = {"3.4", "50.0", "60", ""};
    for (int i = 0; i < kDangers; ++i) {
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kPoint;
        // The parity that picks the kind also limits the sounding: wrecks use entries 0 and 2 of
        // the table, obstructions 1 and 3.
        const bool wreck = i % 2 == 0;
        f.code = chartwriter::WriterClassCode(wreck ? "WRECKS" : "OBSTRN");
        // A point's position is set directly, so the pixel is scaled by kStored and moved to the
        // chart's origin here, unlike the pixel lists given to Shape.
        f.x = kX0 + inView() * kStored;
        f.y = kY0 + inView() * kStored;
        if (soundings[i % 4][0] != '\0') {
            f.named.push_back({"VALSOU", soundings[i % 4]});
        }
        if (wreck) {
            // Among the even i this holds for multiples of 6, a third of the wrecks: 0 and 6 get
            // "2", 2 and 4 get "1".
            f.named.push_back({"CATWRK", i % 3 == 0 ? "2" : "1"});
        }
        (wreck ? wrecks : obstructions).push_back(f);
    }
    return {Layer(38, areas), Layer(37, contours), Layer(92, obstructions), Layer(176, wrecks)};
}

// range(0): the chart's angle in degrees.
void BM_MarineDrawAllOfANauticalView(benchmark::State& state)
{
    // The task and the picture number are static, so both angles draw the same features with one
    // task and the numbers keep rising from one run to the next.
    static DrawTask task(NauticalView());
    static uint32_t number = 0;
    const double degrees = static_cast<double>(state.range(0));
    double done = 0;
    for (auto _ : state) {
        const DrawTask::Picture picture = task.Draw(++number, PL_SIZE_NORMAL, degrees);
        // Hands over the picture's own time in seconds, which the benchmark uses because it is
        // registered with UseManualTime.
        state.SetIterationTime(picture.done);
        done += picture.done;
    }
    state.counters["done_85_ms"] = 1000.0 * done / static_cast<double>(state.iterations());
    state.SetLabel("50k contour and depth-area vertices, 5k wrecks and obstructions, 512 x 512, " +
                   std::to_string(state.range(0)) + " degrees");
}
BENCHMARK(BM_MarineDrawAllOfANauticalView)->Arg(0)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
