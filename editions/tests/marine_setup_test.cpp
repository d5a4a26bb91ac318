// The marine setup, driven by the keys through the key coding and the
// DIALOG status: the seven rows of the setup main window with their pages
// and previews, the display setup with safety depth in the depth unit and
// its own-ship icon, the 3D setup's names, navaids and photo texture, the
// navigation page's anchor alarm, units and language with the depth unit
// and eleven languages, the four distance units and the six-row window
// layout.
#include "frontend/info/tests/display_fixture.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_redraw.h"

#include "editions/marine/fe_setupmarine.h"

#include "frontend/core/fe_alarms.h"

#include "ui/win_textlist.h"

#include <string>

namespace {

using namespace fe_display;

// Zero-based row numbers of the setup main window, as fe_GetCurrSetupMenuItem() returns them. Row
// 0, the setup mode page, has no constant here because only the loops over the seven rows reach
// it.
constexpr int32_t kRowDisplay = 1, kRow3D = 2, kRowNavigation = 3, kRowUnits = 4, kRowWindows = 5, kRowOther = 6;

// The index is the row number, so this order has to match the rows of the setup main window: the
// row test expects kPreviews[row] shown and the six others hidden.
WD* const kPreviews[] = {&SetupModePreviewWD,       &SetupDisplayPreviewWD,   &Setup_3D_DisplayPreviewWD,
                         &SetupNavigationPreviewWD, &SetupUnitsLangPreviewWD, &SetupWindowsPreviewWD,
                         &SetupOthersPreviewWD};

class MarineSetup : public DisplayTest {
protected:
    // Passed as the last argument of Picture(), so that these tests compare with the pictures in
    // the directory beside this source.
    static std::string MarineReferences() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }
    // Both coordinates start at -1, so if the query fails without writing them, the pair cannot
    // equal an expected position. The check is an EXPECT because a GoogleTest ASSERT cannot be
    // used in a function that returns a value.
    static std::pair<int32_t, int32_t> Position(WD* frame)
    {
        int32_t x = -1, y = -1;
        EXPECT_EQ(WN_WinGetPos(frame, &x, &y, &scrfull), KTX_SUCCESS);
        return {x, y};
    }
    static int32_t Height(const WD& frame) { return frame.windowControl.height; }
    // The display setup's current row: list and item.
    static std::pair<int32_t, int32_t> DisplayRow()
    {
        // The row flags tell which of the kSdLists lists is current, and the text list control
        // then gives the item within it. Both numbers are needed because one list can hold several
        // rows: {1, 0} and {1, 1} are two neighbouring rows of list 1.
        const int32_t list = currentFlag(SetupDisplayRowFlags, kSdLists);
        int32_t item = -1;
        EXPECT_EQ(WN_TXGetElem(&SetupDisplayMainWD, list, &item, &scrfull), KTX_SUCCESS);
        return {list, item};
    }
    // A move in the display setup: its direction key through the key coding
    // and the dialog dispatch.
    void Move(int32_t direction)
    {
        // Indexed by the direction, with slot 0 as filler. It relies on the fe_setup directions
        // being numbered from 1 in the order up, down, left, right, so a change of that numbering
        // has to be made here too.
        const uint8_t keys[] = {0, kUpKey, kDownKey, kLeftKey, kRightKey};
        ASSERT_NO_FATAL_FAILURE(Press(keys[direction]));
        // Stops the test if the key has left the page. An ASSERT only returns from this helper,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
    }
    // The display setup opened from its row and moved down to a row.
    void OpenDisplay(int32_t downs = 0)
    {
        // With downs at 0 the page stays on the row it opens with; one Down from there reaches {1,
        // 0}, the safety depth.
        ASSERT_NO_FATAL_FAILURE(OpenPage(kRowDisplay, FE_DIALOG_SETUP_DISPLAY));
        ASSERT_TRUE(Shown(SetupDisplayMainWD));
        for (int32_t i = 0; i < downs; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(fe_setup::kDown));
        }
    }
};

