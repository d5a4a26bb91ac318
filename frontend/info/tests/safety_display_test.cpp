// The display setup with safety depth, its chart details with light
// sectors and the 3D display setup, which the outdoor program contains
// without opening: opened and keyed here directly. Rows and their order,
// the depth unit's texts, the warnings' keys and answers, the light-sector
// states, the presets' light-sector modes, and the 3D page's toggles and
// leave without backup.
#include "frontend/info/tests/display_fixture.h"

#include "frontend/core/fe_dialog.h"

namespace {

using namespace fe_display;
// int32_t copies of the choice values, so that they compare with what Choice() returns without a
// cast in each test.
constexpr int32_t kOn = kChoiceOn, kOff = kChoiceOff;

// The tests call the window functions directly instead of sending keys through the program. A key
// is a direction written into db->optEvent, and its effect is read back from the settings, the
// lists' selected entries and the row flags.
class SafetyDisplayTest : public DisplayTest {
protected:
    // The base set-up comes first because db is used right after it, and a fatal failure there
    // ends this one too. The values below are the starting point that the expected steps in the
    // tests count from, for example a safety depth going from index 1 to 2.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DisplayTest::SetUp());
        pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);
        pc_SetInt(db->settings, PC_DISPLAY_MODE, 1);
        // The two depth positions are single bytes holding a list index, so they are written
        // directly; the other settings here are integers and go through pc_SetInt.
        db->settings[PC_SAFETY_POSITION] = 1;
        db->settings[PC_DEPTH_CONTOUR_POSITION] = 0;
        pc_SetInt(db->settings, PC_LIGHT_SECTOR_DETAIL, 1);
        pc_SetInt(db->settings, PC_LIGHT_SECTORS, 1);
    }
    // The handler receives the same db->optEvent that the direction was written to, so code
    // reading it from either argument sees the same key. The status is returned unjudged, and the
    // callers below decide what counts as a failure.
    KtxStatus Key(int32_t direction, KtxStatus (*move)(FrontEndDBase*, FeOptEvent*))
    {
        db->optEvent.direction = direction;
        return move(db, &db->optEvent);
    }
    // Only a fatal status fails the move; other non-success results are accepted. The assertion
    // returns from this helper alone, which is why the tests wrap each call in
    // ASSERT_NO_FATAL_FAILURE.
    void Move(int32_t direction) { ASSERT_FALSE(ktx_IsFatal(Key(direction, fe_MoveOptOnSetupDisplayMainWin))); }
    void Details(int32_t direction) { ASSERT_FALSE(ktx_IsFatal(Key(direction, fe_MoveOptOnChartDetailsWin))); }
    // Opening and focusing are separate steps, and the dialog id is checked after both. Each
    // opening starts on the "Mode" row, list 0 item 0, so the tests count their down keys from
    // there.
    void Open()
    {
        ASSERT_EQ(fe_OpenSetupDisplayMainWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_SetFocusSetupDisplayMainWin(db), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
    }
    // The current row: list and item.
    static std::pair<int32_t, int32_t> Current()
    {
        const int32_t list = currentFlag(SetupDisplayRowFlags, kSdLists);
        int32_t item = -1;
        EXPECT_EQ(WN_TXGetElem(&SetupDisplayMainWD, list, &item, &scrfull), KTX_SUCCESS);
        return {list, item};
    }
    // Reads one byte, as the depth positions are stored, widened so that it compares and prints as
    // a number.
    int32_t Byte(size_t offset) const { return db->settings[offset]; }
};

TEST_F(SafetyDisplayTest, UpAndDownGoThroughTheRowsOfTheSevenListsInOrderBothWays)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Pairs of list and item in the order the down key reaches them. Lists 1 and 5 hold several
    // rows, so there are ten stops for seven lists; the last pair is the wrap from the bottom row
    // back to "Mode".
    const std::vector<std::pair<int32_t, int32_t>> order = {{1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0},
                                                            {5, 0}, {5, 1}, {5, 2}, {6, 0}, {0, 0}};
    for (const auto& row : order) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        EXPECT_EQ(Current(), row);
    }
    // The down loop ended on the last pair, {0, 0}, so the way back starts one before it: the
    // first up gives {6, 0} and the last one {1, 0}.
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        ASSERT_NO_FATAL_FAILURE(Move(kUp));
        EXPECT_EQ(Current(), *it);
    }
    // One more up reaches "Mode" from {1, 0} without wrapping; the up after it tests the wrap at
    // the top.
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    ASSERT_EQ(Current(), (std::pair{0, 0}));
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    EXPECT_EQ(Current(), (std::pair{6, 0})) << "up on \"Mode\" goes to \"GPS Icon\"";
    // Walking over the rows must not count as a change of the chart's settings.
    EXPECT_EQ(db->chartSettingsChanged, 0);
}

