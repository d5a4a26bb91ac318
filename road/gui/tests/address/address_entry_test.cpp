// Window 42 and popup 51 on the real toolkit, over the user data's own
// address store and recent-locations lists saved in a temporary folder,
// with the goto menu and the windows after window 42 recorded.
#include "road/core/app/road_startup.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/address/address_map.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

ADDRESS address(const std::string& city, const std::string& street, int32_t x, int32_t y)
{
    ADDRESS a;
    CAddressSearch::InitAddress(a);
    a.x = x;
    a.y = y;
    a.country = "France";
    a.city = city;
    a.street = street;
    a.houseNumber = "1";
    return a;
}

RecentLocation recent(const std::string& place, const std::string& name, const std::string& category)
{
    return RecentLocation{11, 12, "", place, name, category};
}

// The map's countries in the order given, each with its places.
std::vector<AddressCountry> Countries(const std::vector<std::string>& names)
{
    const std::map<std::string, std::vector<std::string>> places = {
        {"France", {"LYON", "PARIS"}}, {"Italia", {"Bormio", "Livigno_r"}}, {"Schweiz", {"Davos"}}};
    std::vector<AddressCountry> countries;
    for (const std::string& name : names) {
        const auto found = places.find(name);
        countries.push_back({name, found == places.end() ? std::vector<std::string>{} : found->second});
    }
    return countries;
}

class AddressEntry : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        char pattern[] = "/tmp/k5-address-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        *GetUserDataManager() = CUserDataManager();
        AddressResults().clear();
        g_SetupDisplay = SetupDisplay{};
        ud_Calls().travelMode = 3;
        ud_Calls().texts[161] = "Delete Address?";
        TestMap() = AddressMap{};
        ASSERT_TRUE(OpenAddressMap(folder_, Countries({"France", "Italia"})));
        ud_Calls().towns.clear();
        wm_CountryWinGet()->SelectCountry("");
        wm_CountryWinGet()->m_chosenName.clear();
        Store().maxRecords = 20;
        ASSERT_EQ(Store().Load(folder_ + "/AddressList.adr"), 1);
        ASSERT_EQ(Recent(6).Open(folder_ + "/ResortList.adr"), 1);
        ASSERT_EQ(Recent(5).Open(folder_ + "/MunicipalityList.adr"), 1);
        ASSERT_EQ(wm_GotoMenuCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win43Create(), KTX_SUCCESS);
        wm_NoticeShowHide(1);
        Gui().noController = true;
    }
    void TearDown() override
    {
        wm_NoticeShowHide(1);
        wm_GotoAddrPopup()->Hide();
        wm_AddressSearchRun(1);
        wm_CountryWinGet()->Hide();
        wm_Win43ShowHide(1);
        g_SetupDisplay = SetupDisplay{};
        *GetUserDataManager() = CUserDataManager();
        CloseAddressMap();
        std::filesystem::remove_all(folder_);
        DialogTest::TearDown();
    }
    static CAddressSearch& Store() { return *GetUserDataManager()->GetAddressSearch(); }
    static CRecentLocations& Recent(int32_t mode)
    {
        return mode == 6 ? *GetUserDataManager()->GetRecentList1() : *GetUserDataManager()->GetRecentList2();
    }
    // Stored newest first: the last added is entry 0.
    void AddAddresses(int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            ADDRESS a = address("CITY" + std::to_string(i), "STREET " + std::to_string(i), 100 + i, 200 + i);
            ASSERT_EQ(Store().Add(a), 1);
        }
    }
    static uint32_t Key(int32_t key) { return wm_GotoAddrProcessKey(key); }
    // Opened from the goto strip and entered with the down key (the cursor
    // on the header), then row 1 selected when asked.
    static void OpenAndEnter(bool selectFirst = true)
    {
        wm_SetCurrentWindow(WINID_GOTO_MENU);
        ASSERT_EQ(wm_AddressSearchRun(0), KTX_SUCCESS);
        ASSERT_EQ(Key(80), KTX_SUCCESS);
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        ASSERT_EQ(wm_GotoAddrRows().currentRow, 0);
        if (selectFirst) {
            ASSERT_EQ(Key(80), KTX_SUCCESS);
        }
    }
    static int32_t Row() { return wm_GotoAddrRows().currentRow; }
    static int32_t FirstItem() { return wm_GotoAddrRows().itemIndex[0]; }

    std::string folder_;
};

