// Windows 22 and 23 on the real toolkit, with the real message box, legend
// bars and use-as menu; windows 20 and 21 are recorded and the place's
// categories and points are the test's.
#include "road/core/SELECTEDLOCATION.h"
#include "road/core/app/road_startup.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameWin.h"
#include "road/gui/PoiNameWin.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/address/poi_search_calls.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/subviews/subview_model.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

struct Setting {
    int32_t keyboard;
    uint8_t helpBars;
};
const Setting kSettings[] = {{KBD_SETTING_QWERTY, 0},
                             {KBD_SETTING_QWERTY, 1},
                             {KBD_SETTING_LETTER_SELECTOR, 0},
                             {KBD_SETTING_LETTER_SELECTOR, 1}};

std::string Describe(const Setting& s)
{
    return "keyboard " + std::to_string(s.keyboard) + " help bars " + std::to_string(s.helpBars);
}

class PoiNameWindows : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        AddressResults().clear();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        ud_Calls().texts[208] = "NAME";
        ud_Calls().texts[215] = "Loading names";
        ud_Calls().texts[126] = "No Points Found";
        wm_CountryWinGet()->m_chosenName = "Schweiz";
        wm_SelectedCityName() = "BERGDORF";
        // Hotel comes first in the place's categories.
        PoiMap() = PoiTestMap{};
        PoiMap().categories = {{"Hotel", 20, {"ADLER", "BAEREN"}},
                               {"Restaurant", 12, {"ZUR POST", "ADLER", "BAHNHOF", "ZUR POST"}}};
        *wm_GetSelectedPoiEntry() = RecentLocation{};
        ASSERT_EQ(wm_GotoMenuCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win43Create(), KTX_SUCCESS);
        Gui().noController = true;
        wm_SetCurrentWindow(WINID_POI_NAME_LIST);
    }
    void TearDown() override
    {
        wm_MsgBoxShowHide(1);
        wm_Win43ShowHide(1);
        Name().Hide();
        PoiName().Hide();
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        Name().ClearLists();
        PoiName().ClearLists();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        wm_SelectedCityName().clear();
        DialogTest::TearDown();
    }
    static CNameWin& Name() { return *wm_NameWinGet(); }
    static CPoiNameWin& PoiName() { return *wm_PoiNameWinGet(); }
    static void Use(const Setting& s)
    {
        g_SetupDisplay.SetKeyboardType(s.keyboard);
        g_SetupDisplay.SetHelpBars(s.helpBars);
    }
    static bool Called(const std::string& call)
    {
        return std::find(Gui().calls.begin(), Gui().calls.end(), call) != Gui().calls.end();
    }
    // Enter on the key of each character.
    static void Type(CNameWin& window, const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            const char* at = std::strchr(g_KbdLayout, *c);
            ASSERT_NE(at, nullptr) << *c;
            g_KbdCursor.key = static_cast<int16_t>(at - g_KbdLayout);
            ASSERT_EQ(window.ProcessKey(28), KTX_SUCCESS) << *c;
        }
    }
    static void Keys(CNameWin& window, const std::vector<int32_t>& keys)
    {
        for (int32_t key : keys) {
            ASSERT_EQ(window.ProcessKey(key), KTX_SUCCESS) << key;
        }
    }
    // Whether a row was printed with this text since the prints were last
    // emptied.
    static bool Printed(const std::string& text)
    {
        return std::any_of(Model().prints.begin(), Model().prints.end(), [&](const Print& p) {
            return p.area == CWINUTIL_LIST_ELEMENT && p.text == text;
        });
    }
    // The names the rows show, through the filter.
    static Names Shown(const CNameWin& window)
    {
        Names shown;
        const PAGELIST& rows = window.Rows().rows;
        for (int32_t i = 0; i < rows.visibleRows; ++i) {
            int32_t position = rows.itemIndex[i];
            if (!window.Filter().empty()) {
                position = window.Filter().at(static_cast<size_t>(position));
            }
            shown.push_back(window.m_names.at(static_cast<size_t>(position)));
        }
        return shown;
    }
    static void ExpectChosen(const std::string& name, const std::string& category)
    {
        const int32_t city = PoiMap().cityIndex;
        EXPECT_EQ(wm_GetSelectedPoi()->name, name);
        EXPECT_EQ(wm_GetSelectedPoi()->cityIndex, city);
        EXPECT_EQ(wm_GetSelectedPoi()->objectId, 70 + city);
        EXPECT_TRUE(Called("wm_PoiCatCollect " + std::to_string(city) + " " + name));
        const RecentLocation& entry = *wm_GetSelectedPoiEntry();
        EXPECT_EQ(entry.x, 0);
        EXPECT_EQ(entry.y, 0);
        EXPECT_EQ(entry.text0, "Schweiz");
        EXPECT_EQ(entry.text1, "BERGDORF");
        EXPECT_EQ(entry.text2, name);
        EXPECT_EQ(entry.text3, category);
        EXPECT_EQ(wm_GetLocSelType(), SEL_POI_BY_NAME);
        EXPECT_TRUE(wm_Win43IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
        EXPECT_EQ(g_KbdTypedLength[2], 0);
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->IsShown());
    }
};