TEST_F(SafetyDisplayTest, TheDepthListsShowTheUnitsTextsOverTheSameStoredIndexes)
{
    // Text codes of each list by entry. The contour list has its own first entry, 332, and then
    // the first three safety texts, so the same depth stands one index higher there: 333 is safety
    // entry 0 but contour entry 1. Code 47 closes both lists in each unit.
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
        pc_SetInt(db->settings, PC_DEPTH_UNIT, u.unit);
        // Both positions are set again for each unit because the right keys below change them.
        // Contour index 4 is the last entry, so that one right key shows the wrap.
        db->settings[PC_SAFETY_POSITION] = 1;
        db->settings[PC_DEPTH_CONTOUR_POSITION] = 4;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_TRUE(std::equal(u.safety, u.safety + kDepthEntries, SetupDisplayMainSafetyDepthScrollList.items));
        EXPECT_TRUE(std::equal(u.contour, u.contour + kDepthEntries, SetupDisplayMainDepthContScrollList.items));
        EXPECT_EQ(Entry(SetupDisplayMainSafetyDepthScrollList), 1);
        EXPECT_EQ(Entry(SetupDisplayMainDepthContScrollList), 4);
        // The first down reaches {1, 0}, the safety depth, and the second {1, 1}, the contour;
        // each right key then changes only the byte of its own row.
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_NO_FATAL_FAILURE(Move(kRight));
        EXPECT_EQ(Byte(PC_SAFETY_POSITION), 2) << "the index, whatever the unit";
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_NO_FATAL_FAILURE(Move(kRight));
        EXPECT_EQ(Byte(PC_DEPTH_CONTOUR_POSITION), 0) << "right from \"Off\" wraps to \"All\"";
        EXPECT_EQ(db->chartSettingsChanged, 1);
        // Closed so that the next pass opens the window anew and fills the lists for the next
        // unit.
        ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
    }
}

TEST_F(SafetyDisplayTest, EachRowAppliesItsSettingAndValuesOutsideTheListsOpenWithoutAnEntry)
{
    // In the order of the rows {5, 0}, {5, 1} and {5, 2}, since the loop further down goes one row
    // on for each entry. They are switched off first so that a right key has to turn each one on.
    const size_t toggles[] = {PC_OLD_EYES, PC_OVER_ZOOM, PC_PRESENTATION};
    for (size_t offset : toggles) {
        pc_SetInt(db->settings, offset, PCONST_OFF);
    }
    pc_SetInt(db->settings, PC_DISPLAY_MODE, 3);
    ASSERT_NO_FATAL_FAILURE(Open());
    // The stored mode is not the list index: mode 3 is entry 0, and one step right from it stores
    // mode 1.
    EXPECT_EQ(Entry(SetupDisplayMainModeScrollList), 0) << "mode 3 is \"Bright\"";
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    EXPECT_EQ(Setting(PC_DISPLAY_MODE), 1) << "\"Day\"";
    // Three downs from "Mode" pass {1, 0} and {1, 1} and stop on {2, 0}, the photo overlay.
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
    }
    ASSERT_NO_FATAL_FAILURE(Move(kLeft));
    EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_FULL);
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    // The choice on the window is checked first, and the stored setting only after
    // fe_CloseSubWindowSetup has run.
    EXPECT_EQ(Choice(&SetupDisplayMainWD, kSdRotationChoice), kOn);
    ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_ON);
    // From the rotation row {3, 0}, two downs pass over {4, 0}, which opens the chart details, and
    // reach the first toggle at {5, 0}.
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    for (size_t offset : toggles) {
        ASSERT_NO_FATAL_FAILURE(Move(kRight));
        EXPECT_EQ(Setting(offset), PCONST_ON) << offset;
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
    }
    // The icon is written while the window is open, so the window is closed and opened again to
    // take it up. Nine downs then lead from "Mode" to the last row, {6, 0}.
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 3);
    ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int32_t i = 0; i < 9; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
    }
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    EXPECT_EQ(Setting(PC_OWN_SHIP_ICON), 0) << "3 wraps to 0";
    ASSERT_NO_FATAL_FAILURE(Move(kLeft));
    EXPECT_EQ(Setting(PC_OWN_SHIP_ICON), 3);
    ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);

    // A page from another edition: nothing selected outside a list.
    pc_SetInt(db->settings, PC_DISPLAY_MODE, 7);
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, 9);
    db->settings[PC_SAFETY_POSITION] = 200;
    db->settings[PC_DEPTH_CONTOUR_POSITION] = 5;
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const ScrollList* list : {&SetupDisplayMainModeScrollList, &SetupDisplayMainPhotoOverlayScrollList,
                                   &SetupDisplayMainSafetyDepthScrollList, &SetupDisplayMainDepthContScrollList}) {
        EXPECT_EQ(Entry(*list), -1);
    }
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    // With no entry selected the index is -1, so a step to the right gives 0 and the setting is
    // back inside its list.
    EXPECT_EQ(Byte(PC_SAFETY_POSITION), 0) << "right from none gives the first entry";
}

