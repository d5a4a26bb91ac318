// The keys of the tide and current windows through the dialog status: the
// day steps and their ends, the cursor, the now line that follows the fix
// and the clock, and leaving for PLAN and NAV.
#include "frontend/tides/tests/tide_fixture.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"

#include <cstdint>

namespace {

using namespace chartwriter;

class TideKeysTest : public TideTest {
protected:
    // The cursor moved three steps right: a refresh puts it back.
    void MarkCursor()
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
        }
    }
};

TEST_F(TideKeysTest, UpAndDownStepTheDayWithinTheYearsOfTheData)
{
    struct Case {
        int32_t start;
        uint8_t key;
        int32_t date;
        bool refreshed;
    };
    const Case cases[] = {
        {150625, kUpKey, 160625, true},   {150625, kDownKey, 140625, true}, {311249, kUpKey, 10150, true},
        {10101, kDownKey, 311200, true},  {311250, kUpKey, 311250, false},  {10100, kDownKey, 10100, false},
        {290224, kUpKey, 10324, true},    {10325, kDownKey, 280225, true},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(OpenTide());
        ASSERT_EQ(tca_STATION_SetDate(c.start), KTX_SUCCESS);
        ASSERT_EQ(tca_UpdateTideOrCurrent(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(MarkCursor());
        const int32_t marked = TideGraph.cursorIndex;
        ASSERT_NO_FATAL_FAILURE(Key(c.key));
        EXPECT_EQ(tca_STATION_GetDate(), c.date) << c.start;
        EXPECT_EQ(TideGraph.cursorIndex != marked, c.refreshed) << c.start;
        ASSERT_EQ(tca_ProcessLeaveTideCurrentEvent(db), KTX_SUCCESS);
    }
    // A station date that is no date.
    tca_STATION_SetDate(0);
    EXPECT_EQ(tca_NextDayTideCurrentEvent(db), TCA_ERR_VALUE);
    tca_STATION_SetDate(320625);
    EXPECT_EQ(tca_PrevDayTideCurrentEvent(db), TCA_ERR_VALUE);
}

TEST_F(TideKeysTest, LeftAndRightMoveTheCursorAQuarterHourAStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureSecondaryReversing));
    ASSERT_EQ(CurrentGraph.cursorIndex, 42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_NO_FATAL_FAILURE(Key(kLeftKey));
    }
    EXPECT_EQ(CurrentGraph.cursorIndex, 0);
    EXPECT_EQ(Text(&CurrentWD, 0), " 0:00");
    ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
    EXPECT_EQ(Text(&CurrentWD, 0), " 0:15");
    for (int i = 0; i < 100; ++i) {
        ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
    }
    EXPECT_EQ(CurrentGraph.cursorIndex, 96);
    EXPECT_EQ(Text(&CurrentWD, 0), "24:00");
    // A paging direction changes nothing.
    db->optEvent.direction = 5;
    EXPECT_EQ(tca_OperateOnTidePrediction(db), KTX_SUCCESS);
    EXPECT_EQ(CurrentGraph.cursorIndex, 96);
    EXPECT_EQ(db->optEvent.dialogId, 42);
}

TEST_F(TideKeysTest, TheNowLineFollowsTheFixAndTheClock)
{
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    ASSERT_EQ(TideGraph.nowShown, 1);
    ASSERT_EQ(TideGraph.nowIndex, 42);
    // New data less than 15 minutes after the line leave it; at 15 it moves.
    struct Step {
        double time;
        int32_t index;
    };
    for (const Step& s : {Step{104400.0, 42}, Step{104459.0, 42}, Step{104500.0, 43}, Step{105900.0, 43},
                          Step{110000.0, 44}}) {
        db->gpsTime = s.time;
        db->tripChanged = 1;
        ASSERT_NO_FATAL_FAILURE(Run(EV_BACKEND_DATA));
        EXPECT_EQ(TideGraph.nowIndex, s.index) << s.time;
        EXPECT_EQ(TideGraph.nowShown, 1) << s.time;
    }
    // The fix lost and regained.
    ASSERT_EQ(tca_ManageNoFix(), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 0);
    ASSERT_EQ(tca_ManageNoFix(), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 0);
    ASSERT_EQ(tca_ManageFix(db), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 1);
    EXPECT_EQ(TideGraph.nowIndex, 44);
    ASSERT_EQ(tca_ManageFix(db), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 1);
    // Regained on another day than the station's: no line.
    ASSERT_EQ(tca_ManageNoFix(), KTX_SUCCESS);
    db->gpsDate = 160625.0;
    ASSERT_EQ(tca_ManageFix(db), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 0);
    // No date known yet: no line either.
    db->gpsDate = 0.0;
    ASSERT_EQ(tca_ManageFix(db), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 0);
    // The line goes when the day changes under it.
    db->gpsDate = kDate;
    ASSERT_EQ(tca_ManageFix(db), KTX_SUCCESS);
    ASSERT_EQ(TideGraph.nowShown, 1);
    db->gpsDate = 160625.0;
    ASSERT_EQ(tca_NewData(db), KTX_SUCCESS);
    EXPECT_EQ(TideGraph.nowShown, 0);
    // Another day shows the cursor at midnight and no line.
    db->gpsDate = kDate;
    ASSERT_NO_FATAL_FAILURE(Key(kUpKey));
    EXPECT_EQ(TideGraph.cursorIndex, 0);
    EXPECT_EQ(TideGraph.nowShown, 0);
}

TEST_F(TideKeysTest, LeavingReturnsToPlanOrNavWithOrWithoutAFix)
{
    struct Case {
        int32_t from;
        int32_t fix;
        int32_t status;
    };
    const Case cases[] = {{FE_ST_PLAN, FE_FIX_OK, FE_ST_PLAN},
                          {FE_ST_PLAN, FE_FIX_NONE, FE_ST_PLAN},
                          {FE_ST_NAV, FE_FIX_OK, FE_ST_NAV},
                          {FE_ST_NAV, FE_FIX_NONE, FE_ST_PLAN}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(OpenTide());
        ASSERT_EQ(db->status, FE_ST_DIALOG);
        db->previousStatus = c.from;
        db->fixStatus = c.fix;
        db->fullRedrawRequest = 0;
        ASSERT_NO_FATAL_FAILURE(Key(kPageKey));
        EXPECT_EQ(db->status, c.status) << c.from << " " << c.fix;
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        EXPECT_FALSE(Shown(TideWD));
        EXPECT_EQ(TideCurrentIsOpened, 0);
        EXPECT_EQ(TideGraph.fillIndex, 0);
        EXPECT_EQ(TideGraph.cursorShown, 0);
        EXPECT_EQ(TideGraph.values[10], TCA_NO_VALUE);
        // The station stays set.
        EXPECT_EQ(tca_STATION_GetSiteCode(), kFixtureSemidiurnal);
        EXPECT_EQ(tca_STATION_GetDate(), 150625);
        db->fixStatus = FE_FIX_OK;
    }
}

TEST_F(TideKeysTest, TheDayStepKeepsTheStationsDateAfterClosing)
{
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    ASSERT_NO_FATAL_FAILURE(Key(kUpKey));
    ASSERT_NO_FATAL_FAILURE(Key(kPageKey));
    EXPECT_EQ(tca_STATION_GetDate(), 160625);
    EXPECT_EQ(tca_STATION_GetSiteQual(), TCA_TIDE_STATION);
}

} // namespace