// Works in two passes: Down walks through all rows to check the previews, then each row's page is
// opened and closed from the plan.
TEST_F(MarineSetup, SevenRowsWithTheirPreviewsAndPages)
{
    ASSERT_NO_FATAL_FAILURE(OpenSetupItem());
    EXPECT_EQ(Position(&SetupMainWD), (std::pair{0, 78}));
    EXPECT_EQ(Height(SetupMainWD), 185);
    EXPECT_EQ(Position(&SetupMainHelpWD), (std::pair{0, 46}));
    // One entry per row, in row order. A pageY of -1 means that the position is not compared here;
    // the navigation, units and window layout tests check theirs themselves.
    const struct {
        int32_t dialog;
        WD* page;
        int32_t pageY;
        int32_t previewY, previewHeight;
    } rows[] = {
        {FE_DIALOG_SETUP_MODE, &SetupModeWD, -1, 167, 74},
        {FE_DIALOG_SETUP_DISPLAY, &SetupDisplayMainWD, 65, 39, 180},
        {FE_DIALOG_SETUP_3D, &Setup_3D_DisplayMainWD, 195, 136, 60},
        {FE_DIALOG_SETUP_NAVIGATION, &SetupNavigationMainWD, -1, 136, 40},
        {FE_DIALOG_SETUP_UNITS_LANG, &SetupUnitsLangMainWD, -1, 36, 100},
        {FE_DIALOG_SETUP_WINDOWS, &SetupWindowsMainWD, -1, 4, 112},
        {FE_DIALOG_SETUP_OTHER, &SetupOthersMainWD, -1, 58, 40},
    };
    for (int32_t row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        // The key comes before the check because no row is current when the setup item opens: the
        // first Down reaches row 0 and the seventh row 6.
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        ASSERT_EQ(fe_GetCurrSetupMenuItem(), row) << "down from the two-line row reaches \"Windows\"";
        // Looks at all seven previews each time, so a preview left standing from the row before is
        // noticed as well as a missing one.
        for (int32_t other = 0; other < 7; ++other) {
            EXPECT_EQ(Shown(*kPreviews[other]), other == row) << "preview " << other;
        }
        EXPECT_EQ(Position(kPreviews[row]), (std::pair{110, rows[row].previewY}));
        EXPECT_EQ(Height(*kPreviews[row]), rows[row].previewHeight);
    }
    // Down on "Other" gives the focus back to the menu.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // The walk does not wrap from the last row to the first: the dialog changes to the menu and no
    // row stays current.
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(fe_GetCurrSetupMenuItem(), FE_SETUP_ROW_NONE);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    for (int32_t row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(OpenPage(row, rows[row].dialog));
        EXPECT_TRUE(Shown(*rows[row].page));
        // Checked for every page, the display row included, which has to open SetupDisplayMainWD
        // instead of this window.
        EXPECT_FALSE(Shown(LVXSetupDisplayMainWD));
        if (rows[row].pageY >= 0) {
            EXPECT_EQ(Position(rows[row].page), (std::pair{0, rows[row].pageY}));
            // The help window starts 32 above its page: for the display setup 65 - 32 = 33. The
            // positions in the later tests keep the same distance, such as 217 and 185 for
            // navigation.
            EXPECT_EQ(Position(&SetupHelpMainWD), (std::pair{0, rows[row].pageY - 32}));
        }
        // The first page key closes the page and has to come back to the same row with its
        // preview; the second leaves the setup, so the next round opens its page from the plan
        // again.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ExpectSetupMain(row);
        EXPECT_TRUE(Shown(*kPreviews[row]));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_EQ(db->status, FE_ST_PLAN);
    }
}

TEST_F(MarineSetup, TheSetupWindowWithTheDisplayPreviewLooksRight)
{
    ASSERT_NO_FATAL_FAILURE(EnterRow(kRowDisplay));
    ASSERT_NO_FATAL_FAILURE(Picture("marine_setup_display_preview", {&MainMenuWD, &SetupMainWD, &SetupMainHelpWD,
                                                                     &SetupDisplayPreviewWD},
                                    MarineReferences()));
    // A language change prints every row again, the current one highlighted.
    ASSERT_EQ(fe_LangChangeSetupMainWin(), KTX_SUCCESS);
    // Compared with the same reference as before the call, so the reprint may not change the
    // picture, the highlight included.
    ASSERT_NO_FATAL_FAILURE(Picture("marine_setup_display_preview", {&MainMenuWD, &SetupMainWD, &SetupMainHelpWD,
                                                                     &SetupDisplayPreviewWD},
                                    MarineReferences()));
}

