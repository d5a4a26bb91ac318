// The compass page turning its rose from north to south (heading 0 to
// 180: 17 animated 10-degree steps and the final turn) on the real toolkit
// with the program's fonts and bitmaps, the tenth-second sleeps skipped:
// time a whole turn; the counters give the time per step and the screen
// pixels a step changes (the old rose and names erased, the new ones drawn).
#include "road/core/app/road_startup.h"
#include "road/core/thread_clock.h"
#include "road/gui/CWin.h"
#include "road/gui/instruments/CompassWin.h"
#include "road/gui/wm_windows.h"
#include "tools/sandbox/sandbox.h"
#include "platform/sys_display.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kPixels = 240 * 320;

class NoSleepClock : public CThreadClock {
public:
    double Seconds() override { return 0; }
    time_t Time() override { return 0; }
    uint32_t Ticks() override { return 0; }
    void Sleep(unsigned int) override
    {
        ++steps;
        if (counting) {
            const uint16_t* screen = Smartcpy_Screen();
            for (int i = 0; i < kPixels; ++i) {
                changed += screen[i] != last[i];
            }
            last.assign(screen, screen + kPixels);
        }
    }
    int steps = 0;
    bool counting = false;
    long changed = 0;
    std::vector<uint16_t> last;
};

class Sandbox {
public:
    Sandbox()
    {
        char pattern[] = "/tmp/k5-compass-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        ready_ = !root_.empty() && sandbox_Create(root_).empty();
        setenv("K5_ROOT", root_.c_str(), 1);
        WinVideoMode mode = {240, 320, nullptr};
        ready_ = ready_ && Smartcpy_Init() == 0 &&
                 wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS &&
                 install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                 WN_SetVideoMode(&mode, &scrfull) == KTX_SUCCESS && wm_CompassCreate() == KTX_SUCCESS;
    }
    ~Sandbox()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool ready() const { return ready_; }

private:
    std::string root_;
    bool ready_ = false;
};

COMPASSRECORD Heading(float heading)
{
    COMPASSRECORD r;
    std::memcpy(&r.compassValue, &heading, sizeof heading);
    r.compassFlag = 1;
    r.sensorState = 1;
    r.timeValid = 2;
    std::strcpy(r.timeText, "12:00:00");
    return r;
}

void BM_CompassTurnNorthToSouth(benchmark::State& state)
{
    static Sandbox box;
    if (!box.ready()) {
        state.SkipWithError("no sandbox or toolkit");
        return;
    }
    NoSleepClock clock;
    thread_clock_set(&clock);
    CWin* window = wm_CompassGet();
    const COMPASSRECORD north = Heading(0), south = Heading(180);
    // One turn counted apart: the pixels each step changes.
    wm_CompassOpen(window, &north);
    clock.last.assign(Smartcpy_Screen(), Smartcpy_Screen() + kPixels);
    clock.counting = true;
    wm_CompassDraw(window, &south);
    clock.counting = false;
    const int countedSteps = clock.steps;
    const double pixelsPerStep = countedSteps ? static_cast<double>(clock.changed) / countedSteps : 0;
    wm_CompassClose(window);
    clock.steps = 0;
    for (auto _ : state) {
        wm_CompassOpen(window, &north);
        wm_CompassDraw(window, &south);
        wm_CompassClose(window);
    }
    thread_clock_set(nullptr);
    const int steps = clock.steps / static_cast<int>(state.iterations());
    state.counters["steps"] = steps;
    state.counters["pixels_per_step"] = pixelsPerStep;
    // Seconds per millionth of the steps: microseconds a step (shown as "s").
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(steps) * state.iterations() / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompassTurnNorthToSouth)->Unit(benchmark::kMillisecond);

} // namespace
