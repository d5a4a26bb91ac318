// The point-of-interest name windows on the real toolkit with the program's
// fonts and bitmaps, over a map written by the road-map writer whose
// point-of-interest index holds, in one place, 58 categories of 500 names
// (29,000 points) and, in another, one category of 5,000 names; the
// category fills read them through the map data reader:
// - window 23 opened on the keyboard: "Loading names", every category's
//   points read and merged, sorted once, the window laid out, shown and
//   drawn with its keyboard (CNameWin::Open); time an opening;
// - window 22 with the letter selector over the 5,000 names: one candidate
//   step (up), which filters the list again and redraws it; time a step.
#include "platform/sys_display.h"
#include "road/core/app/road_startup.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameWin.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/PoiNameWin.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/address/poi_search_calls.h"
#include "road/gui/tests/gui_calls.h"
#include "road/mapreader/tests/reader_map.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "tools/sandbox/sandbox.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr int32_t kCategories = 58;
constexpr int32_t kNamesPerCategory = 500;
constexpr int32_t kWideCategory = 60;
constexpr int32_t kWideNames = 5000;
constexpr int32_t kManyCategoriesPlace = 1;
constexpr int32_t kWidePlace = 2;
constexpr int32_t kKeyCancel = 47;
constexpr int32_t kKeyUp = 72;

int32_t selectedPlace = kManyCategoriesPlace;

// Deterministic names of two words and a number, each once in the map.
std::string PointName(int32_t category, int32_t n)
{
    static const char* const kWords[] = {"ALPEN", "BERG", "CASA", "DORF", "EDEL", "FELS", "GRAND", "HAUS",
                                         "INSEL", "JURA", "KRONE", "LINDE", "MONTE", "NORD", "OBER", "PARK"};
    return std::string(kWords[(n * 7 + category) % 16]) + " " + kWords[(n / 16 + category * 3) % 16] + " " +
           std::to_string(category * kNamesPerCategory + n);
}

// A sandbox with the frame buffer, the toolkit on the full screen and the
// map written and opened.
class Bench {
public:
    Bench()
    {
        char pattern[] = "/tmp/k5-poi-name-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        ready_ = !root_.empty() && sandbox_Create(root_).empty();
        setenv("K5_ROOT", root_.c_str(), 1);
        WinVideoMode mode = {240, 320, nullptr};
        ready_ = ready_ && Smartcpy_Init() == 0 &&
                 wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS &&
                 install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                 WN_SetVideoMode(&mode, &scrfull) == KTX_SUCCESS && wm_MsgBoxInit() == KTX_SUCCESS;
        ResetGui();
        Gui().noController = true;
        wm_SetSetupMode(3);
        ud_Calls().texts[215] = "Loading names";
        wm_SelectedCityName() = "BORMIO";
        roadmapwriter::MapDirectory map = readermap::ReaderMap(3);
        std::vector<roadmapwriter::NamedObject> named;
        int32_t id = 1;
        for (int32_t c = 0; c < kCategories; ++c) {
            for (int32_t n = 0; n < kNamesPerCategory; ++n) {
                named.push_back({id++, kManyCategoriesPlace, PointName(c, n), 0, {}, static_cast<uint8_t>(c), {}});
            }
        }
        for (int32_t n = 0; n < kWideNames; ++n) {
            named.push_back({id++, kWidePlace, PointName(kWideCategory, n), 0, {}, kWideCategory, {}});
        }
        map.indexes["pois"] = roadmapwriter::IndexOf(named, true, 8);
        map.indexes["pois"].categories = readermap::CategoryNames();
        std::string error;
        const std::string folder = root_ + "/map";
        std::filesystem::create_directories(folder);
        ready_ = ready_ && roadmapwriter::WriteMapDirectory(map, folder, &error) &&
                 MAPDATAREADER_Initialise(folder + "/map.prj.EU") == 1;
        if (!error.empty()) {
            std::fprintf(stderr, "map: %s\n", error.c_str());
        }
    }
    ~Bench()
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

Bench& Setup()
{
    static Bench bench;
    return bench;
}

void BM_NameWinOpen(benchmark::State& state)
{
    if (!Setup().Ready()) {
        state.SkipWithError("no toolkit or map");
        return;
    }
    selectedPlace = kManyCategoriesPlace;
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_QWERTY);
    for (auto _ : state) {
        if (wm_NameWinOpen() != KTX_SUCCESS || wm_NameWinGet()->m_names.size() != static_cast<size_t>(kCategories * kNamesPerCategory)) {
            state.SkipWithError("window 23 did not open over the names");
            return;
        }
        state.PauseTiming();
        wm_NameWinProcessKey(kKeyCancel);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NameWinOpen)->Unit(benchmark::kMillisecond);

void BM_PoiNameLetterStep(benchmark::State& state)
{
    if (!Setup().Ready()) {
        state.SkipWithError("no toolkit or map");
        return;
    }
    selectedPlace = kWidePlace;
    PoiMap().chosenName = "Wide";
    PoiMap().chosenId = kWideCategory;
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_LETTER_SELECTOR);
    if (wm_PoiNameWinOpen() != KTX_SUCCESS || wm_PoiNameWinGet()->m_names.size() != static_cast<size_t>(kWideNames)) {
        state.SkipWithError("window 22 did not open over the names");
        return;
    }
    for (auto _ : state) {
        if (wm_PoiNameWinProcessKey(kKeyUp) != KTX_SUCCESS) {
            state.SkipWithError("the step failed");
            return;
        }
    }
    wm_PoiNameWinProcessKey(kKeyCancel);
}
BENCHMARK(BM_PoiNameLetterStep)->Unit(benchmark::kMicrosecond);

} // namespace

// The category fills over the written index's point-of-interest theme.
int32_t wm_PoiCatNamesForList(int32_t city, std::vector<MYSTRING>* names, std::vector<int32_t>* ids)
{
    names->clear();
    ids->clear();
    MAPDATAREADER_GetPoiCategoryList(city, "pois", names, ids);
    return static_cast<int32_t>(ids->size());
}

int32_t wm_PoiCatNamesForNameWin(int32_t city, int32_t category, std::vector<MYSTRING>* names,
                                 std::vector<int32_t>* ids)
{
    names->clear();
    ids->clear();
    MAPDATAREADER_GetPoiSubCategoryList(city, "pois", category, names, ids);
    return static_cast<int32_t>(names->size());
}

// The selected place's index (the linker's wrap).
extern "C" ERRORCODE
__wrap__Z28MAPDATAREADER_FindCityByNameRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(const MYSTRING&)
{
    return selectedPlace;
}
