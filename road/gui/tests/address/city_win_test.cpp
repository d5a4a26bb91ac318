// Window 9 and popup 52 on the real toolkit, with the real address entry
// window and window 10 around them, over the user data's own stores saved
// in a temporary folder; the places are a small generated map's.
#include "road/core/app/road_startup.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/address/address_map.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/subviews/subview_model.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/win_label.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The text of the notice's label: the question it asks.
int32_t NoticeText()
{
    const Widget& label = wm_NoticeFrame()->widgetArrays[win_PositionOf(WK_LANG_LABEL)][0];
    return static_cast<const LabelControl*>(label.control)->code;
}

class CityWindow : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        char pattern[] = "/tmp/k5-city-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        *GetUserDataManager() = CUserDataManager();
        AddressResults().clear();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        ud_Calls().texts[2] = "Loading cities...";
        ud_Calls().texts[205] = "CITY";
        ud_Calls().texts[194] = "Delete City?";
        TestMap() = AddressMap{};
        // France's places follow another country's: their indexes are the
        // whole list's.
        ASSERT_TRUE(OpenAddressMap(folder_, {{"Belgique", {"BRUGGE", "GENT"}},
                                             {"France", {"LILLE", "LYON", "NICE", "PARIS", "PAU"}},
                                             {"Italia", {"PADOVA"}}}));
        wm_CountryWinGet()->m_chosenName = "France";
        Store().maxRecords = 30;
        ASSERT_EQ(Store().Load(folder_ + "/AddressList.adr"), 1);
        ASSERT_EQ(Recent(6).Open(folder_ + "/ResortList.adr"), 1);
        ASSERT_EQ(Recent(5).Open(folder_ + "/MunicipalityList.adr"), 1);
        ASSERT_EQ(wm_GotoMenuCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win10Create(), KTX_SUCCESS);
        wm_NoticeShowHide(1);
        wm_CityWinClearResults();
        Gui().noController = true;
    }
    void TearDown() override
    {
        wm_NoticeShowHide(1);
        wm_MsgBoxShowHide(1);
        wm_RecentCityPopup()->Hide();
        City().Hide();
        wm_Win10Get()->Hide();
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        wm_AddressSearchRun(1);
        wm_GotoMenuClose();
        wm_SelectedCityName().clear();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        *GetUserDataManager() = CUserDataManager();
        CloseAddressMap();
        std::filesystem::remove_all(folder_);
        DialogTest::TearDown();
    }
    static CCityWin& City() { return *wm_CityWinGet(); }
    static CAddressSearch& Store() { return *GetUserDataManager()->GetAddressSearch(); }
    static CRecentLocations& Recent(int32_t mode)
    {
        return mode == 6 ? *GetUserDataManager()->GetRecentList1() : *GetUserDataManager()->GetRecentList2();
    }
    // Stored newest first: the last added is the first place.
    static void AddPlaces(const Names& places, const std::string& street = "RUE ")
    {
        for (auto place = places.rbegin(); place != places.rend(); ++place) {
            ADDRESS a;
            CAddressSearch::InitAddress(a);
            a.country = "France";
            a.city = *place;
            a.street = street + *place;
            ASSERT_EQ(Store().Add(a), 1);
        }
    }
    static uint32_t Key(int32_t key) { return wm_CityWinProcessKey(key); }
    // The goto menu from the map, its ADDRESS tab (window 42), then right:
    // the city window.
    static void OpenFromAddressEntry()
    {
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        ASSERT_EQ(wm_GotoMenuOpen(), KTX_SUCCESS);
        ASSERT_EQ(wm_AddressSearchRun(0), KTX_SUCCESS);
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        ASSERT_EQ(wm_GotoAddrProcessKey(77), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_CITY_SEARCH);
    }
    // Enter on the key of each character.
    static void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            const char* at = std::strchr(g_KbdLayout, *c);
            ASSERT_NE(at, nullptr) << *c;
            g_KbdCursor.key = static_cast<int16_t>(at - g_KbdLayout);
            ASSERT_EQ(Key(28), KTX_SUCCESS) << *c;
        }
    }
    static const PAGELIST& Page() { return City().Rows().rows; }
    static std::string RowName()
    {
        const int32_t item = Page().itemIndex[Page().currentRow - 1];
        return City().m_recentNames.at(static_cast<size_t>(item));
    }
    static bool Called(const std::string& call)
    {
        return std::find(Gui().calls.begin(), Gui().calls.end(), call) != Gui().calls.end();
    }

    std::string folder_;
};

