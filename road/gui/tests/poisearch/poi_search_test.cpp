// The recent points of a place (window 19, popup 54), the search menu
// (window 20) and the category window (21) on the real toolkit, with the
// real windows 10, 9 and 43 around them, over the user data's stores saved
// in a temporary folder; the map's places and categories are the test's
// and the name windows are recorded.
#include "road/gui/CPoiCategoryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/PoiSearchMenu.h"
#include "road/gui/RecentPoiWin.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/poisearch/poi_search_calls.h"
#include "road/gui/tests/subviews/subview_model.h"
#include "road/gui/wm_windows.h"
#include "road/core/app/road_startup.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

constexpr int32_t kParis = 4;

// Categories 0-57 are the road's, 58-77 the outdoor modes'.
PoiCategory category(int32_t id, const std::string& name, int32_t points = 1)
{
    PoiCategory c{id, name, {}};
    for (int32_t i = 0; i < points; ++i) {
        c.points.emplace_back(name + " " + std::to_string(i + 1), 1000 * id + i);
    }
    return c;
}

class PoiSearch : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        char pattern[] = "/tmp/k5-poi-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        *GetUserDataManager() = CUserDataManager();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{126, "No Points Found"},
                                                                                {207, "CATEGORY"},
                                                                                {208, "NAME"},
                                                                                {212, "Delete Point"},
                                                                                {343, "GOTO POI"},
                                                                                {344, "DELETE POI"}}) {
            ud_Calls().texts[id] = text;
        }
        TestPoiMap() = PoiMap{};
        TestPoiMap().cities = {{"PARIS", kParis}, {"LYON", 7}};
        TestPoiMap().categories[kParis] = {category(2, "Museum", 2), category(12, "Restaurant"),
                                           category(60, "Ski Lift")};
        NameWinResult() = KTX_SUCCESS;
        // No category icons until a test writes "categories.ini".
        wm_PoiCategoriesLoad(folder_ + "/");
        ASSERT_TRUE(wm_CategoryIconList().empty());
        wm_CountryWinGet()->m_chosenName = "France";
        Store().maxRecords = 30;
        ASSERT_EQ(Store().Load(folder_ + "/AddressList.adr"), 1);
        ASSERT_EQ(Recent(6).Open(folder_ + "/ResortList.adr"), 1);
        ASSERT_EQ(Recent(5).Open(folder_ + "/MunicipalityList.adr"), 1);
        ASSERT_EQ(wm_GotoMenuCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win10Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win19Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win43Create(), KTX_SUCCESS);
        wm_Win21Construct();
        wm_CityWinClearResults();
        Gui().noController = true;
        wm_SelectedCityName() = "PARIS";
    }
    void TearDown() override
    {
        wm_NoticeShowHide(1);
        wm_MsgBoxShowHide(1);
        wm_RecentPoiPopup()->Hide();
        wm_RecentCityPopup()->Hide();
        wm_Win43ShowHide(1);
        wm_Win21Get()->Hide();
        wm_Win20Get()->Hide();
        wm_Win19Get()->Hide();
        wm_Win10Get()->Hide();
        wm_CityWinGet()->Hide();
        wm_ListWin()->Hide();
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        wm_AddressSearchRun(1);
        wm_GotoMenuClose();
        wm_SelectedCityName().clear();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        *GetUserDataManager() = CUserDataManager();
        std::filesystem::remove_all(folder_);
        DialogTest::TearDown();
    }
    static CAddressSearch& Store() { return *GetUserDataManager()->GetAddressSearch(); }
    static CRecentLocations& Recent(int32_t mode)
    {
        return mode == 6 ? *GetUserDataManager()->GetRecentList1() : *GetUserDataManager()->GetRecentList2();
    }
    static RecentLocation Point(const std::string& city, const std::string& category, const std::string& name)
    {
        return RecentLocation{0, 0, "France", city, name, category};
    }
    // Stored newest first: the first given is the first row.
    static void AddPoints(int32_t mode, const std::vector<RecentLocation>& points)
    {
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            if (mode == 3 || mode == 4) {
                ASSERT_EQ(Store().AddPoi(*point), 1);
            } else {
                ASSERT_EQ(Recent(mode).Add(*point), 1);
            }
        }
    }
    static bool Called(const std::string& call)
    {
        return std::find(Gui().calls.begin(), Gui().calls.end(), call) != Gui().calls.end();
    }
    static const RECENTPOIWIN& W19() { return wm_Win19State(); }
    static CPoiCategoryWin& W21() { return *wm_Win21Get(); }
    static uint32_t Key19(int32_t key) { return wm_Win19ProcessKey(key); }
    static uint32_t Key21(int32_t key) { return wm_Win21ProcessKey(key); }
    // The category of the selected row of window 21.
    static std::string Category21()
    {
        const PAGELIST& page = W21().m_rows;
        return W21().m_names.at(static_cast<size_t>(page.itemIndex[page.currentRow - 1]));
    }
    // The goto menu's ADDRESS tab, right to the city window's recent places,
    // PARIS (the first) chosen through popup 52: window 10 in car and walk
    // mode, else window 19.
    static void ChoosePlace()
    {
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        ASSERT_EQ(wm_GotoMenuOpen(), KTX_SUCCESS);
        ASSERT_EQ(wm_AddressSearchRun(0), KTX_SUCCESS);
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        ASSERT_EQ(wm_GotoAddrProcessKey(77), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_CITY_SEARCH);
        ASSERT_EQ(wm_CityWinProcessKey(80), KTX_SUCCESS);
        ASSERT_EQ(wm_CityWinProcessKey(28), KTX_SUCCESS);
        ASSERT_EQ(wm_RecentCityPopup()->ProcessKey(28), KTX_SUCCESS);
        ASSERT_EQ(wm_SelectedCityName(), "PARIS");
        const int32_t mode = wm_GetSetupMode();
        if (mode == 3 || mode == 4) {
            ASSERT_TRUE(wm_Win10Get()->IsShown());
            ASSERT_EQ(wm_Win10ProcessKey(80), KTX_SUCCESS);
        }
    }
    // Window 10 for PARIS, as the city window leaves it, then down.
    static void DownFromWindowTen()
    {
        ASSERT_EQ(wm_Win21PreloadForCity(kParis), 1u);
        ASSERT_EQ(wm_Win10Open(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win10HasCategories(), 1);
        ASSERT_EQ(wm_Win10ProcessKey(80), KTX_SUCCESS);
    }
    // Window 20 opened from window 10 for a place without recent points,
    // then right: window 21.
    static void OpenCategories()
    {
        DownFromWindowTen();
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
        ASSERT_EQ(wm_Win20ProcessKey(77), KTX_SUCCESS);
    }

    std::string folder_;
};

