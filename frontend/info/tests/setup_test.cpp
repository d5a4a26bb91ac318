// The setup main window and its pages, driven by the keys through the key
// coding and the DIALOG status: the rows and previews, the scheme's leave
// with its backups and redraw, units and language, window layout,
// navigation, others, program mode with the hand-over, and the
// car-navigation item.
#include "frontend/info/tests/setup_fixture.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/tests/final_store.h"

#include "platform/ktx_sync.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace {

// The order follows the row numbers: the tests index this table with a row, as in
// kPreviews[p.row], so an entry moved here would compare a row with another row's preview.
WD* const kPreviews[] = {&SetupModePreviewWD,    &SetupDisplayPreviewWD, &SetupNavigationPreviewWD,
                         &SetupUnitsLangPreviewWD, &SetupWindowsPreviewWD, &SetupOthersPreviewWD};

// Tells whether at least one of the six previews is on screen, by reading each window's state
// directly. The tests use it for the moments when no row has the focus or when a page covers the
// setup main window.
bool AnyPreviewShown()
{
    for (WD* preview : kPreviews) {
        // Two states count as shown, so a test for WST_SHOWN alone would miss a preview that
        // stands in WST_SHOWN_GC.
        if (preview->windowControl.state == WST_SHOWN || preview->windowControl.state == WST_SHOWN_GC) {
            return true;
        }
    }
    return false;
}

// Walks the focus through the whole column and out at both ends. The loop checks all six previews
// after each step, so it catches a preview that fails to open as well as one left open by the row
// before.
TEST_F(SetupTest, TheRowsOfTheSetupMainWindowAndTheirPreviews)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetupItem());
    EXPECT_TRUE(Shown(SetupMainHelpWD));
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_NONE) << "the focus is on the menu";
    EXPECT_FALSE(AnyPreviewShown());
    // Down from the menu: row 0 with its preview; down row by row.
    for (int32_t row = 0; row < 6; ++row) {
        // The first press leaves the menu for row 0, so row n is reached after n + 1 presses;
        // EnterRow counts in the same way.
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MAIN);
        EXPECT_EQ(fe_GetCurrSetupMenuItem(), row);
        for (int32_t other = 0; other < 6; ++other) {
            EXPECT_EQ(Shown(*kPreviews[other]), other == row) << "row " << row << ", preview " << other;
        }
    }
    // Down on "Other" gives the focus back to the menu, the window stays.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // This is the seventh press: six went through rows 0 to 5, and one more leaves the last row.
    // The row number falls back to FE_SETUP_ROW_NONE although the window is still open, so an open
    // window does not mean that a row has the focus.
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_NONE);
    EXPECT_TRUE(Shown(SetupMainWD));
    EXPECT_FALSE(AnyPreviewShown());
    // Up on "Mode" does the same; left does nothing.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // The Down before this entered row 0 again. Left must leave the focus there, otherwise the Up
    // that follows would start from another place.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_MODE);
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_NONE);
    EXPECT_TRUE(Shown(SetupMainWD));
    EXPECT_FALSE(AnyPreviewShown());
}

TEST_F(SetupTest, LeavingTheSetupMainWindowClosesTheWholeMenu)
{
    // A row in the middle is entered first, so that the leave has a focus, a preview and the
    // window itself to clear away, not just the menu.
    ASSERT_NO_FATAL_FAILURE(EnterRow(FE_SETUP_ROW_NAVIGATION));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_FALSE(Shown(SetupMainWD));
    EXPECT_FALSE(AnyPreviewShown());
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_NONE);
    // Opening the menu again shows that the item was reset too: it stood on FE_MENU_SETUP when the
    // menu was closed.
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    EXPECT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_INFO) << "the next opening starts on item 1";
}

