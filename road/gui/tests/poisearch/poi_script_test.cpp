// The point-of-interest search from the city window to the use-as menu with
// every window real (9, 10, 19-23, 43) over a small generated map and the
// user data's stores saved in a temporary folder: by category and by name,
// on the keyboard without help bars and on the letter selector with them.
#include "road/core/app/road_startup.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CPoiCategoryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameWin.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/PoiNameWin.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/PoiSearchMenu.h"
#include "road/gui/RecentPoiWin.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/address/address_map.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// PARIS is city 3 (after Belgium's two places and LILLE); its points of
// interest by category, ids in the theme's order. Ski Lift is an outdoor
// category, which car mode does not list.
const std::vector<AddressPoi> kPois = {
    {"PARIS", 1, "LOUVRE", 2, "Museum"},       {"PARIS", 2, "ORSAY", 2, "Museum"},
    {"LILLE", 3, "BEFFROI", 2, "Museum"},      {"PARIS", 4, "CAFE", 12, "Restaurant"},
    {"PARIS", 5, "BRASSERIE", 12, "Restaurant"}, {"PARIS", 6, "ALPINA", 12, "Restaurant"},
    {"PARIS", 7, "TELESKI", 60, "Ski Lift"},
};

struct Setting {
    int32_t keyboard;
    uint8_t helpBars;
};