// The way to a point by category: window 10, down, window 19 with no
// recent point opens window 20 at once, right opens window 21 (hiding
// window 20), Enter hands the category to window 22 with nothing typed;
// by NAME window 20 opens window 23 and stays shown under it.
TEST_F(PoiSearch, FromWindowTenToTheNameWindows)
{
    for (const uint8_t helpBars : {0, 1}) {
        SCOPED_TRACE("help bars " + std::to_string(helpBars));
        g_SetupDisplay.SetHelpBars(helpBars);
        g_SetupDisplay.SetKeyboardType(helpBars ? KBD_SETTING_LETTER_SELECTOR : KBD_SETTING_QWERTY);
        Gui().calls.clear();
        std::strcpy(g_KbdTypedText[2], "MUS");
        g_KbdTypedLength[2] = 3;
        DownFromWindowTen();
        EXPECT_FALSE(wm_Win10Get()->IsShown());
        EXPECT_FALSE(wm_Win19Get()->IsShown());
        EXPECT_TRUE(wm_Win20Get()->IsShown());
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);

        ASSERT_EQ(wm_Win20ProcessKey(77), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORY);
        EXPECT_TRUE(W21().IsShown());
        EXPECT_FALSE(wm_Win20Get()->IsShown());
        EXPECT_EQ(W21().GetY(), helpBars ? 40 : 0);
        EXPECT_EQ(wm_Win21LayoutOffset(), helpBars ? 40 : 0);
        EXPECT_EQ(W21().m_rows.rowsPerPage, helpBars ? 9 : 11);
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_LIST)->IsShown(), helpBars == 1);
        EXPECT_EQ(W21().m_names, (Names{"Museum", "Restaurant"}));

        ASSERT_EQ(Key21(80), KTX_SUCCESS);
        ASSERT_EQ(Key21(28), KTX_SUCCESS);
        EXPECT_TRUE(Called("wm_PoiNameWinOpen 12 Restaurant / Restaurant"));
        EXPECT_EQ(wm_Win21ChosenId(), 12);
        EXPECT_STREQ(g_KbdTypedText[2], "");
        EXPECT_EQ(g_KbdTypedLength[2], 0);
        EXPECT_FALSE(W21().IsShown());
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());

        // Window 22 closes: window 21 as it was left.
        ASSERT_EQ(wm_Win21Show(), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORY);
        EXPECT_EQ(Category21(), "Restaurant");
        ASSERT_EQ(Key21(47), KTX_SUCCESS);
        EXPECT_TRUE(W21().m_names.empty());
        EXPECT_TRUE(wm_Win20Get()->IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);

        ASSERT_EQ(wm_Win20ProcessKey(80), KTX_SUCCESS);
        EXPECT_TRUE(Called("wm_NameWinOpen"));
        EXPECT_TRUE(wm_Win20Get()->IsShown());
        wm_Win20Get()->Hide();
    }
}