// Runs one sequence for five of the rows: open the page, check its windows, leave it untouched,
// then close the menu. The table holds what differs. The mode page keeps the help window of the
// setup main window, while the other four use SetupHelpMainWD, which is placed at a different
// height for each page.
TEST_F(SetupTest, EachPageOpensWithItsHelpBarAndLeavesBackToItsRow)
{
    const struct {
        int32_t row;
        int32_t dialog;
        WD* page;
        WD* help;
        int32_t helpY;
        size_t backups;   // closing the window layout stores the settings every time
    } pages[] = {
        {FE_SETUP_ROW_MODE, FE_DIALOG_SETUP_MODE, &SetupModeWD, &SetupMainHelpWD, 145, 0},
        {FE_SETUP_ROW_NAVIGATION, FE_DIALOG_SETUP_NAVIGATION, &SetupNavigationMainWD, &SetupHelpMainWD, 203, 0},
        {FE_SETUP_ROW_UNITS, FE_DIALOG_SETUP_UNITS_LANG, &SetupUnitsLangMainWD, &SetupHelpMainWD, 147, 0},
        {FE_SETUP_ROW_WINDOWS, FE_DIALOG_SETUP_WINDOWS, &SetupWindowsMainWD, &SetupHelpMainWD, 167, 1},
        {FE_SETUP_ROW_OTHER, FE_DIALOG_SETUP_OTHER, &SetupOthersMainWD, &SetupHelpMainWD, 179, 0},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.dialog);
        ASSERT_NO_FATAL_FAILURE(OpenPage(p.row, p.dialog));
        EXPECT_TRUE(Shown(*p.page));
        EXPECT_TRUE(Shown(*p.help));
        // Both start at -1, a value no entry of the table expects, so a position that was not
        // filled in cannot pass for a right one.
        int32_t x = -1, y = -1;
        ASSERT_EQ(WN_WinGetPos(p.help, &x, &y, &scrfull), KTX_SUCCESS);
        EXPECT_EQ(y, p.helpY) << "the help bar right below the page";
        EXPECT_FALSE(Shown(SetupMainWD));
        EXPECT_FALSE(AnyPreviewShown());
        // Left unchanged: no backup, no redraw.
        db->redrawRequestBits = 0;
        // The first leave goes back only one level, to the row the page was opened from, and that
        // row's preview has to come back with it.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ExpectSetupMain(p.row);
        EXPECT_FALSE(Shown(*p.page));
        EXPECT_TRUE(Shown(*kPreviews[p.row]));
        // Reading the queue also empties it, so each pass counts only the backups of its own page.
        // The window layout is the one page here that asks for a backup even when nothing was
        // changed.
        EXPECT_EQ(Backups().size(), p.backups);
        EXPECT_EQ(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
        // The second leave closes the menu. OpenPage starts with the GOTO key, so the next pass
        // has to begin from the plan status.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_EQ(db->status, FE_ST_PLAN);
    }
}

// Follows a change from the key to the setting, the changed word and the backups. The settings are
// checked while the page is still open, which shows that each key press stores at once and does
// not wait for the leave.
TEST_F(SetupTest, TheWindowLayoutStoresEachWindowAndBacksUpOnceMoreAfterAChange)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_WINDOWS, FE_DIALOG_SETUP_WINDOWS));
    EXPECT_TRUE(Shown(SetupWindowsBmpWD)) << "the picture of the first row";
    EXPECT_EQ(db->chartSettingsChanged, 0);
    // The fixture keeps the three windows off: each row shows "Off".
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(Choice(&SetupWindowsMainWD, row), fe_setup::kChoiceOff) << row;
    }
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_SATELLITE_WINDOW), PCONST_ON);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(Row(&SetupWindowsMainWD), 2);
    // Three presses on a choice of two values: Off to On, to Off, to On. The odd count ends on the
    // other value and shows that Left toggles and does not stop at one end.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_3D_WINDOW), PCONST_ON);
    // The focus only passed over the trip window's row on its way to row 2, so its setting must
    // still be off.
    EXPECT_EQ(Setting(PC_TRIP_WINDOW), PCONST_OFF);
    EXPECT_EQ(db->chartSettingsChanged, 1);
    // Select leaves as the leave key does: two backups, the picture closed.
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ExpectSetupMain(FE_SETUP_ROW_WINDOWS);
    EXPECT_FALSE(Shown(SetupWindowsBmpWD));
    // One backup comes with every close of this page, as the unchanged visit in the previous test
    // shows, and the second comes from the change. Both carry action 0. Leaving also clears the
    // changed word.
    EXPECT_EQ(Backups(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(db->chartSettingsChanged, 0);
}

TEST_F(SetupTest, TheNavigationPageSwitchesCalibrationOffWithoutABackup)
{
    // Set before the page opens, because the choice shown is taken from the setting at that time.
    pc_SetInt(db->settings, PC_CALIBRATION, PCONST_ON);
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_NAVIGATION, FE_DIALOG_SETUP_NAVIGATION));
    EXPECT_EQ(Choice(&SetupNavigationMainWD, 0), fe_setup::kChoiceOn);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(Row(&SetupNavigationMainWD), 0) << "its only row";
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Choice(&SetupNavigationMainWD, 0), fe_setup::kChoiceOff);
    EXPECT_EQ(Setting(PC_CALIBRATION), PCONST_OFF) << "the calibration ended";
    // The change is marked in the same word as on the window layout page, but here the leave
    // neither asks for a backup nor clears it.
    EXPECT_EQ(db->chartSettingsChanged, 1);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ExpectSetupMain(FE_SETUP_ROW_NAVIGATION);
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(db->chartSettingsChanged, 1) << "this page leaves the word as it is";
    // Left and right act only while the event's row word is 0.
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    db->optEvent.itemIndex = 1;
    // The focus came back to the navigation row, so ENTER opened the page again. With the row word
    // forced to 1, Right must be ignored: had it acted, the choice would have gone from Off to On.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Choice(&SetupNavigationMainWD, 0), fe_setup::kChoiceOff);
}