// The settings hold only an index into each list; the unit decides which texts stand behind it.
// Each round therefore stores the same indexes, 1 and 3, and expects other items.
TEST_F(MarineSetup, TheDepthListsFollowTheDepthUnitOverTheSameIndexes)
{
    // Text numbers of the list entries. The last entry is 47 in every unit, and the contour list
    // starts with 332 in every unit. Its next three entries are the first three of the safety
    // list, so contour index 2 names the same depth as safety index 1: 334, 394 or 398.
    const struct {
        int32_t unit;
        int32_t safety[kDepthEntries];
        int32_t contour[kDepthEntries];
    } units[] = {
        {1, {333, 334, 335, 336, 47}, {332, 333, 334, 335, 47}},
        {2, {393, 394, 395, 396, 47}, {332, 393, 394, 395, 47}},
        {3, {397, 398, 399, 400, 47}, {332, 397, 398, 399, 47}},
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        // Stored before the page opens, since opening is what fills both lists for the unit.
        pc_SetInt(db->settings, PC_DEPTH_UNIT, u.unit);
        db->settings[PC_SAFETY_POSITION] = 1;
        db->settings[PC_DEPTH_CONTOUR_POSITION] = 3;
        ASSERT_NO_FATAL_FAILURE(OpenDisplay(1));
        EXPECT_EQ(DisplayRow(), (std::pair{1, 0}));
        EXPECT_TRUE(std::equal(u.safety, u.safety + kDepthEntries, SetupDisplayMainSafetyDepthScrollList.items));
        EXPECT_TRUE(std::equal(u.contour, u.contour + kDepthEntries, SetupDisplayMainDepthContScrollList.items));
        EXPECT_EQ(Entry(SetupDisplayMainSafetyDepthScrollList), 1);
        EXPECT_EQ(Entry(SetupDisplayMainDepthContScrollList), 3);
        // Left lowers the index by one, from 1 to 0; in unit 3 the chosen text goes from 398 to
        // 397.
        ASSERT_NO_FATAL_FAILURE(Move(fe_setup::kLeft));
        EXPECT_EQ(db->settings[PC_SAFETY_POSITION], 0);
        // The picture is taken after the move, so the reference shows safety index 0 and contour
        // index 3.
        if (u.unit == 3) {
            ASSERT_NO_FATAL_FAILURE(Picture("marine_display_setup_fathoms", {&SetupDisplayMainWD, &SetupHelpMainWD},
                                            MarineReferences()));
        }
        // Leaving after the change stores the settings.
        Backups();
        // The Backups() call above drops what was recorded until then, so the one read after this
        // key tells only of the backup made on leaving the page.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ExpectSetupMain(kRowDisplay);
        EXPECT_FALSE(Shown(SetupDisplayMainWD));
        EXPECT_EQ(Backups(), std::vector<int32_t>{0});
        // The own-ship icon test sees this flag at 1 with the page still open after a change; once
        // the page is left it has to be 0 again.
        EXPECT_EQ(db->chartSettingsChanged, 0);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

TEST_F(MarineSetup, TheOwnShipIconRowStepsWithWrapAndPlacesTheCursorAgain)
{
    // The {list, item} pairs that nine Downs reach. Lists 1 and 5 hold several items, so Down
    // first goes through the items of a list before it enters the next one. The last pair, list 6,
    // is the icon row.
    const std::vector<std::pair<int32_t, int32_t>> order = {{1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0},
                                                            {5, 0}, {5, 1}, {5, 2}, {6, 0}};
    ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    for (const auto& row : order) {
        ASSERT_NO_FATAL_FAILURE(Move(fe_setup::kDown));
        EXPECT_EQ(DisplayRow(), row);
    }
    // Slot 6 among the text lists of the window is the list number that DisplayRow() gives for the
    // last row of the walk.
    const TextListControl* rows =
        static_cast<const TextListControl*>(SetupDisplayMainWD.widgetArrays[win_PositionOf(WK_TEXT_LIST)][6].control);
    EXPECT_EQ(rows->codes[0], 468) << "\"Own Ship Icon\"";
    // Stored while the page is already open, and the first Left has to wrap from it.
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 0);
    const int32_t before = db->ship.state;
    // The icons run from 0 to 3 and wrap at both ends: 0, 3, 2 to the left, then 3, 0, 1 to the
    // right.
    const struct {
        int32_t direction;
        int32_t icon;
    } steps[] = {{fe_setup::kLeft, 3}, {fe_setup::kLeft, 2}, {fe_setup::kRight, 3}, {fe_setup::kRight, 0},
                 {fe_setup::kRight, 1}};
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Move(s.direction));
        EXPECT_EQ(Setting(PC_OWN_SHIP_ICON), s.icon);
        EXPECT_EQ(db->ship.state, before) << "the ship cursor is back on the chart";
    }
    EXPECT_EQ(db->chartSettingsChanged, 1);
}