// Choosing the place in the city window prepares the categories: window 10
// offers POINT OF INTEREST only for a place with categories.
TEST_F(PoiSearch, ThePlacesCategoriesPreparedForWindowTen)
{
    EXPECT_EQ(wm_Win21PreloadForCity(kParis), 1u);
    EXPECT_EQ(wm_Win10HasCategories(), 1);
    EXPECT_EQ(W21().m_names, (Names{"Museum", "Restaurant"}));
    EXPECT_EQ(wm_Win21PreloadForCity(7), 0u);
    EXPECT_EQ(wm_Win10HasCategories(), 0);
    EXPECT_TRUE(W21().m_names.empty());
}

// ---- Window 21 ----

// Car and walk list ids 0-57, the outdoor modes 58-77.
TEST_F(PoiSearch, CategoriesOfTheTravelModesRange)
{
    TestPoiMap().categories[kParis] = {category(0, "Parking"), category(57, "Garage"), category(58, "Hut"),
                                       category(77, "Summit"), category(78, "Beyond")};
    const struct {
        int32_t mode;
        Names names;
    } cases[] = {{3, {"Parking", "Garage"}}, {4, {"Parking", "Garage"}}, {6, {"Hut", "Summit"}},
                 {7, {"Hut", "Summit"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        wm_SetSetupMode(c.mode);
        wm_SetCurrentWindow(WINID_POI_NAME_LIST);
        ASSERT_EQ(wm_Win21Show(), KTX_SUCCESS);
        EXPECT_EQ(W21().m_names, c.names);
        ASSERT_EQ(Key21(47), KTX_SUCCESS);
    }
}

// A place the map does not know lists the map's categories that have
// points; a place without any is refused with "No Points Found" and window
// 20 stays current.
TEST_F(PoiSearch, UnknownPlaceAndEmptyList)
{
    wm_SelectedCityName() = "NOWHERE";
    TestPoiMap().categories[-1] = {category(3, "Bank"), category(5, "Cinema", 0), category(9, "Zoo", 3)};
    wm_SetCurrentWindow(WINID_POI_NAME_LIST);
    ASSERT_EQ(wm_Win21Show(), KTX_SUCCESS);
    EXPECT_EQ(W21().m_names, (Names{"Bank", "Zoo"}));
    EXPECT_EQ(W21().m_ids, (std::vector<int32_t>{3, 9}));
    ASSERT_EQ(Key21(47), KTX_SUCCESS);

    TestPoiMap().categories[-1] = {category(5, "Cinema", 0)};
    ASSERT_EQ(wm_Win20Open(), KTX_SUCCESS);
    EXPECT_EQ(wm_Win21Show(), KTX_SUCCESS);
    EXPECT_FALSE(W21().IsShown());
    EXPECT_TRUE(wm_MsgBoxIsShown());
    EXPECT_TRUE(wm_Win20Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
}

// 25 categories, 11 rows: down at the very end shows the last page again,
// up at the very start keeps row 1; the page keys stop at both ends;
// sideways only as far as the page's longest name - 20.
TEST_F(PoiSearch, CategoryPagingAndSideways)
{
    std::vector<PoiCategory> many;
    for (int32_t id = 0; id < 25; ++id) {
        many.push_back(category(id, id == 13 ? "Category with a long name 13" : "Category " + std::to_string(id)));
    }
    TestPoiMap().categories[kParis] = many;
    OpenCategories();
    PAGELIST& page = W21().m_rows;
    ASSERT_EQ(Key21(72), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 0);
    EXPECT_EQ(page.currentRow, 1);
    ASSERT_EQ(Key21(74), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 0);
    EXPECT_EQ(page.currentRow, 1);
    ASSERT_EQ(Key21(75), KTX_SUCCESS);
    EXPECT_EQ(page.textOffset, 0);
    ASSERT_EQ(Key21(77), KTX_SUCCESS);
    EXPECT_EQ(page.textOffset, 0) << "no name of the first page is longer than 20";

    ASSERT_EQ(Key21(78), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 11);
    EXPECT_EQ(Category21(), "Category 11");
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_EQ(Key21(77), KTX_SUCCESS);
    }
    EXPECT_EQ(page.textOffset, 8) << "28 characters - 20";
    ASSERT_EQ(Key21(75), KTX_SUCCESS);
    EXPECT_EQ(page.textOffset, 7);

    ASSERT_EQ(Key21(78), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 22);
    EXPECT_EQ(page.visibleRows, 3);
    EXPECT_EQ(page.textOffset, 0);
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(Key21(80), KTX_SUCCESS);
    }
    EXPECT_EQ(page.itemIndex[0], 14) << "the last pageful";
    EXPECT_EQ(page.currentRow, 11);
    EXPECT_EQ(Category21(), "Category 24");
    ASSERT_EQ(Key21(78), KTX_SUCCESS);
    EXPECT_EQ(Category21(), "Category 24");
    ASSERT_EQ(Key21(74), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 3);
    EXPECT_EQ(page.currentRow, 11);
    EXPECT_EQ(Category21(), "Category with a long name 13");
    ASSERT_EQ(Key21(72), KTX_SUCCESS);
    EXPECT_EQ(Category21(), "Category 12");
}

// Back from window 22 on the same page, row and sideways offset, the lists
// kept; shown again with the help bar, which Enter and cancel both close.
TEST_F(PoiSearch, BackFromTheNameWindowAsLeft)
{
    g_SetupDisplay.SetHelpBars(1);
    std::vector<PoiCategory> many;
    for (int32_t id = 0; id < 14; ++id) {
        many.push_back(category(id, "A category whose name is long " + std::to_string(id)));
    }
    TestPoiMap().categories[kParis] = many;
    OpenCategories();
    PAGELIST& page = W21().m_rows;
    for (int32_t key : {78, 80, 80, 77, 77}) {
        ASSERT_EQ(Key21(key), KTX_SUCCESS);
    }
    const PAGELIST left = page;
    ASSERT_EQ(left.currentRow, 3);
    ASSERT_EQ(left.textOffset, 2);
    ASSERT_EQ(Key21(28), KTX_SUCCESS);
    EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
    EXPECT_EQ(wm_GetSelectedPoiEntry()->text3, "A category whose name is long 11");
    // Changing the place meanwhile does not rebuild the lists.
    TestPoiMap().categories[kParis].resize(1);
    ASSERT_EQ(wm_Win21Show(), KTX_SUCCESS);
    EXPECT_EQ(W21().m_names.size(), 14u);
    EXPECT_EQ(std::memcmp(&page, &left, sizeof page), 0);
    EXPECT_TRUE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
    EXPECT_EQ(W21().GetY(), 40);
    ASSERT_EQ(Key21(83), KTX_SUCCESS);
    EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
    EXPECT_FALSE(W21().IsShown());
    EXPECT_TRUE(W21().m_names.empty());
}

// Names from the map longer than any row or title: the windows print what
// fits and scroll the rest, up to the longest name - 20.
TEST_F(PoiSearch, LongNamesFromTheMap)
{
    const std::string place(300, 'P');
    const std::string longName = std::string(290, 'C') + "0123456789";
    wm_SelectedCityName() = place;
    TestPoiMap().cities[place] = kParis;
    TestPoiMap().categories[kParis] = {category(1, longName)};
    AddPoints(3, {Point(place, longName, longName)});
    wm_SetCurrentWindow(WINID_CITY_LIST);
    ASSERT_EQ(wm_Win19Open(), KTX_SUCCESS);
    ASSERT_EQ(Key19(80), KTX_SUCCESS);
    for (int32_t i = 0; i < 600; ++i) {
        ASSERT_EQ(Key19(77), KTX_SUCCESS);
    }
    EXPECT_EQ(W19().rows.textOffset, 603 - 20);
    ASSERT_EQ(Key19(72), KTX_SUCCESS);
    ASSERT_EQ(Key19(77), KTX_SUCCESS);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
    ASSERT_EQ(wm_Win20ProcessKey(77), KTX_SUCCESS);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORY);
    for (int32_t i = 0; i < 300; ++i) {
        ASSERT_EQ(Key21(77), KTX_SUCCESS);
    }
    EXPECT_EQ(W21().m_rows.textOffset, 280);
    ASSERT_EQ(Key21(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetSelectedPoiEntry()->text3, longName);
}

// The icon of a row is the icon table's entry for its category id; an id
// beyond the table draws icon 0, the same as a category whose entry is 0.
TEST_F(PoiSearch, CategoryIconsFromTheTable)
{
    // The icon table: "categories.ini" lines 0-3 for the map's ids 0-3.
    TestPoiMap().categories[-1] = {category(0, "c0"), category(1, "c1"), category(2, "c2"), category(3, "c3")};
    {
        std::ofstream ini(folder_ + "/categories.ini");
        ini << "10\n0\n40\n0x\n";
    }
    wm_PoiCategoriesLoad(folder_ + "/");
    ASSERT_EQ(wm_CategoryIconList().size(), 4u);
    TestPoiMap().categories[kParis] = {category(2, "Seven"), category(1, "Zero"), category(40, "Beyond"),
                                       category(0, "Five")};
    OpenCategories();
    // Row 4 selected: no bar behind the rows compared.
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(Key21(80), KTX_SUCCESS);
    }
    // Row r's icon column on the screen, names left out: the list area at
    // (5, 20), row 1 at its y 200.
    const auto icon = [](int32_t row) { return Cut(5, 20 + 200 - 20 * (row - 1), 30, 19).pixels; };
    EXPECT_EQ(icon(2), icon(3)) << "beyond the table: icon 0";
    EXPECT_NE(icon(1), icon(2));
    EXPECT_NE(icon(1), icon(3));
}

