// The setup menu on the real toolkit: the walk through its entries with
// their previews, the order in which each entry's page opens and the menu
// hides, the return with the same entry, the navigation preview of each
// travel mode, and the close.
#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

namespace {

// Navy fills the cell of a highlighted entry and grey is the plain background. Entry 2 stays grey,
// and its text turns from navy to yellow instead.
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kGrey = 0xBDD7;
constexpr uint16_t kYellow = 0xFFE0;
// A point of each entry's cell, right of its text (menu at (0,133)): rows
// 0-5.
constexpr int kCellX[6] = {112, 112, 112, 112, 112, 150};
// Row numbers do not follow the y order: row 4 is at 154, row 0 at 251 and row 5 at 269.
constexpr int kCellY[6] = {133 + 118, 133 + 98, 133 + 69, 133 + 40, 133 + 21, 133 + 136};

class SetupMenu : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // Must come before the windows are created: the preview rows are recorded during this
        // set-up, and TheOtherPreviewsListTheirPagesRows reads them without opening the menu.
        ResetSetup();
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupDisplay = SetupDisplay{};
        // The preview windows outlive each test, so they are replaced to keep a page left shown
        // from counting in the next one.
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win5Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win4Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win6Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win8Create(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);  // window 4's marker box
        ASSERT_EQ(wm_Win7Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win45Create(), KTX_SUCCESS);
        // Window 46 has two instances: 0 is the walking page and 1 serves the other modes that are
        // not car.
        for (int instance = 0; instance < 2; ++instance) {
            ASSERT_EQ(wm_Win46Init(instance, 230), KTX_SUCCESS);
            ASSERT_EQ(wm_Win46Create(instance), KTX_SUCCESS);
        }
    }
    void TearDown() override
    {
        g_nTravelMode = TRAVEL_MODE_CAR;
        PanelTest::TearDown();
    }
    // From the goto menu: open, then the goto menu's reset.
    static void OpenFromGotoMenu()
    {
        // wm_Win3Open acts differently by the current window. Coming from the goto menu it leaves
        // that menu current, and only wm_Win3Reset hands over to the setup menu, so both calls are
        // needed.
        wm_SetCurrentWindow(WINID_GOTO_MENU);
        ASSERT_EQ(wm_Win3Open(), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
        ASSERT_EQ(wm_Win3Reset(), KTX_SUCCESS);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
    }
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // A failed ASSERT leaves only this helper, so the remaining presses are dropped but
            // the calling test goes on.
            ASSERT_EQ(wm_Win3ProcessKey(key), KTX_SUCCESS);
        }
    }
    // Entry 2, drawn by hand, keeps its background and shows the highlight
    // in its text colour.
    static bool UnitsEntryHighlighted()
    {
        int yellow = 0;
        int navy = 0;
        // Counts the text pixels in a 107 by 38 area starting at (10,183). Only one of the two
        // colours may appear, since a mix would mean a half redrawn entry, and finding neither
        // fails as well because the text is missing.
        for (int y = 133 + 50; y < 133 + 50 + 38; ++y) {
            for (int x = 10; x < 10 + 107; ++x) {
                yellow += Fb(x, y) == kYellow;
                navy += Fb(x, y) == kNavy;
            }
        }
        EXPECT_TRUE(yellow == 0 || navy == 0) << "yellow " << yellow << " navy " << navy;
        EXPECT_GT(yellow + navy, 0);
        return yellow > 0;
    }
    // The entries drawn highlighted.
    static std::vector<int> Highlighted()
    {
        std::vector<int> rows;
        for (int row = 0; row < 6; ++row) {
            if (row == 2) {
                // The background of entry 2 must stay grey in both states, so the answer has to
                // come from its text.
                EXPECT_EQ(Fb(kCellX[row], kCellY[row]), kGrey);
                if (UnitsEntryHighlighted()) {
                    rows.push_back(row);
                }
                continue;
            }
            const uint16_t colour = Fb(kCellX[row], kCellY[row]);
            // A third colour is reported as a failure; otherwise it would pass silently as "not
            // highlighted".
            EXPECT_TRUE(colour == kNavy || colour == kGrey) << "row " << row << " colour " << colour;
            if (colour == kNavy) {
                rows.push_back(row);
            }
        }
        // Returns each highlighted row in ascending order, so a highlight left behind on the
        // previous entry shows up as a second element and breaks the comparison.
        return rows;
    }
    static std::vector<int> PreviewsShown()
    {
        std::vector<int> shown;
        // Looks at all seven windows, so a preview that was not hidden on moving away is caught.
        // Preview numbers equal the entry numbers.
        for (int page = 0; page < 7; ++page) {
            if (wm_SetupSubPage(page)->IsShown()) {
                shown.push_back(page);
            }
        }
        return shown;
    }
};

