// Benchmarks of the paths that redraw the chart and the screen.
#include "ui/fonts.h"
#include "ui/graphics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times four drawing paths: one huge polygon, thousands of tiny ones, the rotation of an area and
// a page of text. Each benchmark builds its Screen and its inputs before the timed loop and then
// draws into the same pixels on each pass, so setup cost stays out of the figures. Passing the
// pixel storage to DoNotOptimize keeps the compiler from treating the drawing as unused.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

struct Screen {
    // One 32-bit word holds two pixels and an odd width rounds up, so 240 x 320 takes 120 words a
    // row and 38,400 in all.
    Screen(int width = kWidth, int height = kHeight) : pixels(static_cast<size_t>(height) * ((width + 1) / 2))
    {
        gr_InitGC(&ctx, width, height, pixels.data());
    }
    std::vector<uint32_t> pixels;
    GrContext ctx{};
};

// The largest polygon the table takes (9999 vertices plus edges: 5000
// vertices) as a star over the whole screen, scanned and painted.
void FullScreenPolygon(benchmark::State& state)
{
    Screen screen;
    auto mask = std::make_unique<PolyFillContext>();
    // The mask has one bit per pixel with rows rounded up to whole words: (240 + 31) / 32 = 8
    // words a row, 2,560 in all.
    std::vector<uint32_t> bits(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32));
    gr_PolyFillInit(mask.get(), kWidth, kHeight, bits.data());
    std::vector<GrPoint> ring(5000);
    for (int i = 0; i < 4999; ++i) {
        // Odd vertices lie at radius 170 and even ones at 60. From the centre (120, 160) the long
        // spikes pass all four screen edges, so clipping is part of the measured work.
        const double a = i * 2 * M_PI / 4999, r = i % 2 ? 170.0 : 60.0;
        ring[i] = {120 + static_cast<int>(r * std::cos(a)), 160 + static_cast<int>(r * std::sin(a))};
    }
    // The last point repeats the first to close the ring, as the fifth point of each small square
    // does.
    ring[4999] = ring[0];
    for (auto _ : state) {
        gr_PolyFillStart(mask.get(), nullptr, 1);
        gr_PolyFillAddVertices(mask.get(), ring.data(), 5000);
        gr_PolyFillProcess(mask.get());
        gr_PolyFillDraw(mask.get(), &screen.ctx, 0xEF2C);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}
BENCHMARK(FullScreenPolygon)->Unit(benchmark::kMicrosecond);

// 5,000 small polygons (squares of 6 pixels) through the fill engine, one
// start-add-process-draw each, as the chart plotter fills area features.
void SmallPolygons(benchmark::State& state)
{
    Screen screen;
    auto mask = std::make_unique<PolyFillContext>();
    std::vector<uint32_t> bits(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32));
    gr_PolyFillInit(mask.get(), kWidth, kHeight, bits.data());
    for (auto _ : state) {
        for (int i = 0; i < 5000; ++i) {
            // The remainders keep each square on the screen: x ends at 229 + 6 = 235 at most and y
            // at 309 + 6 = 315.
            const int x = (i * 37) % 230, y = (i * 53) % 310;
            const GrPoint square[5] = {{x, y}, {x + 6, y}, {x + 6, y + 6}, {x, y + 6}, {x, y}};
            const GrBox box{x, y, x + 6, y + 6};
            gr_PolyFillStart(mask.get(), &box, 1);
            gr_PolyFillAddVertices(mask.get(), square, 5);
            gr_PolyFillProcess(mask.get());
            gr_PolyFillDraw(mask.get(), &screen.ctx, static_cast<uint16_t>(i));
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}
BENCHMARK(SmallPolygons)->Unit(benchmark::kMillisecond);

// A 1024 x 1024 chart area turned by 37 degrees into another.
void RotateChartArea(benchmark::State& state)
{
    Screen source(1024, 1024), destination(1024, 1024);
    for (size_t i = 0; i < source.pixels.size(); ++i) {
        source.pixels[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    GrRotContext rotation{};
    gr_ResetRotationContext(&rotation);
    gr_SetRotationAreaSource(&rotation, &source.ctx);
    gr_SetCenterOfRotation(&rotation, 512, 512);
    gr_SetRotationAngle(&rotation, 37.0);
    for (auto _ : state) {
        gr_RotateScreen(&destination.ctx, &rotation);
        benchmark::DoNotOptimize(destination.pixels.data());
    }
}
BENCHMARK(RotateChartArea)->Unit(benchmark::kMillisecond);

// A full 240 x 320 screen of 06x11 text: 40 characters by 29 lines.
void FullScreenOfText(benchmark::State& state)
{
    Screen screen;
    GrFont font{};
    fnt_INIT_Quillarex06x11(&font);
    gr_AddFont(&font, 0);
    gr_SetFontType(&screen.ctx, 0);
    // The literal is split after each \x7F because a hex escape would otherwise take the following
    // digits as its own.
    const char* line = "N 45\x7F" "12.345' E 006\x7F" "05.678' SOG 12.4 kn ";
    for (auto _ : state) {
        for (int y = 0; y + 11 <= kHeight; y += 11) {
            gr_SetAbsPenPos(&screen.ctx, 0, y);
            gr_PrintString(&screen.ctx, line);
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    // The font record is a local variable, so slot 0 is emptied before the record goes out of
    // scope.
    gr_AddFont(nullptr, 0);
}
BENCHMARK(FullScreenOfText)->Unit(benchmark::kMicrosecond);

} // namespace