// The way through the search: window 42, right, "PA" typed, PARIS chosen,
// window 10, down to the recent points of interest. With the letter
// selector the letters are taken with right and cycled with up and down;
// the help bar shortens the lists by two rows.
TEST_F(CityWindow, FromTheAddressEntryToWindowTen)
{
    const struct {
        int32_t keyboard;
        uint8_t helpBars;
        int32_t searchRows;
    } cases[] = {{KBD_SETTING_QWERTY, 0, 7}, {KBD_SETTING_QWERTY, 1, 5}, {KBD_SETTING_LETTER_SELECTOR, 0, 11},
                 {KBD_SETTING_LETTER_SELECTOR, 1, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keyboard) + " help bars " + std::to_string(c.helpBars));
        Gui().calls.clear();
        g_SetupDisplay.SetKeyboardType(c.keyboard);
        g_SetupDisplay.SetHelpBars(c.helpBars);
        AddPlaces({"LYON"});
        OpenFromAddressEntry();
        EXPECT_EQ(City().m_bRecentMode, 1);
        EXPECT_EQ(Page().rowsPerPage, c.helpBars ? 9 : 11);
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_LIST)->IsShown(), c.helpBars == 1);
        ASSERT_EQ(Key(77), KTX_SUCCESS);
        EXPECT_EQ(City().m_bRecentMode, 0);
        // The current country's places only.
        EXPECT_EQ(City().m_names, Names({"LILLE", "LYON", "NICE", "PARIS", "PAU"}));
        EXPECT_EQ(Page().rowsPerPage, c.searchRows);
        EXPECT_EQ(City().KeyboardLayout(), c.keyboard != KBD_SETTING_LETTER_SELECTOR);
        EXPECT_FALSE(wm_MsgBoxIsShown());
        EXPECT_FALSE(wm_ListWin()->IsShown());
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
        if (c.keyboard == KBD_SETTING_LETTER_SELECTOR) {
            // Right took the first letter step, "L" of "L", "N", "P" (two
            // places): two steps up, the release filtering by "P", right
            // taking it; one up to "A", its release, right.
            EXPECT_EQ(wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->IsShown(), c.helpBars == 1);
            EXPECT_TRUE(City().LetterSelectorOn());
            for (int32_t key : {72, 72, 200, 77, 72, 200, 77}) {
                ASSERT_EQ(Key(key), KTX_SUCCESS);
            }
            ASSERT_EQ(std::string(City().Letters()).substr(0, 2), "PA");
            EXPECT_EQ(City().Filter().size(), 2u);
            ASSERT_EQ(Key(77), KTX_SUCCESS);   // on the blank: leaves the letters for the list
        } else {
            EXPECT_EQ(wm_LegendBar(LEGENDBAR_CONFIRM)->IsShown(), c.helpBars == 1);
            Type("PA");
            EXPECT_EQ(City().Filter().size(), 2u);
            Type("R");
        }
        ASSERT_EQ(Page().currentRow, 1);
        ASSERT_EQ(City().SelectedItem(), 3);
        ASSERT_EQ(Key(28), KTX_SUCCESS);
        EXPECT_EQ(wm_SelectedCityName(), "PARIS");
        EXPECT_EQ(wm_GetCurrentAddress()->city, "PARIS");
        EXPECT_EQ(wm_GetCurrentAddress()->country, "France");
        EXPECT_EQ(wm_GetSelectedAddress()->city, "PARIS");
        EXPECT_FALSE(City().IsShown());
        EXPECT_FALSE(wm_GotoAddrIsOpen());
        EXPECT_EQ(City().m_nCityIndex, 5);   // after Belgique's two places
        EXPECT_TRUE(Called("wm_Win21PreloadForCity " + std::to_string(City().m_nCityIndex)));
        EXPECT_TRUE(wm_Win10Get()->IsShown());
        wm_SetCurrentWindow(WINID_CITY_LIST);
        ASSERT_EQ(wm_Win10ProcessKey(80), KTX_SUCCESS);
        EXPECT_TRUE(Called("wm_Win19Open"));
        EXPECT_NE(std::count(Model().calls.begin(), Model().calls.end(), "flush_keyboard_queue"), 0);
        wm_Win10Get()->Hide();
        *GetUserDataManager()->GetAddressSearch() = CAddressSearch();
        Store().maxRecords = 30;
        ASSERT_EQ(Store().Load(folder_ + "/none.adr"), 1);
    }
}

// Without recent places the window opens on the new search at once, with
// the loading message gone; cancel goes back to window 42 (reopening would
// only start the search again, and the window could not be left).
TEST_F(CityWindow, NoRecentPlacesStartsTheSearch)
{
    OpenFromAddressEntry();
    EXPECT_EQ(City().m_bRecentMode, 0);
    EXPECT_TRUE(City().KeyboardLayout());
    EXPECT_EQ(City().m_names.size(), 5u);
    EXPECT_TRUE(City().IsShown());
    EXPECT_EQ(g_KbdCursor.hasFocus, 1);
    EXPECT_FALSE(wm_MsgBoxIsShown());
    EXPECT_FALSE(wm_ListWin()->IsShown());
    Type("L");
    ASSERT_EQ(Key(47), KTX_SUCCESS);
    EXPECT_FALSE(City().IsShown());
    EXPECT_TRUE(wm_GotoAddrIsOpen());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_ADDRESS);
}