class PoiScript : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        char pattern[] = "/tmp/k5-poi-script-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        *GetUserDataManager() = CUserDataManager();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
                 {126, "No Points Found"}, {207, "CATEGORY"}, {208, "NAME"}, {215, "Loading names"}}) {
            ud_Calls().texts[id] = text;
        }
        ASSERT_TRUE(OpenAddressMap(folder_, {{"Belgique", {"BRUGGE", "GENT"}}, {"France", {"LILLE", "PARIS"}}},
                                   kPois));
        GuiController().m_mapVariables.DefaultPoiTheme = "pois";
        wm_PoiCategoriesLoad(folder_ + "/");
        wm_CountryWinGet()->m_chosenName = "France";
        Store().maxRecords = 30;
        ASSERT_EQ(Store().Load(folder_ + "/AddressList.adr"), 1);
        ADDRESS paris;
        CAddressSearch::InitAddress(paris);
        paris.country = "France";
        paris.city = "PARIS";
        paris.street = "RUE DE RIVOLI";
        ASSERT_EQ(Store().Add(paris), 1);
        ASSERT_EQ(wm_GotoMenuCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win10Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win19Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win43Create(), KTX_SUCCESS);
        wm_Win21Construct();
        wm_NoticeShowHide(1);
        wm_CityWinClearResults();
    }
    void TearDown() override
    {
        wm_MsgBoxShowHide(1);
        wm_Win43ShowHide(1);
        wm_NameWinGet()->Hide();
        wm_PoiNameWinGet()->Hide();
        wm_Win21Get()->Hide();
        wm_Win20Get()->Hide();
        wm_Win19Get()->Hide();
        wm_Win10Get()->Hide();
        wm_CityWinGet()->Hide();
        wm_RecentCityPopup()->Hide();
        wm_ListWin()->Hide();
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        wm_AddressSearchRun(1);
        wm_GotoMenuClose();
        wm_SelectedCityName().clear();
        g_SetupDisplay = SetupDisplay{};
        *GetUserDataManager() = CUserDataManager();
        CloseAddressMap();
        std::filesystem::remove_all(folder_);
        DialogTest::TearDown();
    }
    static CAddressSearch& Store() { return *GetUserDataManager()->GetAddressSearch(); }

    // The goto menu's ADDRESS tab, right to the city window's recent places,
    // PARIS chosen through popup 52, then down in window 10: window 19 has
    // no recent point, so window 20 opens at once.
    static void ToTheSearchMenu(const Setting& s)
    {
        g_SetupDisplay.SetKeyboardType(s.keyboard);
        g_SetupDisplay.SetHelpBars(s.helpBars);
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
        ASSERT_EQ(wm_CityWinGet()->m_nCityIndex, 3);
        ASSERT_TRUE(wm_Win10Get()->IsShown());
        ASSERT_EQ(wm_Win10HasCategories(), 1);   // from the map's index
        ASSERT_EQ(wm_Win10ProcessKey(80), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
        ASSERT_TRUE(wm_Win20Get()->IsShown());
    }
    // Typed on the keyboard, or taken letter by letter from the selector
    // (up offers the next letter the names allow, right takes it, Enter
    // takes the last and goes to the list).
    static void Narrow(CNameWin& window, const Setting& s, const char* text)
    {
        if (s.keyboard == KBD_SETTING_LETTER_SELECTOR) {
            for (size_t n = 0; text[n] != '\0'; ++n) {
                for (int32_t up = 0; up < 40 && std::strlen(window.Letters()) == n + 1 && window.Letters()[n] != text[n];
                     ++up) {
                    ASSERT_EQ(window.ProcessKey(72), KTX_SUCCESS);
                }
                ASSERT_EQ(std::string(window.Letters()).substr(0, n + 1), std::string(text, n + 1));
                ASSERT_EQ(window.ProcessKey(text[n + 1] == '\0' ? 28 : 77), KTX_SUCCESS) << text[n];
            }
            return;
        }
        for (const char* c = text; *c != '\0'; ++c) {
            const char* at = std::strchr(g_KbdLayout, *c);
            ASSERT_NE(at, nullptr) << *c;
            g_KbdCursor.key = static_cast<int16_t>(at - g_KbdLayout);
            ASSERT_EQ(window.ProcessKey(28), KTX_SUCCESS) << *c;
        }
    }
    static void ExpectChosen(const std::string& name, int32_t id, const std::string& category)
    {
        EXPECT_EQ(wm_GetSelectedPoi()->name, name);
        EXPECT_EQ(wm_GetSelectedPoi()->cityIndex, 3);
        EXPECT_EQ(wm_GetSelectedPoi()->objectId, id);
        const RecentLocation& entry = *wm_GetSelectedPoiEntry();
        EXPECT_EQ(entry.x, 0);
        EXPECT_EQ(entry.y, 0);
        EXPECT_EQ(entry.text0, "France");
        EXPECT_EQ(entry.text1, "PARIS");
        EXPECT_EQ(entry.text2, name);
        EXPECT_EQ(entry.text3, category);
        EXPECT_EQ(wm_GetLocSelType(), SEL_POI_BY_NAME);
        EXPECT_TRUE(wm_Win43IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
        EXPECT_FALSE(wm_Win20Get()->IsShown());
        EXPECT_FALSE(wm_Win21Get()->IsShown());
    }

    std::string folder_;
};

const Setting kSettings[] = {{KBD_SETTING_QWERTY, 0}, {KBD_SETTING_LETTER_SELECTOR, 1}};

// Right in window 20: window 21 lists PARIS's road categories; Restaurant
// chosen, window 22 lists its three points in the map's order and
// BRASSERIE is chosen.
TEST_F(PoiScript, ByCategory)
{
    for (const Setting& s : kSettings) {
        SCOPED_TRACE("keyboard " + std::to_string(s.keyboard) + " help bars " + std::to_string(s.helpBars));
        ToTheSearchMenu(s);
        ASSERT_EQ(wm_Win20ProcessKey(77), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORY);
        EXPECT_EQ(wm_Win21Get()->m_names, (Names{"Museum", "Restaurant"}));
        ASSERT_EQ(wm_Win21ProcessKey(80), KTX_SUCCESS);
        ASSERT_EQ(wm_Win21ProcessKey(28), KTX_SUCCESS);
        EXPECT_EQ(wm_Win21ChosenId(), 12);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME);
        CPoiNameWin& names = *wm_PoiNameWinGet();
        EXPECT_EQ(names.m_names, (Names{"CAFE", "BRASSERIE", "ALPINA"}));
        Narrow(names, s, "B");
        ASSERT_EQ(names.Mode(), NAMEWIN_LIST);
        ASSERT_EQ(names.ProcessKey(28), KTX_SUCCESS);
        ExpectChosen("BRASSERIE", 5, "Restaurant");
        ASSERT_EQ(wm_Win43ShowHide(1), KTX_SUCCESS);
    }
}

// Down in window 20: window 23 lists every road point of PARIS once,
// sorted; ORSAY is chosen with its own category.
TEST_F(PoiScript, ByName)
{
    for (const Setting& s : kSettings) {
        SCOPED_TRACE("keyboard " + std::to_string(s.keyboard) + " help bars " + std::to_string(s.helpBars));
        ToTheSearchMenu(s);
        ASSERT_EQ(wm_Win20ProcessKey(80), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_NAME);
        CNameWin& names = *wm_NameWinGet();
        EXPECT_EQ(names.m_names, (Names{"ALPINA", "BRASSERIE", "CAFE", "LOUVRE", "ORSAY"}));
        Narrow(names, s, "O");
        ASSERT_EQ(names.Mode(), NAMEWIN_LIST);
        ASSERT_EQ(names.ProcessKey(28), KTX_SUCCESS);
        ExpectChosen("ORSAY", 2, "Museum");
        ASSERT_EQ(wm_Win43ShowHide(1), KTX_SUCCESS);
    }
}

}  // namespace