TEST_F(SafetyDisplayTest, TheWarningKeysCloseOnTwoAndPageAndAnswerOnEnterAndGoto)
{
    // 71 confirmed with GOTO: photos off, then the safety depth moved as the
    // key that raised the warning asked.
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_FULL);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    // The direction is put into the event before the warning is raised, because the answer repeats
    // that key: right moves the safety depth from index 1 to 2. The down key before it made the
    // safety depth the current row.
    db->optEvent.direction = kRight;
    ASSERT_EQ(fe_SetAlarmToShow(71), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(ExpectWarning(71));
    EXPECT_EQ(WarningKey(FE_KEY_GOTO), FE_KEY_CONSUMED);
    EXPECT_FALSE(WarningShown());
    // The confirmed answer has to change the stored setting and the list on the open window alike,
    // otherwise the page would show photos that are off.
    EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_OFF);
    EXPECT_EQ(Entry(SetupDisplayMainPhotoOverlayScrollList), PC_PHOTO_OFF);
    EXPECT_EQ(Byte(PC_SAFETY_POSITION), 2);
    EXPECT_EQ(db->chartSettingsChanged, 1);
    ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);

    // 73 and 74 with ENTER: the safety depth "Off", then the photo step
    // (74 turns rotation off first).
    const struct {
        int32_t warning;
        int32_t rotation;   // after
    } answers[] = {{73, PCONST_ON}, {74, PCONST_OFF}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.warning);
        // Each pass changes all three settings, so they are put back before the window opens. The
        // photos start "Off" to make the step to the right visible as PC_PHOTO_LAND.
        pc_SetInt(db->settings, PC_CHART_ROTATION, PCONST_ON);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
        db->settings[PC_SAFETY_POSITION] = 1;
        ASSERT_NO_FATAL_FAILURE(Open());
        // No down key is sent here, so "Mode" is the current row; the answer still changes the
        // safety depth and the photos.
        db->optEvent.direction = kRight;
        ASSERT_EQ(fe_SetAlarmToShow(a.warning), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(ExpectWarning(a.warning));
        EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(Byte(PC_SAFETY_POSITION), kDepthOff);
        EXPECT_EQ(Entry(SetupDisplayMainSafetyDepthScrollList), kDepthOff);
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_LAND) << "right from \"Off\"";
        EXPECT_EQ(Setting(PC_CHART_ROTATION), a.rotation);
        ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
    }

    // Ids 2 and 8 only close; others and releases do nothing.
    for (int32_t warning : {71, 73, 74}) {
        for (int32_t key : {FE_KEY_OTHER, FE_KEY_PAGE}) {
            // Warning and key in one number for the failure message: 71 with key 8 gives 718.
            // One-digit key ids keep the numbers distinct.
            SCOPED_TRACE(warning * 10 + key);
            db->settings[PC_SAFETY_POSITION] = 1;
            pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_FULL);
            ASSERT_NO_FATAL_FAILURE(Open());
            ASSERT_EQ(fe_SetAlarmToShow(warning), KTX_SUCCESS);
            ASSERT_NO_FATAL_FAILURE(ExpectWarning(warning));
            // The released ENTER and the up key are reported as consumed although they change
            // nothing, so the return value alone does not show that a warning was answered.
            // WarningShown is checked before the closing key for that reason.
            EXPECT_EQ(WarningKey(FE_KEY_ENTER, FE_KEY_RELEASED), FE_KEY_CONSUMED);
            EXPECT_EQ(WarningKey(FE_KEY_UP), FE_KEY_CONSUMED);
            EXPECT_TRUE(WarningShown());
            EXPECT_EQ(WarningKey(key), FE_KEY_CONSUMED);
            EXPECT_FALSE(WarningShown());
            // Closing without an answer leaves both settings as they were before the warning.
            EXPECT_EQ(Byte(PC_SAFETY_POSITION), 1);
            EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_FULL);
            ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
        }
    }
}