// Cancel in a new search brings back the recent list; cancel there the
// address entry window.
TEST_F(CityWindow, CancelStepsBackOneLevel)
{
    AddPlaces({"LYON", "NICE"});
    OpenFromAddressEntry();
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    Type("N");
    ASSERT_EQ(Key(47), KTX_SUCCESS);
    EXPECT_EQ(City().m_bRecentMode, 1);
    EXPECT_TRUE(City().IsShown());
    EXPECT_EQ(City().m_recentNames, (Names{"LYON", "NICE"}));
    EXPECT_EQ(City().TypedLength(), 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CITY_SEARCH);
    ASSERT_EQ(Key(47), KTX_SUCCESS);
    EXPECT_FALSE(City().IsShown());
    EXPECT_TRUE(wm_GotoAddrIsOpen());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_ADDRESS);
    EXPECT_TRUE(City().m_recentNames.empty());
}

// Ten places with the help bar: 9 rows a page. Deleting the place on the
// second page's row removes every address of it; the list shows its first
// page with row 1 selected. Deleting the last place returns to window 42
// under the goto menu.
TEST_F(CityWindow, DeletingRecentPlaces)
{
    g_SetupDisplay.SetHelpBars(1);
    Names places;
    for (int i = 0; i < 10; ++i) {
        places.push_back("CITY" + std::to_string(i));
    }
    AddPlaces({"CITY9"}, "AVENUE ");   // a second, older address of the last place
    AddPlaces(places);
    OpenFromAddressEntry();
    ASSERT_EQ(City().m_recentNames.size(), 10u);
    ASSERT_EQ(Page().rowsPerPage, 9);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Key(80), KTX_SUCCESS);
    }
    ASSERT_EQ(Page().itemIndex[0], 9);
    ASSERT_EQ(RowName(), "CITY9");
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    ASSERT_TRUE(wm_NoticeIsShown());
    EXPECT_EQ(NoticeText(), 194) << "Delete City?";
    // While the notice is shown other keys do nothing; its time-out and 47
    // close it.
    for (int32_t key : {80, 413}) {
        ASSERT_EQ(Key(key), KTX_SUCCESS);
    }
    EXPECT_FALSE(wm_NoticeIsShown());
    EXPECT_EQ(Store().GetRecords().size(), 11u);
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_FALSE(wm_NoticeIsShown());
    EXPECT_EQ(Store().GetRecords().size(), 9u);
    EXPECT_EQ(City().m_recentNames.size(), 9u);
    EXPECT_EQ(std::count(City().m_recentNames.begin(), City().m_recentNames.end(), "CITY9"), 0);
    EXPECT_EQ(Page().itemIndex[0], 0);
    EXPECT_EQ(Page().currentRow, 1);
    EXPECT_EQ(Page().rowsPerPage, 9);
    EXPECT_EQ(Page().visibleRows, 9);

    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(Key(83), KTX_SUCCESS);
        ASSERT_EQ(Key(28), KTX_SUCCESS);
    }
    EXPECT_TRUE(Store().GetRecords().empty());
    EXPECT_FALSE(City().IsShown());
    EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
    EXPECT_TRUE(wm_GotoAddrIsOpen());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
}

