// Window 16 and popup 53 over the written map: the recent streets with and
// without "Anywhere", the search on the keyboard and the letter selector,
// cancelling, deleting a recent street, the popup, "Anywhere" reaching
// window 43 with the city's position, and the drawn layouts.
#include "road/gui/tests/address/street_test.h"

#include "ui/tests/reference_compare.h"

namespace {

using namespace streettest;

class StreetWindow : public StreetTest {
protected:
    static Names Recent() { return Street().m_recentStreets; }
    static std::string RowName() { return Street().SelectedName(); }
};

TEST_F(StreetWindow, RecentStreetsOfTheCityHeadedByAnywhere)
{
    struct Case {
        const char* name;
        const char* city;
        uint8_t townCode;
        Names recent;
    };
    const Case cases[] = {
        {"no street stored", "Erlen", 10, {"Anywhere"}},
        {"the city's addresses, newest first, each once", "Bormio", 10, {"Anywhere", "Via Nuova", "Corso"}},
        {"city index 0", "Alba", 10, {"Corso"}},
        {"a city the map does not know", "Nowhere", 10, {"Gran Via"}},
        {"a city of class 4", "Bormio", 4, {"Via Nuova", "Corso"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().GetRecords().clear();
        AddAddress("Bormio", "Via Nuova");
        AddAddress("Bormio", "Anywhere");
        AddAddress("Bormio", "Corso");
        AddAddress("Bormio", "Via Nuova");
        AddAddress("Bormio", "Bar Roma", "POI");
        AddAddress("Alba", "Corso");
        AddAddress("Nowhere", "Gran Via");
        AddAddress("Dorf", "Via Roma");
        OpenMap(c.townCode);
        ChooseCity(c.city);
        wm_SetCurrentWindow(WINID_CITY_LIST);
        ASSERT_EQ(wm_StreetWinOpen(), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
        EXPECT_EQ(Recent(), c.recent);
        EXPECT_EQ(Page().rowsPerPage, STREETWIN_ROWS);
        EXPECT_EQ(Page().currentRow, 0);
        EXPECT_EQ(Street().m_bRecentMode, 1);
        Street().Hide();
    }
    // Bormio's street names from the map, in the index's order, with their
    // ids.
    ChooseCity("Bormio");
    wm_SetCurrentWindow(WINID_CITY_LIST);
    ASSERT_EQ(wm_StreetWinOpen(), KTX_SUCCESS);
    EXPECT_EQ(Street().m_names, (Names{"Via Roma", "Via Lunga"}));
    EXPECT_EQ(Street().m_streetIds.size(), 2u);
    EXPECT_GT(g_nStreetCityId, 0);
}

TEST_F(StreetWindow, HelpBarsRowsAndBars)
{
    struct Case {
        int32_t keyboardSetting;
        int32_t searchRows;
        enumLEGENDBAR searchBar;   // LEGENDBAR_COUNT: none of the two
    };
    const Case cases[] = {
        {KBD_SETTING_QWERTY, STREETWIN_KEYBOARD_ROWS, LEGENDBAR_COUNT},
        {KBD_SETTING_ALPHABETICAL, STREETWIN_KEYBOARD_ROWS, LEGENDBAR_COUNT},
        {KBD_SETTING_LETTER_SELECTOR, STREETWIN_HELP_BAR_ROWS, LEGENDBAR_CONFIRM_MOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboardSetting);
        g_SetupDisplay = SetupDisplay{};
        g_SetupDisplay.SetHelpBars(1);
        g_SetupDisplay.SetKeyboardType(c.keyboardSetting);
        OpenFromWindow10();
        EXPECT_EQ(Page().rowsPerPage, STREETWIN_HELP_BAR_ROWS);
        EXPECT_TRUE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->IsShown());
        ASSERT_EQ(Key(77), KTX_SUCCESS);
        EXPECT_EQ(Street().m_bRecentMode, 0);
        EXPECT_EQ(Page().rowsPerPage, c.searchRows);
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
        EXPECT_EQ(wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->IsShown(), c.searchBar == LEGENDBAR_CONFIRM_MOVE);
        // The keyboard layout is not lowered by the bar.
        EXPECT_EQ(Street().KeyboardLayout(), c.keyboardSetting != KBD_SETTING_LETTER_SELECTOR);
        ASSERT_EQ(Key(47), KTX_SUCCESS);
        EXPECT_EQ(Street().m_bRecentMode, 1);
        EXPECT_EQ(Page().rowsPerPage, STREETWIN_HELP_BAR_ROWS);
        EXPECT_TRUE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
        // Back to window 10: both bars go, the lists are emptied.
        ASSERT_EQ(Key(47), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_CITY_LIST);
        EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
        EXPECT_FALSE(Street().IsShown());
        EXPECT_TRUE(Street().m_names.empty());
        EXPECT_TRUE(Recent().empty());
        wm_Win10Get()->Hide();
    }
}

TEST_F(StreetWindow, RecentListKeys)
{
    // Erlen has no street names in the map: the search cannot start, the
    // recent list still works.
    for (int32_t i = 0; i < 12; ++i) {
        AddAddress("Erlen", "Weg " + std::to_string(i));
    }
    ChooseCity("Erlen");
    OpenFromWindow10();
    ASSERT_TRUE(Street().m_names.empty());
    ASSERT_EQ(Recent().size(), 13u);
    struct Step {
        int32_t key;
        int32_t focus;
        int32_t row;
        int32_t firstItem;
    };
    const Step steps[] = {
        {77, 0, 0, 0},    // no names: right does nothing
        {78, 0, 0, 0},    // page keys need the list focus
        {72, 0, 0, 0},
        {80, 1, 1, 0},    // down: the focus on row 1
        {80, 1, 2, 0},
        {72, 1, 1, 0},
        {78, 1, -1, 10},   // next page
        {78, 1, -1, 3},    // at the end: the last page
        {74, 1, -1, 0},    // previous page from the last: page 0
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_EQ(Key(step.key), KTX_SUCCESS);
        EXPECT_EQ(Street().Rows().listFocus, step.focus);
        if (step.row >= 0) {
            EXPECT_EQ(Page().currentRow, step.row);
        }
        EXPECT_EQ(Page().itemIndex[0], step.firstItem);
        EXPECT_EQ(Street().m_bRecentMode, 1);
    }
    // Up on row 1 of the first page leaves the list.
    while (Page().currentRow > 1) {
        ASSERT_EQ(Key(72), KTX_SUCCESS);
    }
    ASSERT_EQ(Key(72), KTX_SUCCESS);
    EXPECT_EQ(Street().Rows().listFocus, 0);
    EXPECT_EQ(Page().currentRow, 0);
    // 83 without the list focus goes back to window 10.
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CITY_LIST);
    EXPECT_FALSE(Street().IsShown());
    EXPECT_TRUE(Recent().empty());
}

TEST_F(StreetWindow, GotoKeyNeverTypesOnTheKeyboard)
{
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_QWERTY);
    OpenFromWindow10();
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    ASSERT_TRUE(Street().KeyboardLayout());
    Type("V");
    EXPECT_EQ(Street().TypedLength(), 1);
    // 71 on an available key types nothing.
    g_KbdCursor.key = static_cast<int16_t>(std::strchr(g_KbdLayout, 'I') - g_KbdLayout);
    ASSERT_EQ(Key(71), KTX_SUCCESS);
    EXPECT_EQ(Street().TypedLength(), 1);
    EXPECT_EQ(Street().Rows().listFocus, 0);
    // The page keys do nothing while the keyboard has the focus.
    const int32_t first = Page().itemIndex[0];
    ASSERT_EQ(Key(78), KTX_SUCCESS);
    EXPECT_EQ(Page().itemIndex[0], first);
    EXPECT_EQ(Street().Rows().listFocus, 0);
    // 71 on the delete key deletes.
    g_KbdCursor.key = KBD_DELETE_KEY;
    ASSERT_EQ(Key(71), KTX_SUCCESS);
    EXPECT_EQ(Street().TypedLength(), 0);
    // One match left: 71 moves to the list, then chooses the row.
    Type("VIA R");
    ASSERT_EQ(Street().Filter().size(), 1u);
    if (Street().Rows().listFocus == 0) {
        ASSERT_EQ(Key(71), KTX_SUCCESS);
    }
    EXPECT_EQ(Street().Rows().listFocus, 1);
    EXPECT_EQ(Street().TypedLength(), 5);
    EXPECT_EQ(RowName(), "Via Roma");
    ASSERT_EQ(Key(71), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    EXPECT_EQ(Street().m_chosenStreet, "Via Roma");
    EXPECT_EQ(wm_GetSelectedAddress()->street, "Via Roma");
    EXPECT_EQ(wm_GetCurrentAddress()->street, "Via Roma");
    EXPECT_EQ(wm_GetCurrentAddress()->type, "ADDR");
    EXPECT_FALSE(Street().IsShown());
    // The segment texts once each, the first the address's fifth string.
    EXPECT_EQ(wm_Win17SegmentList()->names, (Names{"A", "B"}));
    EXPECT_EQ(wm_Win17SegmentList()->street, "Via Roma");
    EXPECT_EQ(wm_GetCurrentAddress()->streetQualifier, "A");
}

TEST_F(StreetWindow, LetterSelectorEnterLeavesForTheList)
{
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_LETTER_SELECTOR);
    OpenFromWindow10();
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    ASSERT_TRUE(Street().LetterSelectorOn());
    EXPECT_EQ(Page().rowsPerPage, STREETWIN_ROWS);
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_FALSE(Street().LetterSelectorOn());
    EXPECT_EQ(Street().Rows().listFocus, 1);
    EXPECT_EQ(Page().currentRow, 1);
    // 83 in the search list cancels the search.
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    EXPECT_EQ(Street().m_bRecentMode, 1);
    EXPECT_EQ(Recent(), (Names{"Anywhere"}));
}

TEST_F(StreetWindow, CancelRebuildsTheRecentList)
{
    OpenFromWindow10();
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    ASSERT_EQ(Street().m_bRecentMode, 0);
    Type("VIA");
    AddAddress("Bormio", "Via Lunga");
    ASSERT_EQ(Key(47), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    EXPECT_EQ(Street().m_bRecentMode, 1);
    EXPECT_EQ(Recent(), (Names{"Anywhere", "Via Lunga"}));
    EXPECT_EQ(Street().m_names, (Names{"Via Roma", "Via Lunga"}));
    EXPECT_EQ(Street().TypedLength(), 0);
    EXPECT_TRUE(Street().Filter().empty());
    EXPECT_FALSE(wm_ListWin2()->IsShown());
    // The search starts afresh.
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    EXPECT_EQ(Street().m_bRecentMode, 0);
    EXPECT_EQ(Street().TypedLength(), 0);
}

TEST_F(StreetWindow, DeletingRemovesOnlyThisCitysAddressesOfTheStreet)
{
    AddAddress("Dorf", "Via Roma");
    AddAddress("Bormio", "Via Roma", "POI");
    AddAddress("Bormio", "Via Lunga");
    AddAddress("Bormio", "Via Roma");
    AddAddress("Bormio", "Corso");
    OpenFromWindow10();
    ASSERT_EQ(Recent(), (Names{"Anywhere", "Corso", "Via Roma", "Via Lunga"}));
    // 83 on "Anywhere" asks nothing.
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(RowName(), "Anywhere");
    ASSERT_EQ(Key(83), KTX_SUCCESS);
    EXPECT_FALSE(wm_NoticeIsShown());
    // The question declined, then taken.
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(RowName(), "Via Roma");
    for (const int32_t answer : {47, 413, 28}) {
        SCOPED_TRACE(answer);
        ASSERT_EQ(Key(83), KTX_SUCCESS);
        ASSERT_TRUE(wm_NoticeIsShown());
        EXPECT_TRUE(std::find(Model().labels.begin(), Model().labels.end(), std::pair<int32_t, int32_t>{0, 214}) !=
                    Model().labels.end());
        // Other keys are not for the window while the question stands.
        ASSERT_EQ(Key(72), KTX_SUCCESS);
        EXPECT_EQ(RowName(), "Via Roma");
        ASSERT_EQ(Key(answer), KTX_SUCCESS);
        EXPECT_FALSE(wm_NoticeIsShown());
        EXPECT_EQ(Store().GetRecords().size(), answer == 28 ? 4u : 5u);
    }
    std::vector<std::pair<std::string, std::string>> left;
    for (const ADDRESS& record : Store().GetRecords()) {
        left.emplace_back(record.city, record.street + " " + record.type);
    }
    EXPECT_EQ(left, (std::vector<std::pair<std::string, std::string>>{{"Bormio", "Corso ADDR"},
                                                                      {"Bormio", "Via Lunga ADDR"},
                                                                      {"Bormio", "Via Roma POI"},
                                                                      {"Dorf", "Via Roma ADDR"}}));
    // Saved: the file read back holds the same.
    CAddressSearch reread;
    ASSERT_EQ(reread.Load(Store().GetFileName()), 1);
    EXPECT_EQ(reread.GetRecords().size(), 4u);
    EXPECT_EQ(Recent(), (Names{"Anywhere", "Corso", "Via Lunga"}));
    EXPECT_EQ(Page().currentRow, 1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
}

TEST_F(StreetWindow, RecentStreetPopup)
{
    AddAddress("Bormio", "Via Lunga");
    OpenFromWindow10();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(RowName(), "Via Lunga");
    CRecentStreetPopupMenuWin* popup = wm_RecentStreetPopup();
    EXPECT_EQ(popup->m_nRowText[0], 341);
    EXPECT_EQ(popup->m_nRowText[1], 342);
    // DELETE STREET asks the question.
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POPUP_MENU_4);
    EXPECT_EQ(wm_PopupMenu(WINID_POPUP_MENU_4 - WINID_POPUP_MENU_1), popup);
    ASSERT_EQ(popup->ProcessKey(80), KTX_SUCCESS);
    ASSERT_EQ(popup->ProcessKey(28), KTX_SUCCESS);
    EXPECT_TRUE(wm_NoticeIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    ASSERT_EQ(Key(47), KTX_SUCCESS);
    // Cancel, then GOTO STREET: the street's segments and window 18.
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_POPUP_MENU_4);
    ASSERT_EQ(popup->ProcessKey(47), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    EXPECT_FALSE(popup->IsShown());
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    ASSERT_EQ(popup->ProcessKey(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    EXPECT_EQ(Street().m_chosenStreet, "Via Lunga");
    EXPECT_EQ(wm_GetCurrentAddress()->street, "Via Lunga");
    EXPECT_EQ(wm_GetSelectedAddress()->street, "Via Lunga");
    EXPECT_EQ(Detail().headerStreet, "Via Lunga");
}

TEST_F(StreetWindow, AnywhereGivesTheCitysPositionToTheRoute)
{
    OpenFromWindow10();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(RowName(), "Anywhere");
    testing::internal::CaptureStdout();
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("any where selected...\n"), std::string::npos);
    EXPECT_TRUE(UseAsOpened());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
    EXPECT_FALSE(Street().IsShown());
    EXPECT_TRUE(Street().m_names.empty());
    EXPECT_TRUE(wm_GotoAddrEntries().empty());
    EXPECT_EQ(wm_GetSelectedAddress()->x, kBormio.x);
    EXPECT_EQ(wm_GetSelectedAddress()->y, kBormio.y);
    EXPECT_EQ(wm_GetSelectedAddress()->street, "Anywhere");
    // Confirming the route choice stores the address first.
    ASSERT_EQ(wm_ConfirmProcessKey(156), KTX_SUCCESS);
    wm_ConfirmProcessKey(156);
    ASSERT_FALSE(Store().GetRecords().empty());
    const ADDRESS& stored = Store().GetRecords().front();
    EXPECT_EQ(stored.city, "Bormio");
    EXPECT_EQ(stored.street, "Anywhere");
    EXPECT_EQ(stored.x, kBormio.x);
    EXPECT_EQ(stored.y, kBormio.y);
}

// On a map opened afresh the window's own use case is the only holder of
// the towns' cell, so letting it go frees the cell the city's record lies in.
TEST_F(StreetWindow, AnywhereReadsTheCityBeforeItsCellIsLetGo)
{
    OpenFromWindow10();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(RowName(), "Anywhere");
    OpenMap(4 + 6);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(UseAsOpened());
    EXPECT_EQ(wm_GetSelectedAddress()->x, kBormio.x);
    EXPECT_EQ(wm_GetSelectedAddress()->y, kBormio.y);
    EXPECT_EQ(wm_GetCurrentAddress()->x, kBormio.x);
    EXPECT_EQ(wm_GetCurrentAddress()->y, kBormio.y);
}

TEST_F(StreetWindow, AnywhereWithoutTheCityObjectStays)
{
    OpenFromWindow10();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(RowName(), "Anywhere");
    // The address's city is one the towns theme has no object for.
    wm_GetSelectedAddress()->city = "Nowhere";
    wm_GetSelectedAddress()->x = 11;
    wm_GetCurrentAddress()->x = 11;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(NoPointsShown());
    EXPECT_FALSE(UseAsOpened());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    EXPECT_TRUE(Street().IsShown());
    EXPECT_EQ(wm_GetSelectedAddress()->x, 11);
    EXPECT_EQ(wm_GetCurrentAddress()->x, 11);
    EXPECT_NE(wm_GetSelectedAddress()->street, "Anywhere");
}

TEST_F(StreetWindow, DrawnLayouts)
{
    AddAddress("Bormio", "Via Lunga");
    OpenFromWindow10();
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    ASSERT_EQ(Key(80), KTX_SUCCESS);
    scr_CompareWithReference(Cut(0, 0, 240, 320), std::string(K5_TEST_SOURCE_DIR) + "/reference/street_recent.png",
                             "street_recent");
    ASSERT_EQ(Key(72), KTX_SUCCESS);
    ASSERT_EQ(Key(72), KTX_SUCCESS);
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    Type("V");
    scr_CompareWithReference(Cut(0, 0, 240, 320), std::string(K5_TEST_SOURCE_DIR) + "/reference/street_keyboard.png",
                             "street_keyboard");
}

} // namespace