// The two answer handlers are called directly with a key event, with no warning on the screen.
// Each pass needs the rotation off at its start, since the first handler toggles it; the second
// handler leaves it off for the next pass.
TEST_F(SafetyDisplayTest, TheRotationAndPhotoAnswersOfTheMarineWarningCoding)
{
    // Photos against rotation: the photos "Off" by the shorter way, then
    // the rotation toggled on.
    for (int32_t photos : {PC_PHOTO_FULL, PC_PHOTO_LAND}) {
        SCOPED_TRACE(photos);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, photos);
        ASSERT_NO_FATAL_FAILURE(Open());
        const FeKeyEvent enter{FE_KEY_ENTER, FE_KEY_PRESSED, 0, 1};
        int32_t event = 0;
        ASSERT_EQ(fe_HandleChartRotOn(&enter, db, &event), FE_KEY_CONSUMED);
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_OFF);
        EXPECT_EQ(Entry(SetupDisplayMainPhotoOverlayScrollList), PC_PHOTO_OFF);
        // The toggled rotation is checked on the window's choice; the sub-window is then closed
        // before the second handler runs.
        EXPECT_EQ(Choice(&SetupDisplayMainWD, kSdRotationChoice), kOn);
        ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
        // Rotation against photos: rotation off, then the photo step.
        db->optEvent.direction = kLeft;
        ASSERT_EQ(fe_HandleAPOnChartRotOn(&enter, db, &event), FE_KEY_CONSUMED);
        EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_OFF);
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_FULL);
        ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
    }
}

// ---- Chart details with light sectors ----

class LightSectorsTest : public SafetyDisplayTest {
protected:
    void OpenDetails()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        // Five downs from "Mode" end on {4, 0}, the chart details row, where the right key opens
        // the window instead of changing a value.
        for (int32_t i = 0; i < 5; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        ASSERT_NO_FATAL_FAILURE(Move(kRight));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_CHART_DETAILS);
        ASSERT_TRUE(Shown(ChartDetailsWD));
    }
};

TEST_F(LightSectorsTest, PresetsSetTheLightSectorModeAndOnlyUserOpensTheTable)
{
    // The state 3 belongs to the user's own details. It differs from the modes 1 and 2 of the
    // other presets, so mode 3 under preset 1 can only come from this setting.
    pc_SetInt(db->settings, PC_LIGHT_SECTOR_DETAIL, 3);
    ASSERT_NO_FATAL_FAILURE(OpenDetails());
    // The flag is 1 while the keys act on the row of presets and 0 once they act on the table
    // below it.
    EXPECT_EQ(bglChartDetailsHorzMoveFlag, 1);
    ASSERT_NO_FATAL_FAILURE(Details(kDown));
    EXPECT_EQ(bglChartDetailsHorzMoveFlag, 1) << "no table under \"Std\"";
    // Three lefts and three rights from preset 0 go once round the presets each way, wrapping at
    // both ends. Presets 0 and 2 give the modes 1 and 2, and preset 1 takes the stored state 3.
    const struct {
        int32_t direction;
        int32_t preset, mode;
    } steps[] = {{kLeft, 2, 2}, {kLeft, 1, 3}, {kLeft, 0, 1}, {kRight, 1, 3}, {kRight, 2, 2}, {kRight, 0, 1}};
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Details(s.direction));
        EXPECT_EQ(Setting(PC_CHART_DETAILS_SELECTION), s.preset);
        EXPECT_EQ(Setting(PC_LIGHT_SECTORS), s.mode) << s.preset;
    }
    // Two rights from preset 0 reach preset 2, where down is refused; one left gives preset 1, the
    // one with the table, and down enters it at row 0.
    ASSERT_NO_FATAL_FAILURE(Details(kRight));
    ASSERT_NO_FATAL_FAILURE(Details(kRight));
    ASSERT_NO_FATAL_FAILURE(Details(kDown));
    EXPECT_EQ(bglChartDetailsHorzMoveFlag, 1) << "nor under \"All\"";
    ASSERT_NO_FATAL_FAILURE(Details(kLeft));
    ASSERT_NO_FATAL_FAILURE(Details(kDown));
    EXPECT_EQ(bglChartDetailsHorzMoveFlag, 0);
    EXPECT_EQ(iglChartDetailsUpDownNdx, 0);
}

