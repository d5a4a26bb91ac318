// Window 0 on the real toolkit with the program's fonts and bitmaps, over a
// map of 80 categories (their icons from their own indexes), car mode:
// - one 13-row page drawn with its icons and a highlighted row
//   (wm_PoiCategoriesDraw): time a page;
// - the next-page key: the page moved, both scroll bars set, the page
//   drawn and the window refreshed on the screen: time a key.
#include "platform/sys_display.h"
#include "road/core/app/road_startup.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/lists/list_calls.h"
#include "road/userdata/tests/userdata_calls.h"
#include "tools/sandbox/sandbox.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

namespace {

constexpr int32_t kCategories = 80;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyNextPage = 78;

// A sandbox with the frame buffer, the toolkit on the full screen, window 0
// open with the focus on its first page.
class CategoriesWindow {
public:
    CategoriesWindow()
    {
        char pattern[] = "/tmp/k5-poi-page-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        ready_ = !root_.empty() && sandbox_Create(root_).empty();
        setenv("K5_ROOT", root_.c_str(), 1);
        WinVideoMode mode = {240, 320, nullptr};
        ready_ = ready_ && Smartcpy_Init() == 0 &&
                 wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS &&
                 install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                 WN_SetVideoMode(&mode, &scrfull) == KTX_SUCCESS;
        ResetGui();
        ResetLists();
        SetThemes();
        ud_Calls().travelMode = 3;
        for (int32_t n = 0; n < kCategories; ++n) {
            Lists().categoryNames.push_back("Category of places " + std::to_string(n));
            Lists().categoryIds.push_back(n);
        }
        ready_ = ready_ && wm_PoiCategoriesLoad("/mnt/SD/Map/") == 1 && wm_PoiCategoriesOpen(0) == KTX_SUCCESS &&
                 wm_PoiCategoriesOpen(2) == KTX_SUCCESS && wm_PoiCategoriesProcessKey(kKeyDown) == KTX_SUCCESS;
    }
    ~CategoriesWindow()
    {
        wm_PoiCategoriesOpen(1);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool Ready() const { return ready_; }

private:
    std::string root_;
    bool ready_ = false;
};

CategoriesWindow& Window()
{
    static CategoriesWindow window;
    return window;
}

void BM_DrawPage(benchmark::State& state)
{
    if (!Window().Ready()) {
        state.SkipWithError("window 0 did not open");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(wm_PoiCategoriesDraw());
    }
    state.SetLabel("13 rows with icons, one highlighted");
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMicrosecond);

void BM_NextPageKey(benchmark::State& state)
{
    if (!Window().Ready()) {
        state.SkipWithError("window 0 did not open");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(wm_PoiCategoriesProcessKey(kKeyNextPage));
    }
    state.SetLabel("58 items in pages of 13, wrapping");
}
BENCHMARK(BM_NextPageKey)->Unit(benchmark::kMicrosecond);

} // namespace