// ---- Window 20 ----

// The title keeps the place's marker in car and walk mode and drops it in
// the outdoor modes; every action answers success, whatever it answered.
TEST_F(PoiSearch, SearchMenuTitleAndKeys)
{
    wm_SelectedCityName() = "LES ARCS_r";
    for (const int32_t mode : {6, 3}) {
        wm_SetSetupMode(mode);
        Model().prints.clear();
        ASSERT_EQ(wm_Win20Open(), KTX_SUCCESS);
        const std::string title = mode == 3 ? "LES ARCS_r" : "LES ARCS";
        EXPECT_TRUE(std::any_of(Model().prints.begin(), Model().prints.end(),
                                [&](const Print& p) { return p.area == 0 && p.text == title; }))
            << mode;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
    }
    NameWinResult() = kRefused;
    EXPECT_EQ(wm_Win20ProcessKey(80), KTX_SUCCESS);
    EXPECT_EQ(wm_Win20ProcessKey(28), KTX_SUCCESS);
    EXPECT_TRUE(wm_Win20Get()->IsShown());
    // Back: no recent point of the place, so on to window 10.
    ASSERT_EQ(wm_Win20ProcessKey(47), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win20Get()->IsShown());
    EXPECT_TRUE(wm_Win10Get()->IsShown());
}