TEST_F(MarineSetup, The3DSetupSwitchesNamesNavaidsAndThePhotoTexture)
{
    // Names and navaids show as on only for the stored value 2; 7, 1 and 0 show as off. The
    // texture is the other way round: only 1 shows as off, while 0, 2 and 3 show as on.
    const struct {
        int32_t names, navaids, texture;
        int32_t choices[3];
    } openings[] = {
        {2, 2, 3, {kChoiceOn, kChoiceOn, kChoiceOn}},
        {1, 2, 1, {kChoiceOff, kChoiceOn, kChoiceOff}},
        {2, 1, 2, {kChoiceOn, kChoiceOff, kChoiceOn}},
        {7, 0, 0, {kChoiceOff, kChoiceOff, kChoiceOn}},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.texture);
        // Status index 0 holds the names and index 1 the navaids, the same order as the first two
        // rows of the page.
        fe_PCONST_Set3DDisplayStatus(db->settings, 0, o.names);
        fe_PCONST_Set3DDisplayStatus(db->settings, 1, o.navaids);
        fe_PCONST_Set3DTextureMode(db->settings, o.texture);
        ASSERT_NO_FATAL_FAILURE(OpenPage(kRow3D, FE_DIALOG_SETUP_3D));
        for (int32_t row = 0; row < 3; ++row) {
            EXPECT_EQ(Choice(&Setup_3D_DisplayMainWD, row), o.choices[row]) << row;
        }
        // One key closes the page and one the setup, so that the next set of values is read by a
        // fresh opening.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
    fe_PCONST_Set3DDisplayStatus(db->settings, 0, 2);
    fe_PCONST_Set3DDisplayStatus(db->settings, 1, 2);
    fe_PCONST_Set3DTextureMode(db->settings, 3);
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRow3D, FE_DIALOG_SETUP_3D));
    const size_t heights = PC_3D_HEIGHTS;
    const int32_t untouched = Setting(heights);
    // Left and Right both toggle the current row, and Down may change no value. Names go from 2 to
    // 1, navaids from 2 to 1, and the texture from 3 to 1 and back to 3: switching it on stores 3,
    // although 2 and 0 also read as on.
    const struct {
        uint8_t key;
        int32_t names, navaids, texture;
    } steps[] = {
        {kRightKey, 1, 2, 3}, {kDownKey, 1, 2, 3}, {kLeftKey, 1, 1, 3},
        {kDownKey, 1, 1, 3},  {kRightKey, 1, 1, 1}, {kLeftKey, 1, 1, 3},
    };
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Press(s.key));
        EXPECT_EQ(fe_PCONST_Get3DDisplayStatus(db->settings, 0), s.names);
        EXPECT_EQ(fe_PCONST_Get3DDisplayStatus(db->settings, 1), s.navaids);
        EXPECT_EQ(fe_PCONST_Get3DTextureMode(db->settings), s.texture);
    }
    EXPECT_EQ(Setting(heights), untouched) << "the outdoor words stay";
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ExpectSetupMain(kRow3D);
}

