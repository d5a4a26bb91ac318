// Window 27, the location action menu, over the real toolkit: opening it,
// the highlight's wrap with and without route points, the grey "Delete
// Route", the five actions of Enter, the page and zoom keys, the title.
#include "road/gui/LocationActionMenu.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/tests/subviews/subview_test.h"
#include "road/gui/wm_windows.h"

namespace {

// Drives window 27 through wm_Win27Open and wm_Win27ProcessKey, then checks the selected row, the
// current window and what the model recorded: calls, prints and text inks. The route point count
// in the model decides whether row 4 can be selected, so it is set before the menu opens. Open()
// drops the records of the opening, which leaves a test with just what its keys caused. The inks
// below tell a plain row, the highlighted one and a disabled one apart.
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kHighlightText = 0xFFE0;
constexpr uint16_t kGrey = 0x8410;

class LocationMenu : public SubViewTest {
protected:
    void SetUp() override
    {
        SubViewTest::SetUp();
        // The cast is unchecked: the fixture relies on wm_Win27Get handing out a CWin27Menu.
        menu_ = static_cast<CWin27Menu*>(wm_Win27Get());
        // The menu is made once for the program; each test's toolkit takes
        // its frame anew.
        ASSERT_EQ(menu_->Create(), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // The menu outlives the test, so it is hidden here; otherwise the next test would begin
        // with it open.
        menu_->Hide();
        PanelTest::TearDown();
    }
    void Open(uint16_t routePoints)
    {
        Model().routePoints = routePoints;
        // A failed ASSERT leaves this helper alone, not the test that called it, which then runs
        // on with the old records.
        ASSERT_EQ(wm_Win27Open(menu_, "Via Roma 1"), KTX_SUCCESS);
        Model().calls.clear();
        Model().prints.clear();
        Model().inks.clear();
    }
    // The ink of each row's text at the last drawing of the rows.
    static std::vector<uint16_t> RowInks()
    {
        std::vector<uint16_t> inks;
        const auto& all = Model().inks;
        // Takes the last five inks: with 12 recorded, i runs from 7 to 11. Below five the start is
        // 0, which keeps the unsigned subtraction from wrapping.
        for (size_t i = all.size() >= 5 ? all.size() - 5 : 0; i < all.size(); ++i) {
            inks.push_back(all[i].second);
        }
        return inks;
    }

    CWin27Menu* menu_ = nullptr;
};

TEST_F(LocationMenu, OpeningShowsTheTitleAndTheFiveRowsWithTheFirstHighlighted)
{
    Model().routePoints = 2;
    // Opened directly, because Open() would clear the records that are checked next.
    EXPECT_EQ(wm_Win27Open(menu_, "Via Roma 1"), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCATION_ACTION);
    EXPECT_EQ(menu_->selectedRow, 0);
    EXPECT_EQ(Model().calls, (std::vector<std::string>{"keymap 240 300", "wm_Win27PanelShowHide 0"}));
    // Each entry is area, font, x, y and text. Rows are 20 apart and y grows upwards, so the first
    // row has the largest y: 2 + 4 × 20 = 82.
    const Prints rows{{0, 2, 3, 82, "Destination"},   {0, 2, 3, 62, "Via Point"},    {0, 2, 3, 42, "Marker"},
                      {0, 2, 3, 22, "Starting Point"}, {0, 2, 3, 2, "Delete Route"}};
    Prints expected = rows;
    expected.push_back({0, 2, 6, 2, "Via Roma 1"});
    EXPECT_EQ(Model().prints, expected) << "rows, then the title in its text area";
    // RowInks() reads the tail of the list, so this match also needs the title to add no ink after
    // the rows'.
    EXPECT_EQ(RowInks(), (std::vector<uint16_t>{kHighlightText, kNavy, kNavy, kNavy, kNavy}));
    std::string title;
    EXPECT_TRUE(wm_Win27GetText(menu_, &title));
    EXPECT_EQ(title, "Via Roma 1");

    menu_->title.clear();
    // A preset text shows that the getter empties the caller's string even when it returns false.
    title = "old";
    EXPECT_FALSE(wm_Win27GetText(menu_, &title));
    EXPECT_EQ(title, "");
}

TEST_F(LocationMenu, AFailedTitleLeavesTheHelpPanelAndTheCurrentWindowAlone)
{
    Model().refusedPrint = 5;  // the title, after the five rows
    EXPECT_EQ(wm_Win27Open(menu_, "Via Roma 1"), kRefused);
    // The window change and the panel call come after the title, so a refused print returns before
    // either happens.
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_FALSE(Recorded("wm_Win27PanelShowHide 0"));
}

TEST_F(LocationMenu, TheHighlightWrapsOverTheSelectableRows)
{
    const struct {
        uint16_t routePoints;
        // Key 72 moves up and 80 down. Each list starts at row 0, which opening selects. With a
        // route point 72 goes 0 to 4; without one row 4 is skipped, so 72 goes 0 to 3 and 80 goes
        // 3 to 0.
        std::vector<std::pair<int32_t, uint16_t>> steps;  // key, row after it
    } rows[] = {{1, {{72, 4}, {72, 3}, {80, 4}, {80, 0}, {80, 1}}},
                {0, {{72, 3}, {80, 0}, {80, 1}, {80, 2}, {80, 3}, {80, 0}, {72, 3}, {72, 2}}}};
    for (const auto& row : rows) {
        Open(row.routePoints);
        for (const auto& [key, expected] : row.steps) {
            EXPECT_EQ(wm_Win27ProcessKey(key), KTX_SUCCESS);
            EXPECT_EQ(menu_->selectedRow, expected) << row.routePoints << " route points, key " << key;
        }
        menu_->Hide();
    }
}

TEST_F(LocationMenu, WithoutRoutePointsDeleteRouteIsGrey)
{
    Open(0);
    wm_Win27ProcessKey(72);
    EXPECT_EQ(RowInks(), (std::vector<uint16_t>{kNavy, kNavy, kNavy, kHighlightText, kGrey}));
    // With route points the row is reached and drawn as the others.
    Model().routePoints = 3;
    // The menu stayed open while the count changed, so the count must be read again at the key
    // press for 80 to go from 3 to 4.
    wm_Win27ProcessKey(80);
    EXPECT_EQ(menu_->selectedRow, 4);
    EXPECT_EQ(RowInks(), (std::vector<uint16_t>{kNavy, kNavy, kNavy, kNavy, kHighlightText}));
}

TEST_F(LocationMenu, EnterClosesTheMenuAndActsOnTheRow)
{
    const std::vector<std::string> closing{"keymap 60 300", "wm_Win27PanelShowHide 1"};
    // origin and search: what the row sets for the selection it starts
    // (-1: left as it was).
    const struct {
        uint16_t row;
        enumAPPMODE mode;
        // Calls expected after the closing pair. Row 3 acts in simulation and planning; in
        // navigation its list is empty and Enter just closes the menu.
        std::vector<std::string> actions;
        int32_t origin, search;
    } rows[] = {{0, APPMODE_NAVIGATION, {"SetLocCase 3 0"}, 0, -1},
                {1, APPMODE_NAVIGATION, {"SetLocCase 3 1"}, 1, -1},
                {2, APPMODE_NAVIGATION, {"wm_LocNameShowHide 1 0"}, -1, 3},
                {3, APPMODE_SIMULATION, {"SetLocCase 3 3"}, 3, -1},
                {3, APPMODE_PLANNING, {"SetLocCase 3 3"}, 3, -1},
                {3, APPMODE_NAVIGATION, {}, -1, -1},
                {4, APPMODE_NAVIGATION, {"ProcessKey 83"}, -1, -1}};
    for (const auto& row : rows) {
        Open(1);
        Gui().appMode = row.mode;
        menu_->selectedRow = row.row;
        // Both types live outside the menu, so they are reset before each key; a value left by the
        // row before could otherwise pass as this row's.
        wm_SetLocFlagType(-1);
        wm_SetLocSelType(-1);
        EXPECT_EQ(wm_Win27ProcessKey(28), KTX_SUCCESS);
        std::vector<std::string> expected = closing;
        expected.insert(expected.end(), row.actions.begin(), row.actions.end());
        EXPECT_EQ(Model().calls, expected) << "row " << row.row;
        EXPECT_EQ(wm_GetLocFlagType(), row.origin) << "row " << row.row;
        EXPECT_EQ(wm_GetLocSelType(), row.search) << "row " << row.row;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
        EXPECT_FALSE(menu_->IsShown());
    }
    // The delete action's result is the controller's.
    Open(1);
    menu_->selectedRow = 4;
    Model().keyResult = 7;
    EXPECT_EQ(wm_Win27ProcessKey(28), 7u);
}

TEST_F(LocationMenu, PageClosesWithoutActionAndTheZoomKeysReachTheMapBehindTheMenu)
{
    Open(1);
    Model().keyResult = 0x80000000u;
    // Keys 74 and 78 return what the controller returned, here the preset keyResult, and leave the
    // menu open.
    EXPECT_EQ(wm_Win27ProcessKey(74), 0x80000000u);
    EXPECT_EQ(wm_Win27ProcessKey(78), 0x80000000u);
    EXPECT_EQ(Model().calls, (std::vector<std::string>{"ProcessKey 74", "ProcessKey 78"}));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCATION_ACTION);
    EXPECT_TRUE(menu_->IsShown());
    Model().calls.clear();
    EXPECT_EQ(wm_Win27ProcessKey(75), KTX_SUCCESS) << "other keys do nothing";
    EXPECT_TRUE(Model().calls.empty());
    wm_Win27ProcessKey(80);
    // The cut spans y 175 to 175 + 145 = 320, the top of the screen, with row 1 highlighted by the
    // key before.
    ExpectReference(Cut(0, 175, 240, 145), "location_menu_via_point");
    EXPECT_EQ(wm_Win27ProcessKey(47), KTX_SUCCESS);
    // The same two closing calls as for Enter, with no action behind them.
    EXPECT_EQ(Model().calls, (std::vector<std::string>{"keymap 60 300", "wm_Win27PanelShowHide 1"}));
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
}

} // namespace