// Five entries need two pages with the help bar (4 rows), one without; the
// window stands on the second list bar at y 38 with its rows 38 lower.
TEST_F(AddressEntry, HelpBarsGiveFourRowsAPageAndLowerTheWindow)
{
    AddAddresses(5);
    const struct {
        uint8_t helpBars;
        int32_t rows;
        int16_t listTop;
        int32_t pages;
    } cases[] = {{0, 5, 200, 1}, {1, 4, 164, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.helpBars));
        g_SetupDisplay.SetHelpBars(c.helpBars);
        OpenAndEnter(false);
        EXPECT_EQ(wm_GotoAddrIcon(), GOTOADDRICON_LIST_COUNTRIES);
        EXPECT_EQ(wm_GotoAddrRows().rowsPerPage, c.rows);
        EXPECT_EQ(wm_GotoAddrListTop(), c.listTop);
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_LIST2)->IsShown(), c.helpBars == 1);
        ASSERT_EQ(Key(80), KTX_SUCCESS);
        EXPECT_EQ(Row(), 1);
        EXPECT_EQ(wm_GotoAddrIcon(), GOTOADDRICON_SELECTION);
        int pages = 1;
        for (int i = 1; i < 5; ++i) {
            ASSERT_EQ(Key(80), KTX_SUCCESS);
            pages += Row() == 1;
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(wm_GotoAddrRows().itemIndex[Row() - 1], 4);
        // Past the last entry the first page comes back.
        ASSERT_EQ(Key(80), KTX_SUCCESS);
        EXPECT_EQ(FirstItem(), 0);
        EXPECT_EQ(Row(), 1);
        // Up from row 1 of the first page leaves the rows; again, the strip.
        ASSERT_EQ(Key(72), KTX_SUCCESS);
        EXPECT_EQ(Row(), 0);
        EXPECT_EQ(wm_GotoAddrIcon(), GOTOADDRICON_LIST_COUNTRIES);
        ASSERT_EQ(Key(72), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
        EXPECT_EQ(wm_GotoAddrIcon(), GOTOADDRICON_HEADER);
        ASSERT_EQ(wm_AddressSearchRun(1), KTX_SUCCESS);
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST2)->IsShown());
    }
}

TEST_F(AddressEntry, RowsAndPagesWrap)
{
    AddAddresses(7);
    OpenAndEnter();
    // The page keys wrap: to the second page, then back to the first.
    ASSERT_EQ(Key(78), KTX_SUCCESS);
    EXPECT_EQ(FirstItem(), 5);
    ASSERT_EQ(Key(78), KTX_SUCCESS);
    EXPECT_EQ(FirstItem(), 0);
    ASSERT_EQ(Key(74), KTX_SUCCESS);
    EXPECT_EQ(FirstItem(), 2);   // the last pageful
    // Up on row 1 of a later page: the page before, its last row.
    ASSERT_EQ(Key(78), KTX_SUCCESS);
    ASSERT_EQ(Key(78), KTX_SUCCESS);
    EXPECT_EQ(FirstItem(), 5);
    ASSERT_EQ(Row(), 1);
    ASSERT_EQ(Key(72), KTX_SUCCESS);
    EXPECT_EQ(FirstItem(), 0);
    EXPECT_EQ(Row(), 5);
    // Back: first page, nothing selected, the strip again.
    ASSERT_EQ(Key(47), KTX_SUCCESS);
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(FirstItem(), 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
}

// The current country: a chosen one is kept; else the one at the map
// cursor (the test map's towns are in "Italia"); else the list's first;
// without countries the empty name with index -1.
TEST_F(AddressEntry, CurrentCountryOnOpening)
{
    const struct {
        std::vector<MYSTRING> countries;
        std::string chosen;
        bool cursorInTown;
        std::string expected;
        int32_t index;
    } cases[] = {
        {{"France", "Italia", "Schweiz"}, "Schweiz", true, "Schweiz", 2},
        {{"France", "Italia"}, "", true, "Italia", 1},
        {{"France", "Italia"}, "", false, "France", 0},
        {{}, "France", true, "", -1},
    };
    Gui().noController = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(OpenAddressMap(folder_, Countries(c.countries)));
        ud_Calls().towns.clear();
        if (c.cursorInTown) {
            ud_Calls().towns[{kTestCursorX, kTestCursorY}] = "Bormio";
        }
        wm_CountryWinGet()->m_countryNames = c.countries;
        wm_CountryWinGet()->SelectCountry(c.chosen);
        ASSERT_EQ(wm_AddressSearchRun(0), KTX_SUCCESS);
        EXPECT_EQ(wm_CountryWinGet()->m_chosenName, c.expected);
        EXPECT_EQ(wm_CountryWinGet()->m_chosenIndex, c.index);
        ASSERT_EQ(wm_AddressSearchRun(1), KTX_SUCCESS);
    }
}