// A failing print leaves window 20 shown but not current.
TEST_F(PoiSearch, SearchMenuFailingToDraw)
{
    wm_SetCurrentWindow(WINID_RECENT_POI);
    Model().prints.clear();
    Model().refusedPrint = 1;
    EXPECT_EQ(wm_Win20Open(), kRefused);
    Model().refusedPrint = -1;
    EXPECT_TRUE(wm_Win20Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_RECENT_POI);
}

// ---- Window 19 ----

// The recent points of the place from the travel mode's store, "category -
// name", the cursor on the header; 10 rows, 8 with the help bar.
TEST_F(PoiSearch, RecentPointsOfThePlaceByMode)
{
    const std::vector<RecentLocation> points = {Point("PARIS", "Museum", "Louvre"), Point("LYON", "Bank", "BNP"),
                                                Point("PARIS", "Zoo", "Vincennes")};
    for (const int32_t mode : {3, 5, 6}) {
        AddPoints(mode, points);
    }
    Recent(5).Add(Point("PARIS", "Hut", "Refuge"));
    const struct {
        int32_t mode;
        uint8_t helpBars;
        std::vector<std::pair<std::string, std::string>> entries;
    } cases[] = {
        {3, 0, {{"Museum", "Louvre"}, {"Zoo", "Vincennes"}}},
        {4, 1, {{"Museum", "Louvre"}, {"Zoo", "Vincennes"}}},
        {6, 0, {{"Museum", "Louvre"}, {"Zoo", "Vincennes"}}},
        {7, 1, {{"Hut", "Refuge"}, {"Museum", "Louvre"}, {"Zoo", "Vincennes"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        wm_SetSetupMode(c.mode);
        g_SetupDisplay.SetHelpBars(c.helpBars);
        ChoosePlace();
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_RECENT_POI);
        EXPECT_EQ(W19().entries, c.entries);
        EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_HEADER);
        EXPECT_EQ(W19().rows.currentRow, 0);
        EXPECT_EQ(W19().rows.rowsPerPage, c.helpBars ? 8 : 10);
        EXPECT_EQ(W19().icon, RECENTPOIICON_HEADER);
        EXPECT_EQ(wm_Win19Get()->GetY(), c.helpBars ? 40 : 0);
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_LIST)->IsShown(), c.helpBars == 1);
        ASSERT_EQ(Key19(47), KTX_SUCCESS);
        EXPECT_FALSE(wm_Win19Get()->IsShown());
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
        EXPECT_EQ(wm_Win10Get()->IsShown(), c.mode <= 4);
        EXPECT_EQ(wm_CityWinGet()->IsShown(), c.mode >= 5);
        wm_Win10Get()->Hide();
        wm_CityWinGet()->Hide();
    }
}