TEST_F(SetupMenu, TheKeysWalkTheEntriesAndBackToTheGotoMenu)
{
    OpenFromGotoMenu();
    // The menu opens on row 5, which has no preview.
    EXPECT_EQ(wm_Win3Get()->row, SETUP_ROW_MODES);
    EXPECT_EQ(Highlighted(), std::vector<int>{5});
    EXPECT_TRUE(PreviewsShown().empty());
    // Key 80 goes from row 5 to row 0 and then up to row 4, each step replacing the preview.
    for (int row = 0; row <= 4; ++row) {
        Press(80);
        EXPECT_EQ(wm_Win3Get()->row, row);
        EXPECT_EQ(Highlighted(), std::vector<int>{row});
        EXPECT_EQ(PreviewsShown(), std::vector<int>{row});
    }
    // The last entry does not wrap: a further 80 stays on row 4 and keeps its preview.
    Press(80);
    EXPECT_EQ(wm_Win3Get()->row, SETUP_ROW_OTHER);
    EXPECT_EQ(PreviewsShown(), std::vector<int>{4});
    for (int row = 3; row >= 0; --row) {
        Press(72);
        EXPECT_EQ(Highlighted(), std::vector<int>{row});
        EXPECT_EQ(PreviewsShown(), std::vector<int>{row});
    }
    // From row 0, key 72 goes back to row 5 and hides the preview.
    Press(72);
    EXPECT_EQ(wm_Win3Get()->row, SETUP_ROW_MODES);
    EXPECT_EQ(Highlighted(), std::vector<int>{5});
    EXPECT_TRUE(PreviewsShown().empty());
    // One more 72 leaves the entries: no row is selected and the goto menu is asked to reopen,
    // while the setup menu's window stays shown.
    Press(72);
    EXPECT_EQ(wm_Win3Get()->row, SETUP_ROW_NONE);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_TRUE(Recorded().Called("wm_GotoMenuReopen"));
    EXPECT_TRUE(wm_Win3Get()->IsShown());
}

TEST_F(SetupMenu, EachEntryOpensItsPageBeforeOrAfterTheMenuHides)
{
    struct Row {
        int32_t entry;
        int32_t mode;
        int32_t current;  // the page's own window id
    };
    const Row rows[] = {
        {0, 3, WINID_DISPLAY},         // window 5
        {1, 3, WINID_CAR_NAVIGATION},  // window 4
        {1, 4, WINID_ROUTE_OPTIONS},   // window 46's walking page
        {1, 5, WINID_ROUTE_OPTIONS},   // its outdoor page, in each mode
        {1, 6, WINID_ROUTE_OPTIONS},
        {1, 7, WINID_ROUTE_OPTIONS},
        {2, 3, WINID_UNITS_LANGUAGE},  // window 6
        {3, 3, WINID_INFO_WINDOWS},    // window 7, after the menu hid
        {4, 3, WINID_OTHER_SETTINGS},  // window 8
    };
    for (const Row& row : rows) {
        g_nTravelMode = row.mode;
        OpenFromGotoMenu();
        // Starting on row 5, entry n takes n + 1 presses: one for entry 0, four for entry 3.
        Press(80, row.entry + 1);
        // Drops the calls made by opening and walking, so the check for an empty log covers the
        // opening key alone.
        ResetSetup();
        // Entry 3 is opened with 77 and the others with 28, so both keys are covered.
        Press(row.entry == 3 ? 77 : 28);
        const std::string opened = "window " + std::to_string(row.current) + " mode " + std::to_string(row.mode);
        CWin* const pages[5] = {wm_Win5Get(), wm_Win4Get(), wm_Win6Get(), wm_Win7Get(), wm_Win8Get()};
        CWin* page = pages[row.entry];
        // Outside car mode entry 1 opens window 46 instead of window 4, so the table's choice is
        // replaced.
        if (row.current == WINID_ROUTE_OPTIONS) {
            page = wm_Win46Get(row.mode == TRAVEL_MODE_WALKING ? 0 : 1);
        }
        EXPECT_TRUE(Recorded().calls.empty()) << opened;
        EXPECT_TRUE(page->IsShown()) << opened;
        // Hidden by hand because the loop uses the same windows again in the next round.
        page->Hide();
        EXPECT_FALSE(wm_Win3Get()->IsShown()) << opened;
        EXPECT_TRUE(PreviewsShown().empty()) << opened;
        EXPECT_EQ(wm_GetCurrentWindow(), row.current) << opened;
        EXPECT_EQ(wm_Win3Get()->row, row.entry);
        // The menu remembers its entry while a page is open, as the line above checks. Unselecting
        // lets the next round start from row 5, on which the press count depends.
        wm_Win3Unselect();
    }
}