// By name: every point of the place once, sorted, with the first category
// it came with; narrowed to BAHNHOF and chosen, for each keyboard setting
// with the help bars off and on.
TEST_F(PoiNameWindows, ByNameNarrowedAndChosen)
{
    const int32_t rows[] = {6, 6, 10, 8};
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        const Setting& s = kSettings[i];
        SCOPED_TRACE(Describe(s));
        Gui().calls.clear();
        Use(s);
        wm_SetCurrentWindow(WINID_POI_NAME_LIST);
        ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
        EXPECT_TRUE(Called("wm_Win21Clear"));
        EXPECT_TRUE(Called("wm_PoiCatNamesForNameWin 4 20"));
        EXPECT_TRUE(Called("wm_PoiCatNamesForNameWin 4 12"));
        EXPECT_EQ(Name().m_names, (Names{"ADLER", "BAEREN", "BAHNHOF", "ZUR POST"}));
        EXPECT_EQ(Name().m_categoryOf.at("ADLER"), "Hotel");
        EXPECT_EQ(Name().Rows().rows.rowsPerPage, rows[i]);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_NAME);
        EXPECT_FALSE(wm_MsgBoxIsShown());
        const bool letters = s.keyboard == KBD_SETTING_LETTER_SELECTOR;
        EXPECT_EQ(Name().GetY(), letters && s.helpBars ? 40 : 0);
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->IsShown(), letters && s.helpBars);
        if (letters) {
            // The first step shows "A" and filters by it at once; every up
            // filters again: "B"; right takes it, up shows "A" ("BA"), then
            // "BAE" and "BAH".
            EXPECT_EQ(Name().Mode(), NAMEWIN_LETTERS);
            EXPECT_EQ(Shown(Name()), (Names{"ADLER"}));
            Keys(Name(), {72});
            EXPECT_EQ(Shown(Name()), (Names{"BAEREN", "BAHNHOF"}));
            Keys(Name(), {77, 72});
            EXPECT_EQ(Shown(Name()), (Names{"BAEREN", "BAHNHOF"}));
            Keys(Name(), {77, 72, 72});
            EXPECT_EQ(Shown(Name()), (Names{"BAHNHOF"}));
            Keys(Name(), {28});
        } else {
            EXPECT_EQ(Name().Mode(), NAMEWIN_KEYBOARD);
            Model().prints.clear();
            Type(Name(), "BA");
            EXPECT_EQ(Shown(Name()), (Names{"BAEREN", "BAHNHOF"}));
            EXPECT_TRUE(Printed("BAEREN - Hotel"));
            EXPECT_TRUE(Printed("BAHNHOF - Restaurant"));
            Type(Name(), "H");
        }
        ASSERT_EQ(Name().Mode(), NAMEWIN_LIST);
        ASSERT_EQ(Name().Rows().rows.currentRow, 1);
        ASSERT_EQ(Name().ProcessKey(28), KTX_SUCCESS);
        ExpectChosen("BAHNHOF", "Restaurant");
        EXPECT_TRUE(Called("wm_Win20Hide"));
        EXPECT_FALSE(Name().IsShown());
        EXPECT_TRUE(Name().m_names.empty());
        EXPECT_TRUE(Name().m_categoryOf.empty());
        ASSERT_EQ(wm_Win43ShowHide(1), KTX_SUCCESS);
    }
}