// Each case is a round trip through the units sub-window: store a unit, open the list, perhaps
// move, close it with one of two keys, and read back both units. Row 0 stores distance unit 3 with
// speed unit 2, and row 1 stores 4 with 3. For example, stored 4 opens on row 1, Up goes to row 0,
// and ENTER stores 3 and 2.
TEST_F(SetupTest, TheDistanceUnitsStoreTheHighlightedUnitWithItsSpeedUnit)
{
    const struct {
        int32_t stored;      // before
        int32_t openRow;     // the row the window opens on
        uint8_t move;        // 0 none
        uint8_t key;         // ENTER or the leave key
        int32_t unit;
        int32_t speed;
    } cases[] = {
        {4, 1, kUpKey, kEnterKey, 3, 2},     // "Statutory": statute miles, mph
        {3, 0, kDownKey, kEnterKey, 4, 3},   // "Metric": kilometres, km/h
        {3, 0, 0, kPageKey, 3, 2},           // the leave key stores the highlighted unit too
        {4, 1, kDownKey, kPageKey, 3, 2},    // the list wraps
        {1, 1, 0, kEnterKey, 4, 3},          // a nautical unit opens on "Metric"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.stored);
        ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_UNITS, FE_DIALOG_SETUP_UNITS_LANG));
        // The page opens on the time row. The distance row is the one below it, and Right on that
        // row opens the sub-window.
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        EXPECT_TRUE(fe_setup::bglDistUnitHilightFlag) << "the unit text highlighted on its row";
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_DISTANCE_UNITS);
        EXPECT_TRUE(Shown(DistanceUnitsWD));
        EXPECT_EQ(Row(&DistanceUnitsWD), c.openRow);
        if (c.move) {
            ASSERT_NO_FATAL_FAILURE(Press(c.move));
        }
        // Cleared just before the closing key, so that a redraw bit found afterwards can only come
        // from closing the sub-window.
        db->redrawRequestBits = 0;
        ASSERT_NO_FATAL_FAILURE(Press(c.key));
        EXPECT_EQ(Setting(PC_DISTANCE_UNIT), c.unit);
        EXPECT_EQ(Setting(PC_SPEED_UNIT), c.speed);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_UNITS_LANG);
        EXPECT_FALSE(Shown(DistanceUnitsWD));
        EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
        // The backup is asked for when the sub-window closes, even in the third case, where the
        // distance unit ends as it began. Had the leave of the page queued another one, the next
        // pass would find two here.
        EXPECT_EQ(Backups(), (std::vector<int32_t>{0}));
        EXPECT_TRUE(fe_setup::bglDistUnitHilightFlag) << "reprinted highlighted";
        // Moving away shows the text normally again.
        ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
        EXPECT_FALSE(fe_setup::bglDistUnitHilightFlag);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_EQ(db->status, FE_ST_PLAN);
    }
}