TEST_F(LightSectorsTest, FixedRowsArePassedOverAndTheLightSectorsCycleOffAutoOn)
{
    pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, 1);
    ASSERT_NO_FATAL_FAILURE(OpenDetails());
    // The first down only goes from the presets into the table, to row 0; the rows listed next
    // follow from there.
    ASSERT_NO_FATAL_FAILURE(Details(kDown));
    // The numbers left out, such as 1, 3 and 5 to 7, are the fixed rows. Row 20 stands twice
    // because a further down stays on the last row instead of wrapping.
    const int32_t down[] = {2, 4, 8, 10, 11, 12, 13, 16, 18, 19, 20, 20};
    for (int32_t row : down) {
        ASSERT_NO_FATAL_FAILURE(Details(kDown));
        EXPECT_EQ(iglChartDetailsUpDownNdx, row);
    }
    // The way up passes over the same fixed rows and stops on row 8, the light sectors, for the
    // cycle that follows.
    for (int32_t row : {19, 18, 16, 13, 12, 11, 10, 8}) {
        ASSERT_NO_FATAL_FAILURE(Details(kUp));
        EXPECT_EQ(iglChartDetailsUpDownNdx, row);
    }
    // Either key steps 1 -> 3 -> 2 -> 1; the chart's mode follows.
    const struct {
        int32_t direction;
        int32_t state;
    } cycle[] = {{kRight, 3}, {kRight, 2}, {kRight, 1}, {kLeft, 3}, {kLeft, 2}, {kLeft, 1}};
    for (const auto& c : cycle) {
        ASSERT_NO_FATAL_FAILURE(Details(c.direction));
        EXPECT_EQ(Setting(PC_LIGHT_SECTOR_DETAIL), c.state);
        EXPECT_EQ(Setting(PC_LIGHT_SECTORS), c.state);
    }
    // The chart-boundary tick (row 12) sets the boundary mode at once.
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Details(kDown));
    }
    ASSERT_EQ(iglChartDetailsUpDownNdx, 12);
    ASSERT_NO_FATAL_FAILURE(Details(kRight));
    // The details are four-byte words, so row 12 lies 48 bytes past PC_CHART_DETAILS.
    EXPECT_EQ(pc_GetInt(db->settings, PC_CHART_DETAILS + 4 * 12), 1);
    EXPECT_EQ(db->displayMaps, 2);
    // Up through the rows to row 0, then the presets.
    for (int32_t i = 0; i < 6; ++i) {
        ASSERT_NO_FATAL_FAILURE(Details(kUp));
    }
    EXPECT_EQ(iglChartDetailsUpDownNdx, 0);
    ASSERT_NO_FATAL_FAILURE(Details(kUp));
    EXPECT_EQ(bglChartDetailsHorzMoveFlag, 1);
    // Leave: back to the display setup, saved and redrawn.
    Backups();
    db->redrawRequestBits = 0;
    ASSERT_EQ(fe_LeaveOptOnChartDetailsWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
    EXPECT_FALSE(Shown(ChartDetailsWD));
    EXPECT_EQ(db->displayMaps, 2);
    EXPECT_EQ(Backups(), std::vector<int32_t>{0});
    EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
}

// ---- 3D display setup ----