// By category: the points of Restaurant in the map's order with the repeat
// kept, each row "name-category"; the entry's category is window 21's.
TEST_F(PoiNameWindows, ByCategoryChosen)
{
    const int32_t rows[] = {5, 5, 9, 7};
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        const Setting& s = kSettings[i];
        SCOPED_TRACE(Describe(s));
        Gui().calls.clear();
        Use(s);
        PoiMap().chosenName = "Restaurant";
        PoiMap().chosenId = 12;
        wm_GetSelectedPoiEntry()->text3 = "Restaurant";
        wm_SetCurrentWindow(WINID_POI_CATEGORY);
        ASSERT_EQ(wm_PoiNameWinOpen(), KTX_SUCCESS);
        EXPECT_TRUE(Called("wm_PoiCatNamesForNameWin 4 12"));
        EXPECT_FALSE(Called("wm_Win21Clear"));
        EXPECT_EQ(PoiName().m_names, (Names{"ZUR POST", "ADLER", "BAHNHOF", "ZUR POST"}));
        EXPECT_EQ(PoiName().Rows().rows.rowsPerPage, rows[i]);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME);
        const bool letters = s.keyboard == KBD_SETTING_LETTER_SELECTOR;
        EXPECT_EQ(PoiName().GetY(), letters && s.helpBars ? 40 : 0);
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->IsShown(), letters && s.helpBars);
        if (letters) {
            // "A" first, then up to "B", then "Z": both ZUR POST rows.
            EXPECT_EQ(Shown(PoiName()), (Names{"ADLER"}));
            Keys(PoiName(), {72, 72});
            EXPECT_EQ(Shown(PoiName()), (Names{"ZUR POST", "ZUR POST"}));
            Keys(PoiName(), {28});
        } else {
            Model().prints.clear();
            Type(PoiName(), "Z");
            EXPECT_EQ(Shown(PoiName()), (Names{"ZUR POST", "ZUR POST"}));
            EXPECT_TRUE(Printed("ZUR POST-Restaurant"));
            // Down through the keyboard's rows into the list.
            for (int i = 0; i < 6 && PoiName().Mode() != NAMEWIN_LIST; ++i) {
                Keys(PoiName(), {80});
            }
        }
        ASSERT_EQ(PoiName().Mode(), NAMEWIN_LIST);
        Keys(PoiName(), {80});
        ASSERT_EQ(PoiName().Rows().rows.currentRow, 2);
        ASSERT_EQ(PoiName().ProcessKey(28), KTX_SUCCESS);
        ExpectChosen("ZUR POST", "Restaurant");
        EXPECT_TRUE(Called("wm_Win21Clear"));
        EXPECT_FALSE(PoiName().IsShown());
        EXPECT_TRUE(PoiName().m_names.empty());
        EXPECT_TRUE(PoiName().Filter().empty());
        ASSERT_EQ(wm_Win43ShowHide(1), KTX_SUCCESS);
    }
}