// Goes down the units page: the time choice with its sub-window, then the bearing choice two rows
// below, and at last the leave of a page that has been changed.
TEST_F(SetupTest, LocalTimeIsStoredBeforeItsSubWindowOpens)
{
    ASSERT_EQ(Setting(PC_TIME_REFERENCE), PCONST_OFF);
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_UNITS, FE_DIALOG_SETUP_UNITS_LANG));
    EXPECT_EQ(Choice(&SetupUnitsLangMainWD, fe_setup::kUnitsTimeChoice), 1) << "\"GMT\"";
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Choice(&SetupUnitsLangMainWD, fe_setup::kUnitsTimeChoice), 0) << "\"Local\"";
    EXPECT_EQ(Setting(PC_TIME_REFERENCE), PCONST_ON);
    // A single Left both stored the local time and moved the events on to the sub-window, so the
    // setting is already on before the user has entered an offset.
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_SUBWINDOW) << "the local-time sub-window";
    EXPECT_TRUE(Shown(LocTimeWD));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_UNITS_LANG);
    // Back to GMT: the offset goes.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_TIME_REFERENCE), PCONST_OFF);
    // Going back to GMT resets the offset as well, so an offset entered for local time does not
    // stay behind in the settings.
    EXPECT_EQ(pc_GetDouble(db->settings, PC_TIME_OFFSET), 0.0);
    // The bearing row: "Mag" stores 1 and asks for the bearing labels.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    db->bearingUpdateBits = 0;
    // Written behind the open page on purpose. The page still shows the choice for 1, so the first
    // Right stores 2 and the second stores 1. If the toggle started from the stored value, the
    // first press would already give 1.
    pc_SetInt(db->settings, PC_MAGVAR, 2);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_MAGVAR), 2) << "the choice toggles from what the page shows";
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_MAGVAR), 1);
    EXPECT_EQ(Setting(PC_MAGVAR_SWITCHED), 1);
    EXPECT_NE(db->bearingUpdateBits & FE_BEARING_UPDATE_BIT, 0);
    // Leaving the changed page: a backup and a redraw.
    db->redrawRequestBits = 0;
    // One backup covers all the changes made on the page, the switch to local time and back
    // included.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ExpectSetupMain(FE_SETUP_ROW_UNITS);
    EXPECT_EQ(Backups(), (std::vector<int32_t>{0}));
    EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
}

// Steps through the language list and checks after each key that three places agree: the byte at
// PC_LANGUAGE_POSITION, the table language and the language the windows use.
TEST_F(SetupTest, TheLanguageRowSwitchesTheWholeInterface)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_UNITS, FE_DIALOG_SETUP_UNITS_LANG));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    ASSERT_EQ(Row(&SetupUnitsLangMainWD), fe_setup::kUnitsRowLanguage);
    // En, Fr, De: language numbers 0, 1, 3.
    const struct {
        uint8_t key;
        // The number stored is not the list position. The list runs 0, 1, 3, 4, so the third entry
        // stores 3. Right from 4 comes round to 0, and Left from 0 goes back to 4.
        uint8_t number;
    } steps[] = {{kRightKey, 1}, {kRightKey, 3}, {kRightKey, 4}, {kRightKey, 0}, {kLeftKey, 4}, {kLeftKey, 3}};
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Press(s.key));
        EXPECT_EQ(db->settings[PC_LANGUAGE_POSITION], s.number);
        EXPECT_EQ(Setting(PC_LANGUAGE), s.number) << "the table language";
        EXPECT_EQ(cl_GetLanguage(), s.number) << "the windows' language";
    }
    EXPECT_EQ(db->chartSettingsChanged, 1);
    // The last step left number 3 selected, so this picture shows the page in German without
    // another switch.
    ASSERT_NO_FATAL_FAILURE(Picture("setup_units_german", {&MainMenuWD, &SetupUnitsLangMainWD, &SetupHelpMainWD}));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(Backups(), (std::vector<int32_t>{0}));
    EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    // Puts language 0 back, since the steps above ended on 3.
    ASSERT_NO_FATAL_FAILURE(UseLanguage(0));
}

TEST_F(SetupTest, ADamagedLanguageByteOpensOnEnglish)
{
    // 2 is the gap in the numbers 0, 1, 3, 4, while 7 and 255 lie beyond the last one. None of
    // them has an entry in the list.
    for (uint8_t stored : {2, 7, 255}) {
        db->settings[PC_LANGUAGE_POSITION] = stored;
        ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_UNITS, FE_DIALOG_SETUP_UNITS_LANG));
        // Starts at -1 so that the 0 expected below must have come from the list.
        int32_t entry = -1;
        WN_SLGetElem(&fe_setup::SetupUnitsLangMainScrollList, &entry);
        EXPECT_EQ(entry, 0) << int(stored);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

