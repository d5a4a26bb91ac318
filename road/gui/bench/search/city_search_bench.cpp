// A new city search in window 9 on the real toolkit over a country-sized
// city list: 40,000 distinct Latin-1 place names of 4 to 24 characters (one
// in ten with a "_r" or "_m" marker, dropped in car mode) written by the
// road-map writer after a smaller country's places and read back through
// the map data reader, QWERTY keyboard, key help off:
// - the whole new search (names built, first filter, the window, keyboard,
//   list and scroll bars drawn): ms a search;
// - the name list alone (namelist_BuildForCity) and the first filter alone
//   (kbd_BuildKeysFolded over the built names): ms each.
#include "road/core/app/road_startup.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameLists.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/address/address_map.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>

namespace {

constexpr int32_t kPlaces = 40000;
constexpr const char* kCountry = "Grandia";

std::vector<std::string> GeneratedPlaces()
{
    static const unsigned char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC9\xC8\xC0\xD6\xDC";
    uint32_t seed = 4711;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<std::string> places;
    for (int32_t i = 0; i < kPlaces; ++i) {
        const size_t length = 4 + next() % 15;
        std::string name;
        while (name.size() < length) {
            name += static_cast<char>(kLetters[next() % (sizeof kLetters - 1)]);
        }
        name += " " + std::to_string(i);   // distinct names
        if (i % 10 == 3) {
            name += i % 20 == 3 ? "_r" : "_m";
        }
        places.push_back(name);
    }
    roadmapwriter::SortNames(places);
    return places;
}

// The sandbox and toolkit of the dialog tests, the map written and open,
// window 9 opened once on the country (no recent places: straight into a
// new search).
class CitySearch : public DialogTest {
public:
    CitySearch()
    {
        SetUp();
        char pattern[] = "/tmp/k5-city-bench-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        *GetUserDataManager() = CUserDataManager();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        ud_Calls().texts[2] = "Loading cities...";
        ud_Calls().texts[205] = "CITY";
        ready_ = !folder_.empty() && install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                 OpenAddressMap(folder_, {{"Parvia", {"ALBA", "BORGO", "CASTEL"}}, {kCountry, GeneratedPlaces()}}) &&
                 GetUserDataManager()->GetAddressSearch()->Load(folder_ + "/AddressList.adr") == 1;
        wm_CountryWinGet()->m_chosenName = kCountry;
        wm_CityWinClearResults();
        Gui().noController = true;
        // The countries read first, as the address entry window does.
        std::vector<MYSTRING> countries;
        std::vector<int32_t> first0;
        std::vector<int32_t> first1;
        ready_ = ready_ && namelist_BuildCountries(countries, first0, first1) && countries.size() == 2 &&
                 wm_CityWinGet()->Open() == KTX_SUCCESS && wm_CityWinGet()->m_names.size() == Expected();
    }
    ~CitySearch() override
    {
        wm_MsgBoxShowHide(1);
        wm_CityWinGet()->Hide();
        wm_ListWin()->Hide();
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        *GetUserDataManager() = CUserDataManager();
        CloseAddressMap();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        TearDown();
    }
    void TestBody() override {}
    bool Ready() const { return ready_; }
    // The places without a marker.
    static size_t Expected() { return kPlaces - kPlaces / 10; }

private:
    std::string folder_;
    bool ready_ = false;
};

CitySearch& Search()
{
    static CitySearch search;
    return search;
}

void BM_NewCitySearch(benchmark::State& state)
{
    if (!Search().Ready()) {
        state.SkipWithError("window 9 did not open on the map");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(wm_CityWinGet()->NewSearch());
    }
    state.counters["names"] = static_cast<double>(wm_CityWinGet()->m_names.size());
    state.counters["filter"] = static_cast<double>(wm_CityWinGet()->Filter().size());
}
BENCHMARK(BM_NewCitySearch)->Unit(benchmark::kMillisecond);

void BM_BuildCityNames(benchmark::State& state)
{
    if (!Search().Ready()) {
        state.SkipWithError("window 9 did not open on the map");
        return;
    }
    size_t built = 0;
    for (auto _ : state) {
        std::vector<MYSTRING> names;
        std::vector<int32_t> ids;
        benchmark::DoNotOptimize(namelist_BuildForCity(kCountry, names, ids));
        built = names.size();
    }
    state.counters["names"] = static_cast<double>(built);
}
BENCHMARK(BM_BuildCityNames)->Unit(benchmark::kMillisecond);

void BM_FirstCityFilter(benchmark::State& state)
{
    if (!Search().Ready()) {
        state.SkipWithError("window 9 did not open on the map");
        return;
    }
    std::vector<MYSTRING> names;
    std::vector<int32_t> ids;
    namelist_BuildForCity(kCountry, names, ids);
    PAGELIST page{};
    page.rowsPerPage = 7;
    page.visibleRows = 7;
    for (auto _ : state) {
        std::vector<int32_t> filter;
        std::memset(g_KbdTypedText[0], 0, KBD_TEXT_SIZE);
        benchmark::DoNotOptimize(kbd_BuildKeysFolded(0, &page, names, filter, 1));
    }
}
BENCHMARK(BM_FirstCityFilter)->Unit(benchmark::kMillisecond);

}  // namespace