// Nothing to list: "No Points Found" closes by itself and window 20 keeps
// the keys; window 22 opens an empty list where Enter chooses nothing.
TEST_F(PoiNameWindows, EmptyPlaceAndEmptyCategory)
{
    PoiMap().categories = {{"Hotel", 20, {}}};
    ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
    EXPECT_TRUE(wm_MsgBoxIsShown());
    EXPECT_FALSE(Name().IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
    wm_MsgBoxShowHide(1);

    PoiMap().chosenName = "Hotel";
    PoiMap().chosenId = 20;
    for (const Setting& s : {kSettings[0], kSettings[2]}) {
        SCOPED_TRACE(Describe(s));
        Use(s);
        ASSERT_EQ(wm_PoiNameWinOpen(), KTX_SUCCESS);
        EXPECT_TRUE(PoiName().IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME);
        EXPECT_FALSE(wm_MsgBoxIsShown());
        Keys(PoiName(), {28, 28, 71});
        EXPECT_FALSE(wm_Win43IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME);
        Keys(PoiName(), {47});
    }
}

// A refused first keyboard focus: window 23 stays shown but window 20 keeps
// the keys; window 22 is shown and takes them whatever its building steps
// answered.
TEST_F(PoiNameWindows, RefusedKeyboardFocus)
{
    PoiMap().focusFailure = kRefused;
    PoiMap().chosenName = "Restaurant";
    PoiMap().chosenId = 12;
    EXPECT_EQ(wm_NameWinOpen(), kRefused);
    EXPECT_TRUE(Name().IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
    Name().Hide();
    EXPECT_EQ(wm_PoiNameWinOpen(), KTX_SUCCESS);
    EXPECT_TRUE(PoiName().IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME);
    PoiMap().focusFailure = 0;
}

// Closing: window 23 empties its lists and reopens window 20; window 22
// reopens window 21 and keeps its names for the way back. 83 closes in the
// list, and in the letter selector when only the first letter is shown.
TEST_F(PoiNameWindows, Closing)
{
    PoiMap().chosenName = "Restaurant";
    PoiMap().chosenId = 12;
    const struct {
        int32_t keyboard;
        std::vector<int32_t> keys;
    } cases[] = {{KBD_SETTING_QWERTY, {47}},
                 {KBD_SETTING_LETTER_SELECTOR, {83}},
                 {KBD_SETTING_LETTER_SELECTOR, {28, 83}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keyboard) + " " + std::to_string(c.keys.size()) + " keys");
        g_SetupDisplay.SetKeyboardType(c.keyboard);
        Gui().calls.clear();
        ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
        Keys(Name(), c.keys);
        EXPECT_TRUE(Called("wm_Win20Open"));
        EXPECT_FALSE(Name().IsShown());
        EXPECT_EQ(Name().Mode(), NAMEWIN_CLOSED);
        EXPECT_TRUE(Name().m_names.empty());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_NAME_LIST);
        EXPECT_EQ(g_KbdTypedLength[2], 0);

        ASSERT_EQ(wm_PoiNameWinOpen(), KTX_SUCCESS);
        Keys(PoiName(), c.keys);
        EXPECT_TRUE(Called("wm_Win21Show"));
        EXPECT_FALSE(PoiName().IsShown());
        EXPECT_EQ(PoiName().m_names.size(), 4u);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_POI_CATEGORY);
        EXPECT_EQ(g_KbdTypedLength[2], 0);
    }
}

// The list's edges in window 23: ten characters are the most typed (Enter
// then selects row 1); up on row 1 does nothing while no key is left, even
// with a page before; right stops at the longest "name - category" on the
// page less 20, and a row scrolled past its end shows a blank.
TEST_F(PoiNameWindows, ListEdges)
{
    PoiMap().categories = {{"Bar", 1, {"ABCDEFGHIJKL1", "ABCDEFGHIJKL2"}}};
    ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
    Type(Name(), "ABCDEFGHIJ");
    EXPECT_EQ(g_KbdTypedLength[2], 10);
    EXPECT_EQ(Name().Mode(), NAMEWIN_KEYBOARD);
    Type(Name(), "K");
    EXPECT_EQ(g_KbdTypedLength[2], 10);
    EXPECT_EQ(Name().Mode(), NAMEWIN_LIST);
    EXPECT_EQ(Name().Rows().rows.currentRow, 1);
    Keys(Name(), {47});

    // Twelve points whose names go on with a character no key has: with
    // the letter selector on "X" no key is left (the delete key too, as a
    // keyboard search over such names leaves it), so up on row 1 of the
    // second page stays there.
    Names points;
    for (int i = 1; i <= 12; ++i) {
        points.push_back("X#" + std::to_string(100 + i));
    }
    points.push_back("Ristorante Da Giovanni");
    PoiMap().categories = {{"Restaurant", 12, points}};
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_LETTER_SELECTOR);
    std::memset(g_KbdKeyState, KBD_UNAVAILABLE, sizeof g_KbdKeyState);
    ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
    // The words start with D, G, R and X: "X" is three steps up from "D".
    Keys(Name(), {72, 72, 72, 28});
    ASSERT_EQ(Name().Mode(), NAMEWIN_LIST);
    ASSERT_EQ(Name().Filter().size(), 12u);
    ASSERT_FALSE(kbd_AnyKeyAvailable());
    Keys(Name(), {78});
    EXPECT_EQ(Name().Rows().rows.itemIndex[0], 10);
    Keys(Name(), {72});
    EXPECT_EQ(Name().Rows().rows.itemIndex[0], 10);
    EXPECT_EQ(Name().Rows().rows.currentRow, 1);
    EXPECT_EQ(Name().Mode(), NAMEWIN_LIST);
    Keys(Name(), {47});
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_QWERTY);

    // "Ristorante Da Giovanni - Restaurant" is 35 long: 15 steps right,
    // where "RIO - Bar" (9) shows a blank.
    PoiMap().categories = {{"Restaurant", 12, {"Ristorante Da Giovanni"}}, {"Bar", 1, {"RIO"}}};
    ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
    Type(Name(), "R");
    for (int i = 0; i < 6 && Name().Mode() != NAMEWIN_LIST; ++i) {
        Keys(Name(), {80});
    }
    ASSERT_EQ(Name().Mode(), NAMEWIN_LIST);
    EXPECT_EQ(Name().LongestText(), 35);
    for (int i = 0; i < 20; ++i) {
        Keys(Name(), {77});
    }
    EXPECT_EQ(Name().Rows().rows.textOffset, 15);
    Model().prints.clear();
    Keys(Name(), {75, 77});
    EXPECT_EQ(Name().Rows().rows.textOffset, 15);
    EXPECT_TRUE(Printed("iovanni - Restaurant"));
    EXPECT_TRUE(Printed(" "));
}