// Left opens the country window only with a country (else it scrolls);
// right always opens the city window; both close window 42.
TEST_F(AddressEntry, LeftAndRightFromTheHeader)
{
    AddAddresses(2);
    const struct {
        std::vector<MYSTRING> countries;
        int32_t key;
        bool closes;
        int32_t current;
        Calls calls;
    } cases[] = {
        {{"France"}, 75, true, WINID_COUNTRY_LIST, {}},
        {{}, 75, false, WINID_GOTO_ADDRESS, {}},
        {{"France"}, 77, true, WINID_GOTO_ADDRESS, {"wm_CityWinOpen"}},
        {{}, 77, true, WINID_GOTO_ADDRESS, {"wm_CityWinOpen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.countries.size());
        ASSERT_TRUE(OpenAddressMap(folder_, Countries(c.countries)));
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        ASSERT_EQ(wm_AddressSearchRun(0), KTX_SUCCESS);
        Gui().calls.clear();
        ASSERT_EQ(Key(c.key), KTX_SUCCESS);
        EXPECT_EQ(wm_GotoAddrIsOpen(), !c.closes);
        EXPECT_EQ(wm_GetCurrentWindow(), c.current);
        EXPECT_EQ(Gui().calls, c.calls);
        EXPECT_EQ(wm_CountryWinGet()->IsShown(), c.current == WINID_COUNTRY_LIST);
        wm_CountryWinGet()->Hide();
        wm_AddressSearchRun(1);
    }
}

// A stored address goes to window 43 as an address, a stored point of
// interest (category in the street, name in the crossing) as a point.
TEST_F(AddressEntry, UsingAStoredEntry)
{
    ADDRESS poi = address("PARIS", "Museums", 0, 0);
    poi.crossing = "Louvre";
    poi.type = "POI";
    ASSERT_EQ(Store().Add(poi), 1);
    ADDRESS street = address("PARIS", "Rue de Rivoli", 4000, 5000);
    ASSERT_EQ(Store().Add(street), 1);
    OpenAndEnter();
    ASSERT_EQ(wm_GotoAddrEntries().size(), 2u);

    ASSERT_EQ(wm_GotoAddrGoto(0), KTX_SUCCESS);
    EXPECT_EQ(wm_GetLocSelType(), SEL_ADDRESS);
    EXPECT_EQ(wm_GetSelectedAddress()->x, 4000);
    EXPECT_EQ(wm_GetSelectedAddress()->y, 5000);
    EXPECT_EQ(wm_GetSelectedAddress()->street, "Rue de Rivoli");
    EXPECT_EQ(wm_GetSelectedAddress()->city, "PARIS");
    EXPECT_EQ(wm_GetCurrentAddress()->street, "Rue de Rivoli");
    EXPECT_EQ(wm_GetCurrentAddress()->houseNumber, "1");
    EXPECT_FALSE(wm_GotoAddrIsOpen());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
    wm_Win43ShowHide(1);

    OpenAndEnter();
    ASSERT_EQ(wm_GotoAddrGoto(1), KTX_SUCCESS);
    EXPECT_EQ(wm_GetLocSelType(), SEL_POI_BY_NAME);
    EXPECT_EQ(wm_GetSelectedPoi()->name, "Louvre");
    // The city's index as the map reader gives it, handed to the
    // category window's look-up.
    const int32_t cityIndex = MAPDATAREADER_FindCityByName("PARIS");
    EXPECT_EQ(wm_GetSelectedPoi()->cityIndex, cityIndex);
    EXPECT_EQ(wm_GetSelectedPoi()->objectId, 70 + cityIndex);
    EXPECT_TRUE(Gui().Called("wm_PoiCatCollect " + std::to_string(cityIndex) + " Louvre"));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
    EXPECT_EQ(wm_GetSelectedPoiEntry()->text1, "PARIS");
    EXPECT_EQ(wm_GetSelectedPoiEntry()->text2, "Louvre");
    EXPECT_EQ(wm_GetSelectedPoiEntry()->text3, "Museums");
}

// In the outdoor modes every entry is a point of interest of the mode's
// recent list; a reused point carries position 0, 0 and the current
// country, not what the previous selection left in the record.
TEST_F(AddressEntry, OutdoorEntriesArePointsWithoutTheOldPosition)
{
    for (int32_t mode : {5, 6, 7}) {
        SCOPED_TRACE(mode);
        ud_Calls().travelMode = mode;
        Recent(mode).GetList().clear();
        ASSERT_EQ(Recent(mode).Add(recent("Bormio", "Rifugio", "Huts")), 1);
        ASSERT_EQ(Recent(mode).Add(recent("Livigno_r", "Lift", "Lifts")), 1);
        wm_CountryWinGet()->m_countryNames = {"France", "Italia"};
        wm_CountryWinGet()->SelectCountry("Italia");
        *wm_GetSelectedPoiEntry() = RecentLocation{900, 901, "Schweiz", "Davos", "Old", "Older"};
        OpenAndEnter();
        ASSERT_EQ(wm_GotoAddrEntries().size(), 2u);
        EXPECT_EQ(wm_GotoAddrEntries()[0].first, "Livigno_r");
        ASSERT_EQ(wm_GotoAddrGoto(1), KTX_SUCCESS);
        EXPECT_EQ(wm_GetLocSelType(), SEL_POI_BY_NAME);
        const RecentLocation& entry = *wm_GetSelectedPoiEntry();
        EXPECT_EQ(entry.x, 0);
        EXPECT_EQ(entry.y, 0);
        EXPECT_EQ(entry.text0, "Italia");
        EXPECT_EQ(entry.text1, "Bormio");
        EXPECT_EQ(entry.text2, "Rifugio");
        EXPECT_EQ(entry.text3, "Huts");
        wm_Win43ShowHide(1);
    }
}

// The question's trace line is written before any answer; no and the
// time-out keep the entry; yes removes it from the file, then row 1 is
// selected, or nothing when the list became empty.
TEST_F(AddressEntry, DeletingAsksAndRemovesFromTheStore)
{
    ud_Calls().travelMode = 6;
    ASSERT_EQ(Recent(6).Add(recent("Bormio", "Rifugio", "Huts")), 1);
    ASSERT_EQ(Recent(6).Add(recent("Livigno", "Lift", "Lifts")), 1);
    OpenAndEnter();
    ASSERT_EQ(Key(80), KTX_SUCCESS);   // row 2: Bormio
    for (int32_t answer : {47, 413}) {
        SCOPED_TRACE(answer);
        testing::internal::CaptureStdout();
        ASSERT_EQ(Key(83), KTX_SUCCESS);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "LL21DELADDR              :Delete Address?\n");
        EXPECT_TRUE(wm_NoticeIsShown());
        // Only the answers count while the question is shown.
        ASSERT_EQ(Key(80), KTX_SUCCESS);
        EXPECT_EQ(Row(), 2);
        ASSERT_EQ(Key(answer), KTX_SUCCESS);
        EXPECT_FALSE(wm_NoticeIsShown());
        EXPECT_EQ(wm_GotoAddrEntries().size(), 2u);
    }
    testing::internal::CaptureStdout();
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_FALSE(wm_NoticeIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_ADDRESS);
    ASSERT_EQ(wm_GotoAddrEntries().size(), 1u);
    EXPECT_EQ(wm_GotoAddrEntries()[0].first, "Livigno");
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(wm_GotoAddrIcon(), GOTOADDRICON_SELECTION);
    CRecentLocations saved(10);
    ASSERT_EQ(saved.Open(folder_ + "/ResortList.adr"), 1);
    ASSERT_EQ(saved.GetList().size(), 1u);
    EXPECT_EQ(saved.GetList()[0].text1, "Livigno");

    testing::internal::CaptureStdout();
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_TRUE(wm_GotoAddrEntries().empty());
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(wm_GotoAddrIcon(), GOTOADDRICON_EMPTY_LIST_COUNTRY);
    // Nothing to select or delete any more.
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    EXPECT_FALSE(wm_NoticeIsShown());
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_ADDRESS);
}

