// The outdoor chart details through the keys of the display setup's
// "Set Chart Detail" row: the preset and the user ticks stored in the
// settings page, the table reachable only under "User", the chart-boundary
// mode and the backup and redraw on leaving.
#include "frontend/info/tests/display_fixture.h"

namespace {

using fe_display::CurrRowIndex;
using fe_display::FocusObj;
using fe_display::LvxChartDetails;

constexpr int32_t kSki = 0, kUser = 1, kAll = 2;

int32_t Tick(const FrontEndDBase* db, int32_t index)
{
    return pc_GetInt(db->settings, PC_CHART_DETAILS + 4 * static_cast<size_t>(index));
}

class ChartDetailsTest : public DisplayTest {
protected:
    void OpenDetails()
    {
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(3));
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_CHART_DETAILS);
        ASSERT_TRUE(Shown(LVXChartDetailsWD));
    }
    static int32_t Preset()
    {
        int32_t element = -1;
        EXPECT_EQ(WN_TXGetElem(&LVXChartDetailsWD, 0, &element, &scrfull), KTX_SUCCESS);
        return element;
    }
};

TEST_F(ChartDetailsTest, TheTableOpensOnlyUnderUserAndItsTicksAreStoredByTheirSettingsIndex)
{
    pc_SetInt(db->settings, PC_CHART_DETAILS + 4 * 22, 1);   // "Ski Trails" ticked
    ASSERT_NO_FATAL_FAILURE(OpenDetails());
    EXPECT_EQ(FocusObj, fe_display::kFocusPresets);
    EXPECT_EQ(Preset(), kSki);
    EXPECT_EQ(LvxChartDetails[4].user, 1) << "the user ticks loaded";
    EXPECT_EQ(LvxChartDetails[0].user, 0);
    // Under "Ski" down does nothing; up never does.
    for (uint8_t key : {kDownKey, kUpKey}) {
        ASSERT_NO_FATAL_FAILURE(Press(key));
        EXPECT_EQ(FocusObj, fe_display::kFocusPresets);
    }
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_CHART_DETAILS_SELECTION), kUser);
    EXPECT_EQ(Preset(), kUser);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(FocusObj, fe_display::kFocusTable);
    EXPECT_EQ(CurrRowIndex, 0);
    // "Elevation Peaks" (index 21) ticked, then "Chart Boundaries" (row 3,
    // index 12) ticked and unticked.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Tick(db, 21), 1);
    for (int32_t row : {1, 2, 3}) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        EXPECT_EQ(CurrRowIndex, row);
    }
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Tick(db, 12), 1);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Tick(db, 12), 0);
    EXPECT_EQ(Tick(db, 3), 0) << "row 1's word untouched";
    // Down stops on the last row; up from row 0 gives the presets the focus.
    for (int32_t i = 0; i < 12; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    EXPECT_EQ(CurrRowIndex, 12);
    for (int32_t i = 0; i < 12; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    }
    EXPECT_EQ(CurrRowIndex, 0);
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    EXPECT_EQ(FocusObj, fe_display::kFocusPresets);
    // The preset wraps both ways.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_CHART_DETAILS_SELECTION), kSki);
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_CHART_DETAILS_SELECTION), kAll);
}

TEST_F(ChartDetailsTest, LeavingSetsTheBoundaryModeAndSavesAfterAnyMoveKeyOrAnEarlierChange)
{
    const struct {
        int32_t preset;
        int32_t boundariesTicked;
        int32_t mode;
    } modes[] = {{kSki, 1, 1}, {kAll, 0, 2}, {kUser, 1, 2}, {kUser, 0, 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.preset);
        pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, m.preset);
        pc_SetInt(db->settings, PC_CHART_DETAILS + 4 * 12, m.boundariesTicked);
        db->displayMaps = 0;
        ASSERT_NO_FATAL_FAILURE(OpenDetails());
        // Up on the presets changes nothing but still counts as a move.
        ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
        EXPECT_FALSE(Shown(LVXChartDetailsWD));
        EXPECT_TRUE(Shown(LVXSetupDisplayMainWD));
        EXPECT_EQ(db->displayMaps, m.mode);
        EXPECT_EQ(Backups(), std::vector<int32_t>{0});
        EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
        EXPECT_EQ(db->chartSettingsChanged, 0);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
    // Opening does not clear the word: without a key the leave saves only
    // when the display setup changed something before.
    for (int32_t changed : {0, 1}) {
        SCOPED_TRACE(changed);
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(3));
        db->chartSettingsChanged = changed;
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        EXPECT_EQ(db->chartSettingsChanged, changed);
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
        EXPECT_EQ(Backups().size(), static_cast<size_t>(changed));
        EXPECT_EQ((db->redrawRequestBits & REDRAW_REQ_ALWAYS) != 0, changed == 1);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

TEST_F(ChartDetailsTest, AStoredPresetOutsideTheListOpensWithoutAChoice)
{
    pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, 5);
    ASSERT_NO_FATAL_FAILURE(OpenDetails());
    EXPECT_EQ(FocusObj, fe_display::kFocusPresets);
    EXPECT_EQ(fe_display::storedPreset(db), -1);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(FocusObj, fe_display::kFocusPresets) << "no table without \"User\"";
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_CHART_DETAILS_SELECTION), kSki);
    EXPECT_EQ(Preset(), kSki);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->displayMaps, 1);
}

} // namespace
