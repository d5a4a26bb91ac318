// The street window's opening and the house-number picker's start:
// - wm_StreetWinOpen over 30,000 street names of one city written by the
//   road-map writer and read back through the map data reader, on the real
//   toolkit with the program's fonts and bitmaps (the recent streets
//   loaded, the names read, the window drawn): time an opening;
// - 200 segments numbered 1-999 on either side, every number (scheme 2):
//   namelist_BuildHouseNumbers, then HouseNumberPicker::Start with the list
//   and three StepRight.
#include "platform/sys_display.h"
#include "road/core/CNewRVXController.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/app/road_startup.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/NameLists.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetWin.h"
#include "road/gui/wm_windows.h"
#include "road/gui/search/HouseNumberPicker.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/subviews/subview_model.h"
#include "road/mapreader/tests/reader_map.h"
#include "road/userdata/CUserDataManager.h"
#include "tools/sandbox/sandbox.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

namespace {

constexpr int32_t kStreets = 30000;

// A sandbox with the frame buffer and the toolkit on the full screen, the
// map with the streets in Bormio (city 1) opened, the controller's map
// variables read from its project.
class StreetMap {
public:
    StreetMap()
    {
        char pattern[] = "/tmp/k5-street-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        ready_ = !root_.empty() && sandbox_Create(root_).empty();
        setenv("K5_ROOT", root_.c_str(), 1);
        WinVideoMode mode = {240, 320, nullptr};
        ready_ = ready_ && Smartcpy_Init() == 0 &&
                 wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS &&
                 install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                 WN_SetVideoMode(&mode, &scrfull) == KTX_SUCCESS;
        ResetGui();
        ResetModel();
        roadmapwriter::MapDirectory map = readermap::ReaderMap(3);
        std::vector<roadmapwriter::NamedObject> named;
        for (int32_t i = 0; i < kStreets; ++i) {
            roadmapwriter::Object o;
            o.id = 8 + i;   // after the map's own seven streets
            o.code = 2;
            o.parts = {{{12000 + i % 5000, 5000}, {12010 + i % 5000, 5010}}};
            o.cities = {1};
            map.themes[0].theme.objects.push_back(o);
            named.push_back({o.id, 1, "Street " + std::to_string(i), 0, {}, 0, {}});
        }
        map.indexes["roads"] = roadmapwriter::IndexOf(named, false, 8);
        const std::string folder = root_ + "/map";
        std::string error;
        ready_ = ready_ && roadmapwriter::WriteMapDirectory(map, folder, &error) &&
                 MAPDATAREADER_Initialise(folder + "/map.prj.EU") == 1;
        GuiController().GetMapVariables()->Read(folder + "/map.prj.EU");
        GetUserDataManager()->GetAddressSearch()->Load(root_ + "/AddressList.adr");
        wm_SelectedCityName() = "Bormio";
        ready_ = ready_ && wm_GotoMenuCreate() == KTX_SUCCESS && wm_Win10Create() == KTX_SUCCESS;
    }
    ~StreetMap()
    {
        MAPDATAREADER_UnInitialise();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool Ready() const { return ready_; }

private:
    std::string root_;
    bool ready_ = false;
};

StreetMap& Map()
{
    static StreetMap map;
    return map;
}

void BM_StreetWinOpen(benchmark::State& state)
{
    if (!Map().Ready()) {
        state.SkipWithError("the map or the toolkit did not start");
        return;
    }
    for (auto _ : state) {
        wm_SetCurrentWindow(WINID_CITY_LIST);
        benchmark::DoNotOptimize(wm_StreetWinOpen());
        state.PauseTiming();
        wm_StreetWinGet()->Hide();
        state.ResumeTiming();
    }
    state.counters["names"] = static_cast<double>(wm_StreetWinGet()->m_names.size());
}
BENCHMARK(BM_StreetWinOpen)->Unit(benchmark::kMillisecond);

// The street-detail state of 200 segments numbered 1-999 on either side.
void LoadSegments()
{
    g_StreetDetail = STREETDETAIL{};
    for (int32_t i = 0; i < 200; ++i) {
        StreetSegment s;
        s.firstSideFirst = 1;
        s.firstSideLast = 999;
        s.firstSideScheme = 2;
        s.secondSideFirst = 1;
        s.secondSideLast = 999;
        s.secondSideScheme = 2;
        g_StreetDetail.segments.push_back(s);
        g_StreetDetail.segmentIds.push_back(i + 1);
    }
}

void BM_BuildHouseNumbers(benchmark::State& state)
{
    LoadSegments();
    std::vector<MYSTRING> numbers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(namelist_BuildHouseNumbers(numbers));
    }
    state.counters["numbers"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_BuildHouseNumbers)->Unit(benchmark::kMillisecond);

void BM_PickerStartAndThreeSteps(benchmark::State& state)
{
    LoadSegments();
    std::vector<MYSTRING> numbers;
    namelist_BuildHouseNumbers(numbers);
    HouseNumberPicker picker;
    for (auto _ : state) {
        picker.Start(&numbers);
        for (int32_t step = 0; step < 3; ++step) {
            benchmark::DoNotOptimize(picker.StepRight());
        }
    }
    state.counters["numbers"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_PickerStartAndThreeSteps)->Unit(benchmark::kMicrosecond);

} // namespace