// Enter on a row opens popup 51; its first row uses the entry, its second
// asks to delete it and gives the keys back to window 42.
TEST_F(AddressEntry, PopupGoesToOrDeletesTheRow)
{
    AddAddresses(3);
    OpenAndEnter();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POPUP_MENU_2);
    EXPECT_TRUE(wm_GotoAddrPopup()->IsShown());
    EXPECT_EQ(wm_GotoAddrPopup()->m_nRowText[0], 333);
    EXPECT_EQ(wm_GotoAddrPopup()->m_nRowText[1], 334);
    testing::internal::CaptureStdout();
    ASSERT_EQ(wm_GotoAddrPopup()->ProcessKey(80), KTX_SUCCESS);
    ASSERT_EQ(wm_GotoAddrPopup()->ProcessKey(28), KTX_SUCCESS);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("LL21DELADDR"), std::string::npos);
    EXPECT_TRUE(wm_NoticeIsShown());
    EXPECT_FALSE(wm_GotoAddrPopup()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_ADDRESS);
    ASSERT_EQ(Key(47), KTX_SUCCESS);

    ASSERT_EQ(Key(28), KTX_SUCCESS);
    ASSERT_EQ(wm_GotoAddrPopup()->ProcessKey(28), KTX_SUCCESS);
    EXPECT_FALSE(wm_GotoAddrPopup()->IsShown());
    EXPECT_EQ(wm_GetSelectedAddress()->street, "STREET 1");
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
}

// Three entries with the second selected, and the empty list's header.
TEST_F(AddressEntry, DrawnEntries)
{
    AddAddresses(3);
    OpenAndEnter();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 290), std::string(K5_TEST_SOURCE_DIR) + "/reference/address_entry.png",
                             "address_entry");
}

} // namespace
