// Benchmarks of screen composition: the refresh that runs on every key and
// every fix, and showing and hiding windows over each other, onto the
// sandbox's frame buffer through the fast copy.
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

#include "platform/sys_display.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A sandbox with a frame-buffer file, made once and removed at exit.
void MapFrameBuffer()
{
    static const bool mapped = [] {
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        if (!mkdtemp(pattern) || !sandbox_Create(pattern).empty()) {
            return false;
        }
        static std::string root = pattern;
        std::atexit([] { sandbox_Remove(root); });
        return Smartcpy_Init() == 0;
    }();
    if (!mapped) {
        std::abort();
    }
}

// A window with a background rectangle, a line and a drawing area.
struct BenchWindow {
    BenchWindow(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t background)
        : pixels(static_cast<size_t>(h) * static_cast<size_t>((w + 1) / 2))
    {
        wn = {x, y, w, h, 2, 0, 0, 0, {257, 0}, 1, background, 0xFFFF, 0xBDF7, 0, 0, 0x8410, 0xBDF7, 0xFFFF};
        rect = {{2, 2, w - 4, h - 4, 0x02000410, 0, background}, 0, {1, 1}, 0, 0, {1, 1}, 0, 0, 0x8410, 0xBDF7,
                0xFFFF};
        line = {{6, h / 2, w - 12, 0, WIN_LINE_SINGLE, 0, 0xF800}, {0, 1, 1, 0}};
        area = {{8, 8, w / 2, h / 3, 0x02000004, 0x9EDF, 0}, 0, 0x8410, 0xBDF7, 0xFFFF, 0x9EDF, 0x0010};
        const int rt = win_PositionOf(WK_RECTANGLE), ln = win_PositionOf(WK_LINE), da = win_PositionOf(WK_DRAW_AREA);
        info.counts[rt] = info.counts[ln] = info.counts[da] = 1;
        info.pixelArea = pixels.data();
        info.windowInit = &wn;
        info.initArrays[rt] = &rect;
        info.initArrays[ln] = &line;
        info.initArrays[da] = &area;
        info.widgetArrays[rt] = &widgets[0];
        info.widgetArrays[ln] = &widgets[1];
        info.widgetArrays[da] = &widgets[2];
        info.controlArrays[rt] = &rectControl;
        info.controlArrays[ln] = &lineControl;
        info.controlArrays[da] = &areaControl;
        wfr_ProcessEvent(&frame, WEV_Init, &info, nullptr, nullptr);
        WN_SetFocus(&frame, WFR_FOCUS_WINDOW, WK_WINDOW, 0);
        wfr_ProcessEvent(&frame, WEV_GetGCControl, nullptr, nullptr, nullptr);
    }

    KtxStatus Window(int32_t code, Screen* screen)
    {
        WN_SetFocus(&frame, WFR_FOCUS_WINDOW, WK_WINDOW, 0);
        return wfr_ProcessEvent(&frame, code, nullptr, nullptr, screen);
    }

    std::vector<uint32_t> pixels;
    WnInit wn{};
    RectangleInit rect{};
    LineInit line{};
    DrawAreaInit area{};
    Widget widgets[3]{};
    RectangleControl rectControl{};
    LineControl lineControl{};
    DrawAreaControl areaControl{};
    WinInitInfo info{};
    WD frame{};
};

// A full-screen window and n - 1 dialogs stacked over it, each offset.
std::vector<std::unique_ptr<BenchWindow>> Windows(int n)
{
    std::vector<std::unique_ptr<BenchWindow>> out;
    out.push_back(std::make_unique<BenchWindow>(0, 0, 240, 320, 0xBDF7));
    for (int i = 1; i < n; ++i) {
        out.push_back(std::make_unique<BenchWindow>(10 + 17 * (i % 6), 20 + 23 * i, 150, 110,
                                                    static_cast<uint16_t>(0x1111 * i)));
    }
    return out;
}

void StartToolkit(Screen* screen)
{
    MapFrameBuffer();
    wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
    WinVideoMode mode = {240, 320, nullptr};
    wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, screen);
}

// Refreshing every shown window, each copying only its visible rectangles.
void RefreshShownWindows(benchmark::State& state)
{
    Screen screen{};
    StartToolkit(&screen);
    auto windows = Windows(static_cast<int>(state.range(0)));
    for (auto& w : windows) {
        w->Window(WEV_Show, &screen);
    }
    for (auto _ : state) {
        for (auto& w : windows) {
            benchmark::DoNotOptimize(w->Window(WEV_Refresh, &screen));
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " windows on 240 x 320, " + std::to_string(screen.count) +
                   " rectangles");
}
BENCHMARK(RefreshShownWindows)->Arg(2)->Arg(5)->Arg(10);

// Showing the windows one over another on an empty screen, then hiding them
// from the top down.
void ShowAndHideWindows(benchmark::State& state)
{
    Screen screen{};
    StartToolkit(&screen);
    auto windows = Windows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (auto& w : windows) {
            w->Window(WEV_Show, &screen);
        }
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            (*it)->Window(WEV_Hide, &screen);
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " windows on 240 x 320");
}
BENCHMARK(ShowAndHideWindows)->Arg(2)->Arg(5)->Arg(10);

// One line drawn in a drawing area of the topmost window and copied on, as
// a position update does.
void DrawAreaUpdate(benchmark::State& state)
{
    Screen screen{};
    StartToolkit(&screen);
    auto windows = Windows(5);
    for (auto& w : windows) {
        w->Window(WEV_Show, &screen);
    }
    BenchWindow& top = *windows.back();
    DaLine line = {2, 2, 60, 20};
    for (auto _ : state) {
        WN_SetFocus(&top.frame, WFR_FOCUS_WIDGET, WK_DRAW_AREA, 0);
        benchmark::DoNotOptimize(wfr_ProcessEvent(&top.frame, WEV_DrawLine, &line, nullptr, &screen));
    }
    state.SetLabel("75 x 36 area in the top of 5 windows");
}
BENCHMARK(DrawAreaUpdate);

} // namespace
