// The voice guidance and the junction panel on the real toolkit over a stub
// navigator (tests/guidance/guidance_calls.cpp): 1,000 POSITION_UPDATED
// through each view, active with its panel open, the next manoeuvre coming
// 10 m nearer at each position from 1,500 m and a new instruction text every
// 100th position. Reported: the time of a notification, and the
// navigator's GetNextAdvice calls a notification.
#include "platform/sys_display.h"
#include "road/core/CNewRVXController.h"
#include "road/core/rvx_langtables.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/guidance/guidance_calls.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"
#include "tools/sandbox/sandbox.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int kPositions = 1000;

// A sandboxed screen with the road program's fonts, stand-in icons and the
// English texts; the three panels created.
class Screen565 {
public:
    Screen565()
    {
        char pattern[] = "/tmp/k5-guidance-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        ready_ = !root_.empty() && sandbox_Create(root_).empty();
        setenv("K5_ROOT", root_.c_str(), 1);
        ready_ = ready_ && Smartcpy_Init() == 0 && wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS;
        int (*const inits[])(GrFont*) = {fnt_INIT_Quillarex06x11, fnt_INIT_Quillarex07x13, fnt_INIT_Quillarex09x15,
                                         fnt_INIT_Quillarex11x18, fnt_INIT_Quillarex19x25};
        for (int32_t slot = 0; slot < 5; ++slot) {
            inits[slot](&fonts_[slot]);
            WinAddFont font{slot, &fonts_[slot]};
            ready_ = ready_ && wfr_ProcessEvent(nullptr, WEV_AddFont, &font, nullptr, nullptr) == KTX_SUCCESS;
        }
        for (int group : {2, 6}) {
            const int side = group == 2 ? 16 : 40;
            std::vector<uint8_t>& pixels = group == 2 ? small_ : large_;
            pixels.assign(static_cast<size_t>(side * side * 2 * 64), 0x21);
            WinAddBitmap table{group, pixels.data(), side, side, side * side * 2, side * 2};
            ready_ = ready_ && gr_SetBmpColorDepth(group, 16) == KTX_SUCCESS && WN_AddBitMapTable(&table) == KTX_SUCCESS;
        }
        WinStringTable english{RvxEnglishTable, 405};
        WinVideoMode mode = {240, 320, nullptr};
        ready_ = ready_ && WN_AddLangTable(&english) == KTX_SUCCESS && WN_SetVideoMode(&mode, &scrfull) == KTX_SUCCESS &&
                 wm_SafePanelCreate() == KTX_SUCCESS && wm_SchematicPanelCreate() == KTX_SUCCESS;
    }
    ~Screen565()
    {
        if (!root_.empty()) {
            std::filesystem::remove_all(root_);
        }
        unsetenv("K5_ROOT");
    }
    bool Ready() const { return ready_; }

private:
    std::string root_;
    bool ready_ = false;
    GrFont fonts_[5]{};
    std::vector<uint8_t> small_;
    std::vector<uint8_t> large_;
};

Screen565& screen()
{
    static Screen565 s;
    return s;
}

// A route being driven: the advice and a new instruction text now and then.
void drive(int position)
{
    ADVICEINFO& a = Guidance().advice;
    a.distance = 1500 - 10 * (position % 100);
    a.remainingDistance = 20000 - 10 * position;
    a.remainingTime = 2000 - position;
    a.roadName.Set("Via Roma");
    a.nextRoadName.Set("Corso Italia");
    a.adviceCode = static_cast<int16_t>(102 + position % 30);
    a.distanceText = "300 1089 ";
    if (position % 100 == 0) {
        Guidance().instruction = "1047:<300 1089 >:1056";
    }
}

template <typename View>
void run(benchmark::State& state, View& view)
{
    if (!screen().Ready()) {
        state.SkipWithError("no screen");
        return;
    }
    ResetGui();
    ResetGuidance();
    Guidance().routePoints = {"Start", "Piazza Duomo"};
    view.Initialise(&GuidanceNavigator(), &GuiController());
    drive(1);
    view.SetActiveStatus(true);
    if (!view.GetActiveStatus()) {
        state.SkipWithError("the view did not switch on");
        return;
    }
    int64_t notifications = 0;
    int64_t adviceCalls = 0;
    for (auto _ : state) {
        Guidance().getNextAdviceCalls = 0;
        for (int p = 0; p < kPositions; ++p) {
            drive(p);
            benchmark::DoNotOptimize(view.Update(POSITION_UPDATED));
        }
        notifications += kPositions;
        adviceCalls += Guidance().getNextAdviceCalls;
        Guidance().calls.clear();
    }
    view.SetActiveStatus(false);
    // Seconds a notification (shown in the unit the counter chooses).
    state.counters["per_notification"] = benchmark::Counter(
        static_cast<double>(notifications), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["GetNextAdvice_per_notification"] =
        notifications ? static_cast<double>(adviceCalls) / static_cast<double>(notifications) : 0.0;
}

void BM_SafeView1000Positions(benchmark::State& state)
{
    CSafeView view;
    run(state, view);
}
BENCHMARK(BM_SafeView1000Positions)->Unit(benchmark::kMillisecond);

void BM_SchematicView1000Positions(benchmark::State& state)
{
    CSchematicView view;
    run(state, view);
}
BENCHMARK(BM_SchematicView1000Positions)->Unit(benchmark::kMillisecond);

} // namespace