// Names and categories far longer than a row, the title slot or the typed
// text: drawn, scrolled to their end, typed into and chosen whole.
TEST_F(PoiNameWindows, LongNamesStayInTheirBuffers)
{
    const std::string name = "Q" + std::string(300, 'W');
    const std::string category(250, 'C');
    PoiMap().categories = {{category, 12, {name, name + "E"}}};
    PoiMap().chosenName = category;
    PoiMap().chosenId = 12;
    wm_SelectedCityName() = std::string(400, 'B');
    for (const Setting& s : {kSettings[1], kSettings[3]}) {
        SCOPED_TRACE(Describe(s));
        Use(s);
        for (CNameWin* window : {static_cast<CNameWin*>(&Name()), static_cast<CNameWin*>(&PoiName())}) {
            wm_SetCurrentWindow(WINID_POI_NAME_LIST);
            Gui().calls.clear();
            ASSERT_EQ(window == &Name() ? wm_NameWinOpen() : wm_PoiNameWinOpen(), KTX_SUCCESS);
            if (s.keyboard == KBD_SETTING_LETTER_SELECTOR) {
                Keys(*window, {77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77});
            } else {
                Type(*window, "QWWWWWWWWWWWW");
                Keys(*window, {80});
            }
            ASSERT_EQ(window->Mode(), NAMEWIN_LIST);
            for (int i = 0; i < 600; ++i) {
                ASSERT_EQ(window->ProcessKey(77), KTX_SUCCESS);
            }
            EXPECT_EQ(window->Rows().rows.textOffset, window->LongestText() - NAMEWIN_VISIBLE_CHARS);
            ASSERT_EQ(window->ProcessKey(28), KTX_SUCCESS);
            EXPECT_EQ(wm_GetSelectedPoi()->name, name);
            EXPECT_EQ(wm_GetSelectedPoiEntry()->text3, category);
            ASSERT_EQ(wm_Win43ShowHide(1), KTX_SUCCESS);
        }
    }
}

// The windows as drawn: window 23 with "BA" typed on the keyboard, and with
// the letter selector under the help bar; window 22 on both, a row chosen.
TEST_F(PoiNameWindows, DrawnWindows)
{
    PoiMap().chosenName = "Restaurant";
    PoiMap().chosenId = 12;
    const auto compare = [](const char* name) {
        scr_CompareWithReference(Cut(0, 0, 240, 320),
                                 std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    };
    ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
    Type(Name(), "BA");
    compare("name_window_keyboard");
    Keys(Name(), {47});

    Use(kSettings[3]);
    ASSERT_EQ(wm_NameWinOpen(), KTX_SUCCESS);
    Keys(Name(), {72, 28, 80});
    compare("name_window_letters");
    Keys(Name(), {47});

    Use(kSettings[0]);
    ASSERT_EQ(wm_PoiNameWinOpen(), KTX_SUCCESS);
    Keys(PoiName(), {80, 80});
    compare("poi_name_window_keyboard");
    Keys(PoiName(), {47});

    Use(kSettings[3]);
    ASSERT_EQ(wm_PoiNameWinOpen(), KTX_SUCCESS);
    compare("poi_name_window_letters");
    Keys(PoiName(), {47});
}

} // namespace
