// The main menu: its moves, item 1's label, the select key, the layout of
// its rows and its pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status.h"

#include "platform/sys_input.h"

#include <fstream>
#include <sstream>

namespace {

class MainMenu : public InfoTest {
protected:
    // The menu opened with the GOTO key from the status the test set.
    void OpenByKey()
    {
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(db->status, FE_ST_DIALOG);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
        ASSERT_TRUE(Shown(MainMenuWD));
    }
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS) << direction;
    }
    // The last rate the keypad driver was given for the arrow keys.
    std::string KeyRate() const
    {
        std::ifstream in(Path("/sys/devices/platform/keyboard/keyattr"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int32_t Column() { return fe_mainmenu::iglPrivateMenuItem; }
    static int32_t FirstRow() { return fe_mainmenu::bglIsPortFirstRow; }
};

TEST_F(MainMenu, MovesOverTheItems)
{
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    EXPECT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_INFO) << "opens on item 1";
    EXPECT_FALSE(Shown(RangeWD)) << "the range label gives way";
    const struct {
        int32_t direction;
        int32_t item;
        int32_t column;
        int32_t firstRow;
    } moves[] = {
        {2, 1, 1, 1},  // down on item 1: nothing, the focus stays
        {4, 2, 2, 1},  {4, 3, 3, 1},
        {4, 0, 0, 1},  // right from column 3 wraps to 0
        {3, 3, 3, 1},  // left from 0 wraps to 3
        {3, 2, 2, 1},
        {1, 6, 2, 0},  // up on item 2: item 6 in the other row, same column
        {4, 7, 3, 0},  {1, 3, 3, 1},  {1, 7, 3, 0},
    };
    for (const auto& m : moves) {
        ASSERT_NO_FATAL_FAILURE(Move(m.direction));
        EXPECT_EQ(fe_GetCurrMainMenuItem(), m.item) << "direction " << m.direction;
        EXPECT_EQ(Column(), m.column);
        EXPECT_EQ(FirstRow(), m.firstRow);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    }
    // Another direction closes the menu: the chart view's dialog, the range
    // label back, item 1 for the next time.
    ASSERT_NO_FATAL_FAILURE(Move(5));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_TRUE(Shown(RangeWD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_INFO);
}

TEST_F(MainMenu, ARowValueOtherThanZeroOrOneBecomesZero)
{
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    fe_mainmenu::bglIsPortFirstRow = 7;
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(FirstRow(), 0);
    EXPECT_EQ(fe_GetCurrMainMenuItem(), 5);
}

TEST_F(MainMenu, TheArrowKeysRepeatSlowerWhileItIsOpen)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    EXPECT_EQ(KeyRate().substr(KeyRate().rfind("80,")), "80,300,200");
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(KeyRate().substr(KeyRate().rfind("80,")), "80,300,60");
    EXPECT_EQ(sys_KB_Close(), 0);
}

TEST_F(MainMenu, ItemOnesLabelByStatus)
{
    const struct {
        int32_t status;
        int32_t previous;
        int32_t code;
    } cases[] = {
        {FE_ST_NAV, FE_ST_PLAN, 214},   {FE_ST_DIALOG, FE_ST_NAV, 214}, {FE_ST_PLAN, FE_ST_NAV, 73},
        {FE_ST_DIALOG, FE_ST_PLAN, 73}, {FE_ST_DIALOG, FE_ST_CALIB, 73},  // otherwise unchanged
        {FE_ST_NAV, FE_ST_PLAN, 214},   {FE_ST_DEMO, FE_ST_PLAN, 214},
    };
    for (const auto& c : cases) {
        db->status = c.status;
        db->previousStatus = c.previous;
        fe_SetInfoWptItemOnMenuWin(db);
        EXPECT_EQ(fe_mainmenu::MainMenuItemStrs[FE_MENU_INFO], c.code) << c.status << " from " << c.previous;
        EXPECT_EQ(fe_mainmenu::MainMenuItemStrs[FE_MENU_INFO + 8], c.code);
    }
}

TEST_F(MainMenu, SelectInNavigationWithAnEmptyRouteLeavesToTheChart)
{
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ASSERT_EQ(db->status, FE_ST_NAV);
    ASSERT_EQ(fe_RoutePointCount(), 0);
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    EXPECT_EQ(fe_mainmenu::MainMenuItemStrs[FE_MENU_INFO], 214) << "\"Wpt\" in NAV";
    ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(db->routeEditPhase, FE_PHASE_NONE) << "no goto";
}

TEST_F(MainMenu, SelectActsOnItemOneOnly)
{
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    ASSERT_NO_FATAL_FAILURE(Move(4));
    ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_SETUP);
    ASSERT_EQ(fe_SelectOptOnMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
}

TEST_F(MainMenu, SelectWithARedrawPendingLeavesTheEventToTheFrontEnd)
{
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    REDRAW_SetPending();
    REDRAW_SetStatus(REDRAW_PHASE_SHIP - 1);
    EXPECT_EQ(fe_SelectOptOnMenuWin(db, &db->optEvent), 0x14000092u);
    REDRAW_SetFinished();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN) << "the event runs again in the status the menu came from";
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC) << "the plan window is back";
}