// Selects each of the three other programs twice, first with none installed and then with its
// files in place. Selecting only raises a warning, and the page stays open until the user answers.
TEST_F(SetupTest, ProgramModeAsksToHandOverToAnInstalledProgram)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_MODE, FE_DIALOG_SETUP_MODE));
    EXPECT_EQ(Row(&SetupModeWD), 1) << "the running program's row";
    const struct {
        int32_t row;
        const char* check;
        const char* program;
        int32_t warning;
    } rows[] = {
        {0, "/mnt/NAND/SVX_check", "/mnt/NAND/K5_svx", FE_WARNING_TO_MARINE},
        {2, "/mnt/NAND/HIKE_check", "/mnt/UPDATE/K5_hike", FE_WARNING_TO_HIKING},
        {3, "/mnt/NAND/RVX_check", "/mnt/NAND/rvx/K5_rvx", FE_WARNING_TO_ROAD},
    };
    // The pass without files has to come first, because files made by Install stay in the sandbox
    // for the rest of the test.
    for (bool installed : {false, true}) {
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            if (installed) {
                Install(r.check, r.program);
            }
            // Warnings stay pending from one row to the next. Without this reset, warning 76 from
            // an earlier row would still be found and the checks below would mean nothing.
            AlarmDescr = fe_InitialAlarmDescr;
            ASSERT_EQ(fe_setup::setRow(&SetupModeWD, r.row), KTX_SUCCESS);
            ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
            // Exactly one of the two is pending: 76 while the program is absent, the row's own
            // warning once it is installed.
            EXPECT_TRUE(Pending(installed ? r.warning : 76));
            EXPECT_FALSE(Pending(installed ? 76 : r.warning));
            EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MODE) << "the page stays";
            EXPECT_TRUE(Shown(SetupModeWD));
        }
    }
    // Up and left move up, down down, right selects; the running program's
    // row leaves and nothing is stored.
    ASSERT_EQ(fe_setup::setRow(&SetupModeWD, 1), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Row(&SetupModeWD), 0);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    EXPECT_EQ(Row(&SetupModeWD), 1);
    // Marks the settings as changed by hand. The page must still leave without a backup, which
    // shows that it does not go by this word.
    db->chartSettingsChanged = 1;
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ExpectSetupMain(FE_SETUP_ROW_MODE);
    EXPECT_FALSE(Shown(SetupModeWD));
    EXPECT_TRUE(Backups().empty());
}

// Carries the hand-over through to its end: the program stores its settings a last time and ends
// with an exit code that names the program to start next. That ends the process, so each row runs
// in a child process of its own.
TEST_F(SetupTest, EnterOnAHandOverWarningEndsTheProgramWithItsCode)
{
    // The child has to be a fresh process. Where that cannot be had, the test is skipped and not
    // reported as failed.
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // The program files lie in other places than in the previous test, for example K5_svx under
    // UPDATE here and under NAND there, so the two tests together cover two places for each
    // program.
    const struct {
        int32_t row;
        const char* check;
        const char* program;
        int code;
    } rows[] = {
        {0, "/mnt/NAND/SVX_check", "/mnt/UPDATE/K5_svx", 101},
        {2, "/mnt/NAND/HIKE_check", "/mnt/NAND/hike/K5_hike", 103},
        {3, "/mnt/NAND/RVX_check", "/mnt/UPDATE/K5_rvx", 100},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // The first ENTER raises the warning, fe_AlarmManager puts it on screen, and the second
        // ENTER accepts it. The answer to the final store is arranged before that second key,
        // because the key does not return when all goes well. The lines after it run only if the
        // program failed to end. The pattern wants the final store right after the warning, so the
        // right exit code alone is not enough.
        EXPECT_EXIT(
            {
                Install(r.check, r.program);
                Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT");
                OpenPage(FE_SETUP_ROW_MODE, FE_DIALOG_SETUP_MODE);
                fe_setup::setRow(&SetupModeWD, r.row);
                Press(kEnterKey);
                fe_AlarmManager();
                std::fprintf(stderr, "warning %d shown\n", static_cast<int>(fe_GetShownModalWarning()));
                fe_TestAnswerFinalStore();
                Press(kEnterKey);
                std::fprintf(stderr, "not ended\n");
                ExitChild(false);
            },
            ::testing::ExitedWithCode(r.code), "warning [0-9]+ shown\nbackup: final store");
    }
}