// Moving in the list: down from the header to row 1, paging to the last
// pageful, up from row 1 of the first page back to the header; sideways
// up to the page's longest line - 20; an offset past a line leaves a blank.
TEST_F(PoiSearch, RecentPointsMoving)
{
    std::vector<RecentLocation> points;
    for (int32_t i = 0; i < 13; ++i) {
        points.push_back(Point("PARIS", i == 11 ? "A category with a long name" : "Cat", "P" + std::to_string(i)));
    }
    AddPoints(3, points);
    wm_SetCurrentWindow(WINID_CITY_LIST);
    ASSERT_EQ(wm_Win19Open(), KTX_SUCCESS);
    const PAGELIST& page = W19().rows;
    ASSERT_EQ(Key19(72), KTX_SUCCESS);
    EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_HEADER);
    ASSERT_EQ(Key19(80), KTX_SUCCESS);
    EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_LIST);
    EXPECT_EQ(page.currentRow, 1);
    EXPECT_EQ(W19().icon, RECENTPOIICON_LIST);
    ASSERT_EQ(Key19(77), KTX_SUCCESS);
    EXPECT_EQ(page.textOffset, 0);
    ASSERT_EQ(Key19(78), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 10);
    for (int32_t i = 0; i < 20; ++i) {
        ASSERT_EQ(Key19(77), KTX_SUCCESS);
    }
    EXPECT_EQ(page.textOffset, 13) << "\"A category with a long name - P11\" is 33 characters";
    ASSERT_EQ(Key19(78), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 3) << "the last pageful";
    EXPECT_EQ(page.currentRow, 10);
    ASSERT_EQ(Key19(80), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 3);
    EXPECT_EQ(page.currentRow, 10);
    ASSERT_EQ(Key19(74), KTX_SUCCESS);
    EXPECT_EQ(page.itemIndex[0], 0);
    ASSERT_EQ(Key19(72), KTX_SUCCESS);
    EXPECT_EQ(page.currentRow, 9);
    ASSERT_EQ(Key19(74), KTX_SUCCESS);
    EXPECT_EQ(page.currentRow, 1);
    ASSERT_EQ(Key19(72), KTX_SUCCESS);
    EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_HEADER);
    EXPECT_EQ(page.currentRow, 0);

    const struct {
        int32_t offset;
        const char* text;
    } texts[] = {{0, "Zoo - Vincennes"}, {6, "Vincennes"}, {14, "s"}, {15, " "}, {40, " "}};
    for (const auto& t : texts) {
        EXPECT_EQ(wm_Win19RowText({"Zoo", "Vincennes"}, t.offset), t.text) << t.offset;
    }
}