TEST_F(MainMenu, SubWindowsHandTheFocusBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenByKey());
    db->optEvent.dialogId = 56;
    ASSERT_EQ(fe_FocusBackToMainMenuWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    // The list windows set item 1 before they close the menu themselves.
    ASSERT_NO_FATAL_FAILURE(Move(4));
    fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
    EXPECT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_INFO);
    EXPECT_EQ(Column(), 2) << "nothing else changes";
    EXPECT_TRUE(Shown(MainMenuWD));
}

TEST(MainMenuLayout, RowsOfLabels)
{
    const struct {
        std::array<std::string, 4> labels;
        int32_t highlighted;
        std::array<std::string, 4> shown;
        std::array<int32_t, 4> x;
    } cases[] = {
        // English items 0-3, item 1 highlighted: gap 16, margin 10.
        {{"Mrk", "Info", "Setup", "Log"}, 1, {"Mrk", "Info", "Setup", "Log"}, {10, 59, 119, 190}},
        // Items 4-7 with "Nearest" highlighted: 45 pixels left, in fifths.
        {{"Find", "Nearest", "Rte", "Trk"}, 1, {"Find", "Nearest", "Rte", "Trk"}, {9, 62, 148, 190}},
        // 21 characters: the longest label not highlighted loses one.
        {{"Markierun", "Info", "Setup", "Log"}, 1, {"Markieru", "Info", "Setup", "Log"}, {2, 93, 140, 198}},
        // Column 0 highlighted is never shortened: the first longest other.
        {{"Markierun", "Setup", "Setup", "Log"}, 0, {"Markierun", "Setu", "Setup", "Log"}, {1, 100, 144, 199}},
        // Without a highlight column 0 may be the one.
        {{"Markierun", "Setup", "Setup", "Log"}, -1, {"Markieru", "Setup", "Setup", "Log"}, {1, 89, 144, 199}},
        // Still too long after one character: drawn as computed, once.
        {{"Markierungen", "Informa", "Setup", "Log"}, 1, {"Markierunge", "Informa", "Setup", "Log"}, {-7, 101, 165, 207}},
    };
    for (const auto& c : cases) {
        const fe_mainmenu::RowLayout row = fe_mainmenu::layoutRow(c.labels, c.highlighted, 11);
        EXPECT_EQ(row.labels, c.shown) << c.labels[0] << " " << c.highlighted;
        EXPECT_EQ(row.x, c.x) << c.labels[0] << " " << c.highlighted;
    }
}

TEST_F(MainMenu, PicturesOnBothRowsInEnglishAndGerman)
{
    for (const auto& [language, name] : {std::pair{0, "english"}, std::pair{3, "german"}}) {
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        ASSERT_NO_FATAL_FAILURE(OpenByKey());
        ASSERT_NO_FATAL_FAILURE(Picture(std::string("menu_first_row_") + name, {&MainMenuWD}));
        ASSERT_NO_FATAL_FAILURE(Move(1));
        ASSERT_NO_FATAL_FAILURE(Picture(std::string("menu_second_row_") + name, {&MainMenuWD}));
        // The focus in the route menu: the highlight grey.
        ASSERT_NO_FATAL_FAILURE(Move(4));
        ASSERT_NO_FATAL_FAILURE(Move(2));
        ASSERT_NO_FATAL_FAILURE(Picture(std::string("menu_unfocused_") + name, {&MainMenuWD}));
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
        ASSERT_EQ(db->status, FE_ST_PLAN);
    }
}

} // namespace