TEST_F(MarineSetup, TheAnchorRadiusReadsInTheShipsDistanceUnitAndFallsBackToOffWithoutAFix)
{
    // Units 1 to 3 share one text array and only unit 4 uses the other. The comparison further
    // down is by address, so the list has to point at the array itself and not at a copy.
    const struct {
        int32_t unit;
        const int32_t* texts;
    } units[] = {{1, SetupNavigationFtLangArray}, {2, SetupNavigationFtLangArray},
                 {3, SetupNavigationFtLangArray}, {4, SetupNavigationMtLangArray}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT_A, u.unit);
        // The second unit setting gets a value that belongs to the other array: 4 beside units 1
        // to 3, and 1 beside unit 4. A page that read the wrong setting would show the wrong texts
        // and fail here.
        pc_SetInt(db->settings, PC_DISTANCE_UNIT_B, u.unit == 4 ? 1 : 4);
        db->anchorRadius = 30;
        ASSERT_NO_FATAL_FAILURE(OpenPage(kRowNavigation, FE_DIALOG_SETUP_NAVIGATION));
        EXPECT_EQ(Position(&SetupNavigationMainWD), (std::pair{0, 217}));
        EXPECT_EQ(Position(&SetupHelpMainWD), (std::pair{0, 185}));
        EXPECT_EQ(SetupNavigationScrollList.items, u.texts);
        // The radius is kept in metres whatever the unit, so 30 is entry 2 in both arrays; only
        // the texts differ.
        EXPECT_EQ(Entry(SetupNavigationScrollList), 2) << "30 m";
        if (u.unit == 4) {
            // The radius shows in its field as the page opens.
            ASSERT_NO_FATAL_FAILURE(Picture("marine_navigation_setup", {&SetupNavigationMainWD, &SetupHelpMainWD},
                                            MarineReferences()));
        }
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
    EXPECT_EQ(SetupNavigationMtLangArray[1], 438);
    EXPECT_EQ(SetupNavigationFtLangArray[3], 443);

    db->anchorRadius = 0;
    // The fix mode is the character '3', not the number 3.
    db->fixMode = '3';
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowNavigation, FE_DIALOG_SETUP_NAVIGATION));
    EXPECT_EQ(Entry(SetupNavigationScrollList), 0);
    // Up from the calibration row wraps to the anchor row, down back.
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    EXPECT_EQ(Row(&SetupNavigationMainWD), 1);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(Row(&SetupNavigationMainWD), 0);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // The alarm steps below only work on the anchor row, so the test stops here if the focus is
    // elsewhere.
    ASSERT_EQ(db->optEvent.itemIndex, 1);
    // With the fix: left from "Off" is 50 m, the alarm set at the ship.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    // Left from entry 0 wraps to entry 3, the last one, and Right from there wraps back to 0,
    // which also switches the alarm off.
    EXPECT_EQ(Entry(SetupNavigationScrollList), 3);
    EXPECT_EQ(static_cast<uint8_t>(db->anchorRadius), 50);
    EXPECT_EQ(fe_GetAnchorActiveStatus(), 1);
    EXPECT_EQ(db->chartSettingsChanged, 1);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Entry(SetupNavigationScrollList), 0);
    EXPECT_EQ(fe_GetAnchorActiveStatus(), 0);
    // Without it: warning 34, the alarm off and the list back on "Off".
    db->fixStatus = FE_FIX_NONE;
    // With a fix this key would step from entry 0 to entry 1. Here the choice is refused: the list
    // returns to entry 0, the warning is raised and the page stays open.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Entry(SetupNavigationScrollList), 0);
    EXPECT_EQ(fe_GetAnchorActiveStatus(), 0);
    EXPECT_TRUE(Pending(FE_WARNING_NO_3D_FIX));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_NAVIGATION);
}