// Deleting asks "Delete Point"; Enter removes the point from the store
// (the saved file read back), the row above is selected when the last row
// went, and the last point's deletion leaves the header focused, from
// which right starts a new search.
TEST_F(PoiSearch, DeletingRecentPoints)
{
    for (const int32_t mode : {3, 6}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        wm_SetSetupMode(mode);
        AddPoints(mode, {Point("PARIS", "Museum", "Louvre"), Point("PARIS", "Zoo", "Vincennes")});
        ChoosePlace();
        ASSERT_EQ(Key19(80), KTX_SUCCESS);
        ASSERT_EQ(Key19(80), KTX_SUCCESS);
        ASSERT_EQ(Key19(83), KTX_SUCCESS);
        EXPECT_TRUE(wm_NoticeIsShown());
        EXPECT_TRUE(Model().labels.back() == std::make_pair(0, RECENTPOI_DELETE_TEXT));
        ASSERT_EQ(Key19(80), KTX_SUCCESS);   // ignored while asking
        ASSERT_EQ(Key19(413), KTX_SUCCESS);
        EXPECT_FALSE(wm_NoticeIsShown());
        EXPECT_EQ(W19().entries.size(), 2u);
        ASSERT_EQ(Key19(83), KTX_SUCCESS);
        ASSERT_EQ(Key19(28), KTX_SUCCESS);
        EXPECT_FALSE(wm_NoticeIsShown());
        EXPECT_EQ(W19().entries, (std::vector<std::pair<std::string, std::string>>{{"Museum", "Louvre"}}));
        EXPECT_EQ(W19().rows.currentRow, 1);
        EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_LIST);
        // Through popup 54's second row.
        ASSERT_EQ(Key19(28), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POPUP_MENU_5);
        ASSERT_EQ(wm_RecentPoiPopup()->ProcessKey(80), KTX_SUCCESS);
        ASSERT_EQ(wm_RecentPoiPopup()->ProcessKey(28), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_RECENT_POI);
        EXPECT_TRUE(wm_NoticeIsShown());
        ASSERT_EQ(Key19(28), KTX_SUCCESS);
        EXPECT_TRUE(W19().entries.empty());
        EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_HEADER);
        EXPECT_EQ(W19().icon, RECENTPOIICON_EMPTY);

        if (mode == 3) {
            CAddressSearch saved;
            saved.maxRecords = 30;
            ASSERT_EQ(saved.Load(Store().GetFileName()), 1);
            EXPECT_TRUE(saved.GetRecords().empty());
        } else {
            CRecentLocations saved(30);
            ASSERT_EQ(saved.Open(folder_ + "/ResortList.adr"), 1);
            EXPECT_TRUE(saved.GetList().empty());
        }
        ASSERT_EQ(Key19(80), KTX_SUCCESS);
        EXPECT_EQ(W19().focus, RECENTPOI_FOCUS_HEADER);
        ASSERT_EQ(Key19(77), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
        EXPECT_FALSE(wm_Win19Get()->IsShown());
        // Back from window 20 with no point left: window 10 or the city
        // window.
        ASSERT_EQ(wm_Win20ProcessKey(47), KTX_SUCCESS);
        EXPECT_EQ(wm_Win10Get()->IsShown(), mode == 3);
        EXPECT_EQ(wm_CityWinGet()->IsShown(), mode == 6);
        EXPECT_FALSE(wm_Win19Get()->IsShown());
        wm_Win10Get()->Hide();
        wm_CityWinGet()->Hide();
    }
}

// On a full page the deleted last row's place goes to the row above too,
// though a later point moves up into it; any other row stays selected.
TEST_F(PoiSearch, DeletingOnAFullPage)
{
    std::vector<RecentLocation> points;
    for (int32_t i = 0; i < 12; ++i) {
        points.push_back(Point("PARIS", "Cat", "P" + std::to_string(i)));
    }
    AddPoints(3, points);
    wm_SetCurrentWindow(WINID_CITY_LIST);
    ASSERT_EQ(wm_Win19Open(), KTX_SUCCESS);
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_EQ(Key19(80), KTX_SUCCESS);
    }
    ASSERT_EQ(W19().rows.currentRow, 10);
    for (const int32_t expected : {9, 9}) {
        ASSERT_EQ(Key19(83), KTX_SUCCESS);
        ASSERT_EQ(Key19(28), KTX_SUCCESS);
        EXPECT_EQ(W19().rows.currentRow, expected);
    }
    EXPECT_EQ(W19().entries.size(), 10u);
    EXPECT_EQ(W19().entries[8].second, "P10") << "P8 and P9 deleted";
}

// Back from window 20 with points shows window 19 again as it was.
TEST_F(PoiSearch, BackFromTheSearchMenuWithPoints)
{
    AddPoints(3, {Point("PARIS", "Museum", "Louvre")});
    wm_SetCurrentWindow(WINID_CITY_LIST);
    ASSERT_EQ(wm_Win19Open(), KTX_SUCCESS);
    ASSERT_EQ(Key19(77), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win19Get()->IsShown());
    ASSERT_EQ(wm_Win20ProcessKey(83), KTX_SUCCESS);
    EXPECT_TRUE(wm_Win19Get()->IsShown());
    EXPECT_FALSE(wm_Win20Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_RECENT_POI);
    EXPECT_EQ(W19().entries.size(), 1u);
}