// Covers the rows of the page in turn and then the GPS mode, which has no key here: the test
// writes its byte directly and watches what the leave makes of it.
TEST_F(SetupTest, TheOthersPageSwitchesBatterySavingAndAppliesAChosenGpsMode)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_OTHER, FE_DIALOG_SETUP_OTHER));
    EXPECT_EQ(Choice(&SetupOthersMainWD, 0), fe_setup::kChoiceOn) << "on at first boot";
    // Off: stored and told the power manager at once.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_BATTERY_SAVING), PCONST_OFF);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHER);
    // On: the battery-saving window, whose leave comes back here.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    // The setting is on before the sub-window is answered, and leaving that window returns to this
    // page and not to the setup main window.
    EXPECT_EQ(Setting(PC_BATTERY_SAVING), PCONST_ON);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_BATTERY_SAVING);
    EXPECT_TRUE(Shown(Battery_Saving_WD));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHER);
    EXPECT_FALSE(Shown(Battery_Saving_WD));
    // "Chart Info" on a card whose charts are not listed: the list cannot
    // open, its warning shows and the row keeps the focus.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHER);
    EXPECT_EQ(Row(&SetupOthersMainWD), 1);
    EXPECT_TRUE(Pending(46)) << "no chart";
    // A GPS mode chosen meanwhile is applied on leaving; the same one is not.
    db->settings[PC_OTHERS_GPS_MODE] = 1;
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ExpectSetupMain(FE_SETUP_ROW_OTHER);
    // The leave copied the byte into the GPS mode setting and noted it in iglPrevGPSTag, which
    // later leaves compare with.
    EXPECT_EQ(Setting(PC_GPS_MODE), 1);
    EXPECT_EQ(iglPrevGPSTag, 1);
    // A single backup covers the battery saving switched off and on again as well as the new GPS
    // mode.
    EXPECT_EQ(Backups(), (std::vector<int32_t>{0}));
    // Makes the setting differ from the byte, which is still 1. The byte equals the mode noted
    // last, so the next leave applies nothing and the 3 survives; a renewed apply would have put 1
    // back.
    pc_SetInt(db->settings, PC_GPS_MODE, 3);
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(Setting(PC_GPS_MODE), 3) << "mode 1 is applied already";
    // A byte no mode has (a damaged page) is left alone.
    db->settings[PC_OTHERS_GPS_MODE] = 9;
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    // Had the 9 been taken for a new mode, it would be noted here in place of the 1.
    EXPECT_EQ(iglPrevGPSTag, 1);
    // This variable lives outside the fixture's settings, so the test sets it back to 0 itself.
    iglPrevGPSTag = 0;
}

// Opens the item's window and sends it events by direct calls, without the key coding, then checks
// where each direction leads and which warning a selection raises.
TEST_F(SetupTest, TheCarNavigationItemOffersTheRoadProgram)
{
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    ASSERT_EQ(fe_OpenCarNavigMenuItemWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(CarNavigMenuItemWD));
    const auto key = [this](int32_t direction) {
        // Set anew for each call, because the handler moves the focus by rewriting the dialog:
        // after Up it names the menu, and the next direction would go there.
        db->optEvent.dialogId = FE_DIALOG_CAR_NAVIGATION;
        db->optEvent.direction = direction;
        return fe_GotoProcessMoveOptEvent(db, &db->optEvent);
    };
    ASSERT_EQ(key(fe_setup::kUp), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    ASSERT_EQ(key(fe_setup::kLeft), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_CAR_NAVIGATION) << "left does nothing";
    ASSERT_EQ(key(fe_setup::kRight), KTX_SUCCESS);
    EXPECT_TRUE(Pending(76)) << "the road program is not installed";
    Install("/mnt/NAND/RVX_check", "/mnt/UPDATE/K5_rvx");
    // Clears warning 76 left by the first try, so that the road warning is seen on its own.
    AlarmDescr = fe_InitialAlarmDescr;
    // The select event leads to the same offer as Right.
    ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Pending(FE_WARNING_TO_ROAD));
    ASSERT_EQ(fe_FocusBackToMainMenuWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_LOG);
    // Down enters the setup main window although the menu stands on the log item, which the two
    // presses before this made sure of.
    ASSERT_EQ(key(fe_setup::kDown), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MAIN) << "down: the setup main window's first row";
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_MODE);
    // Down changed the dialog to the setup main window, so it is set back for the leave to come
    // from this item.
    db->optEvent.dialogId = FE_DIALOG_CAR_NAVIGATION;
    ASSERT_EQ(fe_GotoProcessLeaveEvent(db, &db->optEvent, 0), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    ASSERT_EQ(fe_CloseCarNavigMenuItemWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(CarNavigMenuItemWD));
}