// The popup's rows by travel mode; GOTO chooses the place (window 19 in the
// outdoor modes), DELETE asks. Deleting in an outdoor mode erases and saves
// every entry of the place.
TEST_F(CityWindow, RecentPopupByTravelMode)
{
    const struct {
        int32_t mode;
        int32_t rows[2];
        int32_t question;
    } cases[] = {{3, {335, 336}, 194}, {4, {335, 336}, 194}, {6, {337, 338}, 319}, {5, {339, 340}, 318},
                 {7, {339, 340}, 318}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        wm_SetSetupMode(c.mode);
        ud_Calls().texts[c.question] = "Q" + std::to_string(c.question);
        Gui().calls.clear();
        if (c.mode == 3 || c.mode == 4) {
            AddPlaces({"LYON", "NICE"});
        } else {
            CRecentLocations& list = Recent(c.mode);
            list.GetList() = {{1, 2, "", "LYON", "Musee", "Museum"}, {3, 4, "", "NICE", "Port", "Harbour"},
                              {5, 6, "", "LYON", "Gare", "Station"}};
            ASSERT_EQ(list.Save(), 1);
        }
        OpenFromAddressEntry();
        ASSERT_EQ(City().m_recentNames, (Names{"LYON", "NICE"}));
        ASSERT_EQ(Key(28), KTX_SUCCESS);   // no row selected: nothing
        EXPECT_FALSE(wm_RecentCityPopup()->IsShown());
        ASSERT_EQ(Key(80), KTX_SUCCESS);
        ASSERT_EQ(Key(28), KTX_SUCCESS);
        ASSERT_TRUE(wm_RecentCityPopup()->IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POPUP_MENU_1 + 2);
        EXPECT_EQ(wm_RecentCityPopup()->m_nRowText[0], c.rows[0]);
        EXPECT_EQ(wm_RecentCityPopup()->m_nRowText[1], c.rows[1]);
        // Row 1: the question.
        ASSERT_EQ(wm_RecentCityPopup()->ProcessKey(80), KTX_SUCCESS);
        ASSERT_EQ(wm_RecentCityPopup()->ProcessKey(28), KTX_SUCCESS);
        EXPECT_FALSE(wm_RecentCityPopup()->IsShown());
        ASSERT_TRUE(wm_NoticeIsShown());
        EXPECT_EQ(NoticeText(), c.question) << "the delete question of the mode";
        ASSERT_EQ(Key(28), KTX_SUCCESS);
        EXPECT_EQ(City().m_recentNames, (Names{"NICE"}));
        if (c.mode != 3 && c.mode != 4) {
            CRecentLocations reread(20);
            ASSERT_EQ(reread.Open(c.mode == 6 ? folder_ + "/ResortList.adr" : folder_ + "/MunicipalityList.adr"), 1);
            ASSERT_EQ(reread.GetList().size(), 1u);
            EXPECT_EQ(reread.GetList()[0].text1, "NICE");
        }
        // Row 0: the place chosen without the key table saved.
        ASSERT_EQ(Key(28), KTX_SUCCESS);
        ASSERT_EQ(wm_RecentCityPopup()->ProcessKey(28), KTX_SUCCESS);
        EXPECT_EQ(wm_SelectedCityName(), "NICE");
        EXPECT_FALSE(City().IsShown());
        const bool outdoor = c.mode >= 5;
        EXPECT_EQ(Called("wm_Win19Open"), outdoor);
        EXPECT_EQ(wm_Win10Get()->IsShown(), !outdoor);
        wm_Win10Get()->Hide();
        *GetUserDataManager() = CUserDataManager();
        Store().maxRecords = 30;
        ASSERT_EQ(Store().Load(folder_ + "/AddressList2.adr"), 1);
        ASSERT_EQ(Recent(6).Open(folder_ + "/ResortList.adr"), 1);
        ASSERT_EQ(Recent(5).Open(folder_ + "/MunicipalityList.adr"), 1);
        Recent(6).GetList().clear();
        Recent(5).GetList().clear();
        ASSERT_EQ(Recent(6).Save(), 1);
        ASSERT_EQ(Recent(5).Save(), 1);
    }
}

// Window 10 covering the city window: back brings the search again with
// its keyboard state; without categories the second choice refuses down.
TEST_F(CityWindow, WindowTenBackToTheSearch)
{
    TestMap().cityHasCategories = 0;
    OpenFromAddressEntry();
    Type("NI");
    const std::string keys(g_KbdKeyState, KBD_KEY_COUNT);
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    ASSERT_TRUE(wm_Win10Get()->IsShown());
    EXPECT_EQ(wm_Win10HasCategories(), 0);
    wm_SetCurrentWindow(WINID_CITY_LIST);
    Gui().calls.clear();
    ASSERT_EQ(wm_Win10ProcessKey(80), KTX_SUCCESS);
    EXPECT_FALSE(Called("wm_Win19Open"));
    std::memset(g_KbdKeyState, KBD_AVAILABLE, KBD_KEY_COUNT);
    ASSERT_EQ(wm_Win10ProcessKey(83), KTX_SUCCESS);
    EXPECT_TRUE(City().IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CITY_SEARCH);
    EXPECT_EQ(std::string(g_KbdKeyState, KBD_KEY_COUNT), keys);
    EXPECT_EQ(City().m_bRecentMode, 0);
}

// The recent list (second row selected) and the keyboard layout with "P"
// typed.
TEST_F(CityWindow, DrawnLayouts)
{
    AddPlaces({"LYON", "NICE", "PARIS"});
    OpenFromAddressEntry();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 320), std::string(K5_TEST_SOURCE_DIR) + "/reference/city_recent.png",
                             "city_recent");
    ASSERT_EQ(Key(72), KTX_SUCCESS);
    ASSERT_EQ(Key(72), KTX_SUCCESS);
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    Type("P");
    scr_CompareWithReference(Cut(0, 0, 240, 320), std::string(K5_TEST_SOURCE_DIR) + "/reference/city_keyboard.png",
                             "city_keyboard");
}

} // namespace