TEST_F(DisplayTest, The3DPageStoresEachToggleAtOnceAndLeavesWithoutABackup)
{
    // In the order of the page's rows 0 to 2; row 3 is the texture mode, which is not a plain
    // on/off word.
    const size_t words[] = {PC_3D_PEAKS, PC_3D_HEIGHTS, PC_3D_HUTS};
    for (size_t w : words) {
        pc_SetInt(db->settings, w, PCONST_OFF);
    }
    fe_PCONST_Set3DTextureMode(db->settings, 2);   // neither 1 nor 3
    fe_setup::iglCurrSetupMenuItem = FE_SETUP_ROW_DISPLAY;
    // Set as a mark: the leave must neither clear it nor act on it, which the end of the test
    // checks.
    db->chartSettingsChanged = 1;
    ASSERT_EQ(fe_OpenSetup_3D_DisplayMainWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SetFocusSetup_3D_DisplayMainWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_3D);
    EXPECT_TRUE(Shown(SetupHelpMainWD));
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(Choice(&Setup_3D_DisplayMainWD, row), kOff);
    }
    EXPECT_EQ(Choice(&Setup_3D_DisplayMainWD, 3), kOn) << "a texture mode other than 1 shows \"On\"";
    // Stricter than the helper of the other windows: here each key must return KTX_SUCCESS, not
    // merely avoid a fatal status.
    auto move = [this](int32_t direction) {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_MoveOptOnSetup_3D_DisplayMainWin(db, &db->optEvent), KTX_SUCCESS);
    };
    // Each word is checked right after its key, while the page is still open, so the value cannot
    // come from the leave. The third down ends on row 3.
    for (size_t w : words) {
        ASSERT_NO_FATAL_FAILURE(move(fe_setup::kRight));
        EXPECT_EQ(Setting(w), PCONST_ON);
        ASSERT_NO_FATAL_FAILURE(move(fe_setup::kDown));
    }
    ASSERT_EQ(Row(&Setup_3D_DisplayMainWD), 3);
    // The page shows mode 2 as "On", so the first key turns it off, which is stored as 1. The
    // second turns it on and stores 3, so the earlier 2 is not kept.
    ASSERT_NO_FATAL_FAILURE(move(fe_setup::kLeft));
    EXPECT_EQ(fe_PCONST_Get3DTextureMode(db->settings), 1);
    ASSERT_NO_FATAL_FAILURE(move(fe_setup::kLeft));
    EXPECT_EQ(fe_PCONST_Get3DTextureMode(db->settings), 3) << "3, not the 2 stored before";
    // Up returns to row 2, whose word the loop turned on; a second right key turns it off again,
    // so right toggles rather than only switching on.
    ASSERT_NO_FATAL_FAILURE(move(fe_setup::kUp));
    ASSERT_NO_FATAL_FAILURE(move(fe_setup::kRight));
    EXPECT_EQ(Setting(PC_3D_HUTS), PCONST_OFF);
    // The leave: the setup main window back, no backup, the word untouched.
    Backups();
    db->redrawRequestBits = 0;
    ASSERT_EQ(fe_SelectOptOnSetup_3D_DisplayMainWin(db, &db->optEvent), KTX_SUCCESS);
    ExpectSetupMain(FE_SETUP_ROW_DISPLAY);
    EXPECT_FALSE(Shown(Setup_3D_DisplayMainWD));
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
    EXPECT_EQ(db->chartSettingsChanged, 1);
    // Its preview.
    ASSERT_EQ(fe_OpenSetup_3D_DisplayPreviewWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(Setup_3D_DisplayPreviewWD));
    ASSERT_EQ(fe_CloseSetup_3D_DisplayPreviewWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(Setup_3D_DisplayPreviewWD));
}

TEST_F(DisplayTest, ANullDatabaseIsRefusedByEveryEntry)
{
    // A valid event goes with the null database, so the refusal can only be due to the database.
    FeOptEvent option{};
    // Tables of function pointers, one for each signature, let one loop check the same status for
    // all of them. A new entry point of either kind only needs its name added.
    KtxStatus (*const withOption[])(FrontEndDBase*, FeOptEvent*) = {
        fe_MoveOptOnLVXSetupDisplayMainWin, fe_LeaveOptOnLVXSetupDisplayMainWin, fe_MoveOptOnLVXChartDetailsWin,
        fe_LeaveOptOnLVXChartDetailsWin,    fe_MoveOptOnSetupDisplayMainWin,     fe_MoveOptOnChartDetailsWin,
        fe_LeaveOptOnChartDetailsWin,       fe_MoveOptOnSetup_3D_DisplayMainWin, fe_LeaveOptOnSetup_3D_DisplayMainWin};
    for (auto f : withOption) {
        EXPECT_EQ(f(nullptr, &option), 0x04000010u);
    }
    KtxStatus (*const plain[])(FrontEndDBase*) = {
        fe_OpenLVXSetupDisplayMainWin, fe_OpenLVXChartDetailsWin,     fe_OpenSetupDisplayMainWin,
        fe_OpenChartDetailsWin,        fe_OpenSetup_3D_DisplayMainWin, fe_OpenSetup_3D_DisplayPreviewWin};
    for (auto f : plain) {
        EXPECT_EQ(f(nullptr), 0x04000010u);
    }
}

} // namespace