// Compares the windows with their reference pictures in two rounds: the setup main window with
// each preview, then each page over a composed chart.
TEST_F(SetupTest, PicturesOfTheSetupWindows)
{
    // The pictures contain text, so the language is fixed before the first window opens.
    ASSERT_NO_FATAL_FAILURE(UseLanguage(0));
    ASSERT_NO_FATAL_FAILURE(EnterRow(FE_SETUP_ROW_MODE));
    const char* previews[] = {"setup_main_mode", "setup_main_display", "setup_main_navigation",
                              "setup_main_units", "setup_main_windows", "setup_main_other"};
    for (int32_t row = 0; row < 6; ++row) {
        ASSERT_NO_FATAL_FAILURE(
            Picture(previews[row], {&MainMenuWD, &SetupMainWD, &SetupMainHelpWD, kPreviews[row]}));
        // After the last row this press gives the focus back to the menu, and the leave key below
        // then closes it from there.
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    const struct {
        int32_t row;
        int32_t dialog;
        const char* name;
        // Three places fit the window layout, which has a picture window as well. The other pages
        // fill the last place with nullptr, and the loop below passes over it.
        std::array<WD*, 3> windows;
    } pages[] = {
        {FE_SETUP_ROW_MODE, FE_DIALOG_SETUP_MODE, "setup_mode", {&SetupModeWD, &SetupMainHelpWD, nullptr}},
        {FE_SETUP_ROW_NAVIGATION, FE_DIALOG_SETUP_NAVIGATION, "setup_navigation",
         {&SetupNavigationMainWD, &SetupHelpMainWD, nullptr}},
        {FE_SETUP_ROW_UNITS, FE_DIALOG_SETUP_UNITS_LANG, "setup_units",
         {&SetupUnitsLangMainWD, &SetupHelpMainWD, nullptr}},
        {FE_SETUP_ROW_WINDOWS, FE_DIALOG_SETUP_WINDOWS, "setup_windows",
         {&SetupWindowsMainWD, &SetupHelpMainWD, &SetupWindowsBmpWD}},
        {FE_SETUP_ROW_OTHER, FE_DIALOG_SETUP_OTHER, "setup_other", {&SetupOthersMainWD, &SetupHelpMainWD, nullptr}},
    };
    for (const auto& p : pages) {
        ASSERT_NO_FATAL_FAILURE(OpenPage(p.row, p.dialog));
        std::vector<WD*> shown = {&MainMenuWD};
        for (WD* w : p.windows) {
            if (w) {
                shown.push_back(w);
            }
        }
        // The windows are drawn in the order of the list, the main menu first, so a later one lies
        // over an earlier one where they meet.
        ASSERT_NO_FATAL_FAILURE(PictureOf(p.name, shown));
        if (p.dialog == FE_DIALOG_SETUP_WINDOWS) {
            // The trip window's and the 3D window's pictures.
            ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
            // Only the picture window is drawn over the chart here, since it is what changes with
            // the row.
            ASSERT_NO_FATAL_FAILURE(PictureOf("setup_windows_trip", {&SetupWindowsBmpWD}));
            ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
            ASSERT_NO_FATAL_FAILURE(PictureOf("setup_windows_3d", {&SetupWindowsBmpWD}));
        }
        if (p.dialog == FE_DIALOG_SETUP_UNITS_LANG) {
            ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
            ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
            ASSERT_NO_FATAL_FAILURE(
                PictureOf("distance_units", {&MainMenuWD, &SetupUnitsLangMainWD, &SetupHelpMainWD, &DistanceUnitsWD}));
            // Closes only the units sub-window, so that the two leaves below find the page on top,
            // as they do for the other entries.
            ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        }
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

} // namespace