// Changing the unit has to work out the contour values again from the stored indexes, without
// touching the indexes.
TEST_F(MarineSetup, TheDepthUnitWrapsRelabelsTheDisplayListsAndAppliesBothContoursAgain)
{
    pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);
    db->settings[PC_SAFETY_POSITION] = 1;
    db->settings[PC_DEPTH_CONTOUR_POSITION] = 2;
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowUnits, FE_DIALOG_SETUP_UNITS_LANG));
    EXPECT_EQ(Position(&SetupUnitsLangMainWD), (std::pair{0, 161}));
    EXPECT_EQ(Position(&SetupHelpMainWD), (std::pair{0, 129}));
    // The choice is the unit less one, so unit 1 is choice 0.
    EXPECT_EQ(Choice(&SetupUnitsLangMainWD, kDepthChoice), 0) << "\"m\"";
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_EQ(Row(&SetupUnitsLangMainWD), kMarineUnitsRowDepth);
    // Units run from 1 to 3 and wrap: Left from 1 gives 3, Right from 3 gives 1. Safety index 1
    // and contour index 2 name the same depth, so both columns are equal in each step: 10 in unit
    // 1, 30 in unit 2 and 5 in unit 3.
    const struct {
        uint8_t key;
        int32_t unit;
        int32_t safety, contour;   // the contours applied in the unit
    } steps[] = {{kLeftKey, 3, 5, 5}, {kRightKey, 1, 10, 10}, {kRightKey, 2, 30, 30}, {kRightKey, 3, 5, 5}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.unit);
        ASSERT_NO_FATAL_FAILURE(Press(s.key));
        EXPECT_EQ(Setting(PC_DEPTH_UNIT), s.unit);
        EXPECT_EQ(Choice(&SetupUnitsLangMainWD, kDepthChoice), s.unit - 1);
        EXPECT_EQ(db->settings[PC_SAFETY_CONTOUR], s.safety);
        EXPECT_EQ(db->settings[PC_DEPTH_CONTOUR], s.contour);
        EXPECT_EQ(db->settings[PC_SAFETY_POSITION], 1) << "the indexes stay";
        EXPECT_EQ(db->settings[PC_DEPTH_CONTOUR_POSITION], 2);
    }
    ASSERT_NO_FATAL_FAILURE(Picture("marine_units_language", {&SetupUnitsLangMainWD, &SetupHelpMainWD},
                                    MarineReferences()));
    // Clears the record of the steps above, so that the next read shows only what closing the page
    // stores.
    Backups();
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(Backups(), std::vector<int32_t>{0});
    // The display setup in fathoms on the same indexes.
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    // Closing the page leaves the units row, 4, current; three Ups lead from there to row 1.
    ASSERT_EQ(fe_GetCurrSetupMenuItem(), kRowDisplay);
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    // Unit 3 was the last one chosen. Safety index 1 and contour index 2 both lead to text 398
    // there, which shows that the display lists were filled for the new unit.
    EXPECT_EQ(SetupDisplayMainSafetyDepthScrollList.items[Entry(SetupDisplayMainSafetyDepthScrollList)], 398);
    EXPECT_EQ(SetupDisplayMainDepthContScrollList.items[Entry(SetupDisplayMainDepthContScrollList)], 398);
}

TEST_F(MarineSetup, ElevenLanguagesNumberedByTheirEntries)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowUnits, FE_DIALOG_SETUP_UNITS_LANG));
    // Only five of the eleven entries are visible at a time, so reaching the last entry from the
    // first also has to scroll the list.
    EXPECT_EQ(SetupUnitsLangMainScrollList.count, 11);
    EXPECT_EQ(SetupUnitsLangMainScrollList.visible, 5);
    EXPECT_EQ(SetupUnitsLangMainScrollList.itemWidth, 19);
    EXPECT_EQ(Entry(SetupUnitsLangMainScrollList), 0);
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    ASSERT_EQ(Row(&SetupUnitsLangMainWD), kMarineUnitsRowLanguage);
    // Left from "En" is "Gr".
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(SetupUnitsLangMainScrollList.items[Entry(SetupUnitsLangMainScrollList)], 221);
    // The list position and the language setting are stored separately and have to agree: wrapping
    // left from 0 gives 10 in both.
    EXPECT_EQ(db->settings[PC_LANGUAGE_POSITION], 10);
    EXPECT_EQ(Setting(PC_LANGUAGE), 10);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(db->settings[PC_LANGUAGE_POSITION], 0);
    // Starts from entry 0 again: the first Left wraps to 10, the second goes to 9.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(db->settings[PC_LANGUAGE_POSITION], 9) << "\"No\"";
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    // The page was left on entry 9, so the test goes back to language 0 and sets the stored
    // position to match.
    ASSERT_NO_FATAL_FAILURE(UseLanguage(0));
    db->settings[PC_LANGUAGE_POSITION] = 0;
}

TEST_F(MarineSetup, StoredValuesOutsideTheListsOpenThePagesWithoutFailing)
{
    // Each value lies outside its list: languages end at 10, depth units at 3 and distance units
    // at 4, and the anchor list has no entry for 20.
    db->settings[PC_LANGUAGE_POSITION] = 40;
    pc_SetInt(db->settings, PC_DEPTH_UNIT, 9);
    db->chartMode = FE_CHART_MODE_SEA;
    pc_SetInt(db->settings, PC_DISTANCE_UNIT_A, 12);
    db->anchorRadius = 20;
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowUnits, FE_DIALOG_SETUP_UNITS_LANG));
    EXPECT_EQ(Entry(SetupUnitsLangMainScrollList), 0);
    // Entry 0 alone would look like a real choice of the first language; the missing highlight
    // tells the two cases apart.
    EXPECT_EQ(SetupUnitsLangMainScrollList.highlightDrawn, 0) << "no language chosen";
    EXPECT_EQ(Choice(&SetupUnitsLangMainWD, kDepthChoice), 0) << "read as metres";
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_DISTANCE_UNITS);
    // A stored 12 is shown on the last row, the one that belongs to unit 4.
    EXPECT_EQ(Row(&DistanceUnitsWD), 3) << "\"Metric\"";
    // One key each for the distance units, the units page and the setup main window, which ends in
    // the plan.
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
    ASSERT_EQ(db->status, FE_ST_PLAN);
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowNavigation, FE_DIALOG_SETUP_NAVIGATION));
    EXPECT_EQ(Entry(SetupNavigationScrollList), 0) << "a radius the list has not";
}