TEST_F(SetupMenu, OperatingModesHidesTheMenuBeforeWindow45Opens)
{
    OpenFromGotoMenu();
    // No walking is needed, since the menu already stands on the operating modes entry.
    Press(28);
    EXPECT_FALSE(wm_Win3Get()->IsShown());
    EXPECT_TRUE(wm_Win45Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OPERATING_MODE);
    // Leaving window 45 brings the menu back on "Operating Modes".
    ASSERT_EQ(wm_Win45ProcessKey(47), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win45Get()->IsShown());
    EXPECT_TRUE(wm_Win3Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
    EXPECT_EQ(Highlighted(), std::vector<int>{5});
}

TEST_F(SetupMenu, APageReturnsToTheSameEntryWithItsPreview)
{
    OpenFromGotoMenu();
    // Four presses from row 5 reach row 3, the entry of window 7.
    Press(80, 4);
    Press(28);
    EXPECT_FALSE(wm_Win3Get()->IsShown());
    // With a page's window current instead of the goto menu, wm_Win3Open restores the remembered
    // entry and makes the setup menu current itself, so no wm_Win3Reset follows.
    wm_SetCurrentWindow(WINID_INFO_WINDOWS);
    ASSERT_EQ(wm_Win3Open(), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
    EXPECT_EQ(Highlighted(), std::vector<int>{3});
    EXPECT_EQ(PreviewsShown(), std::vector<int>{3});
}

TEST_F(SetupMenu, TheNavigationPreviewFollowsTheTravelMode)
{
    // Car mode comes again at the end, to check that the third row returns after the modes that
    // have only two.
    for (int32_t mode : {3, 4, 5, 6, 7, 3}) {
        g_nTravelMode = mode;
        OpenFromGotoMenu();
        // "Path", "Roads" and in car mode "Road Speeds".
        const std::vector<int32_t> rows =
            mode == TRAVEL_MODE_CAR ? std::vector<int32_t>{8, 9, 14} : std::vector<int32_t>{8, 9};
        EXPECT_EQ(Recorded().previewTexts[1], rows) << mode;
        // With one row fewer the preview starts 17 pixels further down, at 191 instead of 174.
        EXPECT_EQ(Recorded().previewY[1], mode == TRAVEL_MODE_CAR ? 174 : 191) << mode;
        Press(80, 2);
        EXPECT_EQ(PreviewsShown(), std::vector<int>{1});
        // Closes the preview and clears the selection, so the next mode opens the menu afresh on
        // row 5.
        wm_Win3CloseSub();
        wm_Win3Unselect();
    }
}

TEST_F(SetupMenu, TheOtherPreviewsListTheirPagesRows)
{
    // Indexed by entry. Entry 1 is left empty and skipped in the loop because its rows depend on
    // the travel mode.
    const std::vector<int32_t> rows[5] = {{34, 35, 36, 17, 189}, {}, {128, 192, 347, 15}, {185, 164, 193, 182},
                                          {130, 90, 197}};
    const int y[5] = {159, 0, 134, 99, 97};
    for (int entry : {0, 2, 3, 4}) {
        EXPECT_EQ(Recorded().previewTexts[entry], rows[entry]) << entry;
        EXPECT_EQ(Recorded().previewY[entry], y[entry]) << entry;
    }
}

TEST_F(SetupMenu, ExitClosesTheMenuAndTheGotoMenu)
{
    // Set before the menu opens, because the help bar call expected below is made during opening.
    g_SetupDisplay.SetHelpBars(1);
    OpenFromGotoMenu();
    EXPECT_TRUE(Recorded().Called("wm_Win3PanelShowHide 0"));
    Press(80, 2);
    Press(83);
    EXPECT_FALSE(wm_Win3Get()->IsShown());
    EXPECT_TRUE(PreviewsShown().empty());
    // Compares positions in the log: the panel call with mode 1 has to come before the goto menu
    // is closed.
    EXPECT_LT(Recorded().Find("wm_Win3PanelShowHide 1"), Recorded().Find("wm_GotoMenuClose"));
    EXPECT_EQ(wm_Win3Get()->row, SETUP_ROW_NONE);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
}

TEST_F(SetupMenu, TheUnitsEntryHighlightedWithItsPreview)
{
    OpenFromGotoMenu();
    // Three presses from row 5 land on row 2, the entry whose highlight is in the text colour.
    Press(80, 3);
    scr_CompareWithReference(Cut(0, 133, 240, 157), std::string(K5_TEST_SOURCE_DIR) + "/reference/setup_menu_units.png",
                             "setup_menu_units");
}

} // namespace