// GOTO POI: the point with its object id (the map's, -1 for a place the
// map does not know) and its recent-location entry {0, 0, country, place,
// name, category} go to window 43 with location-selection type 0.
TEST_F(PoiSearch, GoingToARecentPoint)
{
    const struct {
        std::string city;
        int32_t index;
        int32_t objectId;
    } cases[] = {{"PARIS", kParis, 2001}, {"NOWHERE", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        wm_SelectedCityName() = c.city;
        AddPoints(3, {Point(c.city, "Museum", "Museum 2")});
        wm_SetLocSelType(SEL_ADDRESS);
        *wm_GetSelectedPoiEntry() = RecentLocation{900, 901, "Schweiz", "x", "y", "z"};
        wm_SetCurrentWindow(WINID_CITY_LIST);
        ASSERT_EQ(wm_Win19Open(), KTX_SUCCESS);
        ASSERT_EQ(Key19(80), KTX_SUCCESS);
        ASSERT_EQ(Key19(71), KTX_SUCCESS);
        ASSERT_TRUE(wm_RecentPoiPopup()->IsShown());
        ASSERT_EQ(wm_RecentPoiPopup()->ProcessKey(28), KTX_SUCCESS);
        EXPECT_FALSE(wm_RecentPoiPopup()->IsShown());
        EXPECT_FALSE(wm_Win19Get()->IsShown());
        EXPECT_EQ(wm_GetSelectedPoi()->name, "Museum 2");
        EXPECT_EQ(wm_GetSelectedPoi()->cityIndex, c.index);
        EXPECT_EQ(wm_GetSelectedPoi()->objectId, c.objectId);
        const RecentLocation& entry = *wm_GetSelectedPoiEntry();
        EXPECT_EQ(entry.x, 0);
        EXPECT_EQ(entry.y, 0);
        EXPECT_EQ(entry.text0, "France");
        EXPECT_EQ(entry.text1, c.city);
        EXPECT_EQ(entry.text2, "Museum 2");
        EXPECT_EQ(entry.text3, "Museum");
        EXPECT_EQ(wm_GetLocSelType(), SEL_POI_BY_NAME);
        EXPECT_TRUE(wm_Win43IsShown());
        wm_Win43ShowHide(1);
    }
}

// The three windows as drawn: window 19 with the second point selected,
// window 20, window 21 with the help bar on and the third row selected.
TEST_F(PoiSearch, DrawnWindows)
{
    const std::string references = std::string(K5_TEST_SOURCE_DIR) + "/reference/";
    AddPoints(3, {Point("PARIS", "Museum", "Louvre"), Point("PARIS", "Zoo", "Vincennes"),
                  Point("PARIS", "Restaurant", "Le Grand Vefour")});
    wm_SetCurrentWindow(WINID_CITY_LIST);
    ASSERT_EQ(wm_Win19Open(), KTX_SUCCESS);
    ASSERT_EQ(Key19(80), KTX_SUCCESS);
    ASSERT_EQ(Key19(80), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 320), references + "recent_pois.png", "recent_pois");
    ASSERT_EQ(Key19(72), KTX_SUCCESS);
    ASSERT_EQ(Key19(72), KTX_SUCCESS);
    ASSERT_EQ(Key19(77), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 320), references + "poi_search_menu.png", "poi_search_menu");
    wm_Win20Get()->Hide();

    g_SetupDisplay.SetHelpBars(1);
    {
        // Icons of their own for the towns (10), fuel (11) and parking (40).
        std::ofstream ini(folder_ + "/categories.ini");
        for (int32_t id = 0; id <= 40; ++id) {
            ini << (id == 10 || id == 11 || id == 40 ? id : 0) << "\n";
        }
    }
    TestPoiMap().categories[-1].clear();
    for (int32_t id = 0; id <= 40; ++id) {
        TestPoiMap().categories[-1].push_back(category(id, "c" + std::to_string(id)));
    }
    wm_PoiCategoriesLoad(folder_ + "/");
    ASSERT_EQ(wm_CategoryIconList().size(), 41u);
    TestPoiMap().categories[kParis] = {category(10, "Towns"), category(11, "Fuel"), category(40, "Parking"),
                                       category(12, "Restaurants and cafes of the old town"), category(0, "Banks")};
    wm_SetCurrentWindow(WINID_POI_NAME_LIST);
    ASSERT_EQ(wm_Win21Show(), KTX_SUCCESS);
    ASSERT_EQ(Key21(80), KTX_SUCCESS);
    ASSERT_EQ(Key21(80), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 320), references + "poi_categories_help_bars.png",
                             "poi_categories_help_bars");
}

} // namespace