TEST_F(MarineSetup, FourDistanceUnitsEachStoredAsItsRowPlusOne)
{
    db->chartMode = FE_CHART_MODE_SEA;
    pc_SetInt(db->settings, PC_DISTANCE_UNIT_A, 1);
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowUnits, FE_DIALOG_SETUP_UNITS_LANG));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_DISTANCE_UNITS);
    EXPECT_EQ(Position(&DistanceUnitsWD), (std::pair{0, 23}));
    EXPECT_EQ(Row(&DistanceUnitsWD), 0) << "\"Nautical (NM,kts,ft)\"";
    // Starts at 2 because unit 1 is already stored and its row current. Each round goes one row
    // down from the unit before, so unit 2 is taken from row 1 and unit 4 from row 3.
    for (int32_t unit = 2; unit <= 4; ++unit) {
        SCOPED_TRACE(unit);
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        // Enter both stores the unit and returns to the units page.
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_UNITS_LANG);
        EXPECT_EQ(Setting(PC_DISTANCE_UNIT_A), unit);
        EXPECT_EQ(fe_GetCurrentDistUnit(db), unit);
        // Opens the list again to check that it starts on the stored unit's row; the next round's
        // Down depends on that row.
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        EXPECT_EQ(Row(&DistanceUnitsWD), unit - 1);
    }
}

TEST_F(MarineSetup, TheWindowLayoutHasSixWindowsWithTheirPictures)
{
    // In the order of the rows on the page, because the row number is used as the index into this
    // array.
    const size_t words[] = {PC_SATELLITE_WINDOW, PC_POSITION_WINDOW, PC_GENERAL_INFO_WINDOW,
                            PC_RUNWAY_WINDOW,    PC_TRIP_WINDOW,     PC_3D_WINDOW};
    // Only 1 means that a window is off. The 0 for the runway window tests that a value other than
    // 1 and 2 still shows as on.
    const int32_t stored[] = {1, 2, 1, 0, 2, 1};
    for (size_t i = 0; i < std::size(words); ++i) {
        pc_SetInt(db->settings, words[i], stored[i]);
    }
    ASSERT_NO_FATAL_FAILURE(OpenPage(kRowWindows, FE_DIALOG_SETUP_WINDOWS));
    EXPECT_EQ(Position(&SetupWindowsMainWD), (std::pair{0, 145}));
    EXPECT_EQ(Position(&SetupHelpMainWD), (std::pair{0, 113}));
    EXPECT_EQ(Position(&SetupWindowsBmpWD), (std::pair{0, 17}));
    for (int32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(Choice(&SetupWindowsMainWD, row), stored[row] == 1 ? kChoiceOff : kChoiceOn) << row;
    }
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Picture("marine_window_layout", {&SetupWindowsMainWD, &SetupHelpMainWD, &SetupWindowsBmpWD},
                                    MarineReferences()));
    // The picture left the focus on row 2, so the loop runs over rows 2, 3, 4, 5, 0 and 1. Every
    // row is switched once, and the Down on row 5 has to wrap to row 0.
    for (int32_t row = 2; row < 8; ++row) {
        SCOPED_TRACE(row % 6);
        ASSERT_EQ(Row(&SetupWindowsMainWD), row % 6);
        const int32_t before = Setting(words[row % 6]);
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        // A stored 1 becomes 2 and anything else becomes 1, so the runway window's 0 turns into 1,
        // which is off.
        EXPECT_EQ(Setting(words[row % 6]), before == 1 ? 2 : 1);
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    // Drops the record up to here, so that the two backups counted below both come from leaving
    // the page.
    Backups();
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ExpectSetupMain(kRowWindows);
    EXPECT_EQ(Backups().size(), 2U) << "on closing and after the change";
}

} // namespace
