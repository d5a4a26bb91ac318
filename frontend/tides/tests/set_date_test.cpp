// The set-date window over the tide and current windows (mode 0), opened
// instead of them when no date is known, and for the general information
// window (mode 1): reading its text, the year steps, accepting and leaving,
// and its pictures.
#include "frontend/tides/tests/tide_fixture.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/info/wm_generalinfo.h"

#include <cstdint>

namespace {

using namespace chartwriter;

// Drives the set-date dialog with the fixture's key presses and checks what each one leaves in the
// event record, the window states, the station's date and the front end's own date. Dialog 43 is
// the set-date window; 41 and 42 are the tide and current windows it returns to. The event's
// itemKind carries the mode, and its itemIndex the cursor's place in the text. A test opens the
// dialog, may overwrite the text and cursor directly, then sends a key. The helpers assert inside
// void functions, so callers wrap them, or a failure would end only the helper.
class SetDateTest : public TideTest {
protected:
    void SetText(const char* text, int32_t element)
    {
        ASSERT_EQ(WN_TFSetTextString(&SetDateWD, 0, text, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(WN_TFSetElem(&SetDateWD, 0, element, &scrfull), KTX_SUCCESS);
    }
    // ENTER in the tide window opens the dialog. The id check stops the test here otherwise,
    // before later keys go to the wrong window.
    void OpenOverTide()
    {
        ASSERT_NO_FATAL_FAILURE(OpenTide());
        ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
        ASSERT_EQ(db->optEvent.dialogId, 43);
    }
};

TEST_F(SetDateTest, TheTextReadsAsADate)
{
    struct Case {
        const char* text;
        KtxStatus status;
        int32_t date;
    };
    // Dates are packed as day, month, year: 14 Dec 26 is 14 * 10000 + 12 * 100 + 26 = 141226, and
    // a leading zero drops out of 010102. A month name that is not recognized counts as January,
    // and case matters: "31 jun 25" passes as 31 January, while "31 Jun 25" fails because June has
    // 30 days.
    const Case cases[] = {{"14 Dec 26", KTX_SUCCESS, 141226}, {"01 Jan 02", KTX_SUCCESS, 10102},
                          {"29 Feb 24", KTX_SUCCESS, 290224}, {"07 Xyz 30", KTX_SUCCESS, 70130},
                          {"31 jun 25", KTX_SUCCESS, 310125}, {"31 Jun 25", TCA_DATE_UNCONVERTED, 0},
                          {"29 Feb 25", TCA_DATE_UNCONVERTED, 0}, {"", TCA_DATE_UNCONVERTED, 0}};
    for (const Case& c : cases) {
        int32_t date = 0;
        double value = 0.0;
        EXPECT_EQ(tca_SUB_UnformatDate(c.text, &date, &value), c.status) << c.text;
        // The outputs are compared only on success; the zero dates in the failing cases are
        // fillers.
        if (c.status == KTX_SUCCESS) {
            EXPECT_EQ(date, c.date) << c.text;
            EXPECT_EQ(value, static_cast<double>(c.date)) << c.text;
        }
    }
}

TEST_F(SetDateTest, SelectInTheTideWindowOpensTheSetDateWindowOverIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverTide());
    EXPECT_EQ(db->optEvent.previousId, 41);
    EXPECT_EQ(db->optEvent.itemKind, 0);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    EXPECT_TRUE(Shown(SetDateWD));
    EXPECT_TRUE(Shown(hlpSetDateWD));
    EXPECT_TRUE(Shown(TideWD));
    // The field starts from the fixture's GPS date, 150625.
    EXPECT_EQ(DateText(), "15 Jun 25");
    EXPECT_EQ(DateField().selected, 1);
    EXPECT_EQ(DateField().cursor, 0);
    TidePicture("set_date_over_tide");
}

TEST_F(SetDateTest, TheYearStepsStayWithinTheYearsOfTheData)
{
    struct Case {
        const char* text;
        int32_t element;
        uint8_t key;
        const char* after;
    };
    // The element is a character position in the text: 1 the day's units, 3 the month, 7 and 8 the
    // year's tens and units. Years run from 02 to 50. A tens step that would leave them does
    // nothing (41 + 10 = 51), while a units step wraps inside its decade (30 down gives 39) unless
    // the result is out of range (50 down would give 59). A day the new year lacks is lowered, so
    // 29 Feb 24 becomes 28 Feb 25.
    const Case cases[] = {
        {"15 Jun 32", 7, kUpKey, "15 Jun 42"},   {"15 Jun 41", 7, kUpKey, "15 Jun 41"},
        {"15 Jun 12", 7, kDownKey, "15 Jun 02"}, {"15 Jun 05", 7, kDownKey, "15 Jun 05"},
        {"15 Jun 02", 8, kDownKey, "15 Jun 02"}, {"15 Jun 30", 8, kDownKey, "15 Jun 39"},
        {"15 Jun 50", 8, kDownKey, "15 Jun 50"}, {"15 Jun 49", 8, kUpKey, "15 Jun 40"},
        {"15 Jun 25", 8, kUpKey, "15 Jun 26"},   {"29 Feb 24", 8, kUpKey, "28 Feb 25"},
        {"15 Jun 25", 3, kUpKey, "15 Jul 25"},   {"15 Jun 25", 1, kUpKey, "16 Jun 25"},
        {"15 Jun 25", 5, kUpKey, "15 Jun 25"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenOverTide());
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetText(c.text, c.element));
        ASSERT_NO_FATAL_FAILURE(Key(c.key));
        EXPECT_EQ(DateText(), c.after) << c.text << " at " << c.element;
    }
    // Left and right move the element and keep it in the element word.
    ASSERT_NO_FATAL_FAILURE(SetText("15 Jun 25", 0));
    // The cursor skips the space at 2 and the rest of the month at 4 to 6.
    for (int32_t expected : {1, 3, 7}) {
        ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
        EXPECT_EQ(db->optEvent.itemIndex, expected);
    }
    ASSERT_NO_FATAL_FAILURE(Key(kLeftKey));
    EXPECT_EQ(db->optEvent.itemIndex, 3);
    // The handler is called directly here, as the case needs a direction value set by hand.
    db->optEvent.direction = 5;
    EXPECT_EQ(tca_ProcessSetDateMoveOptEvent(db), TCA_ERR_UNIT);
}

TEST_F(SetDateTest, AcceptingSetsTheStationsAndTheGeneralInformationDates)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverTide());
    // Values other than the expected ones, so the checks below prove that accepting wrote both.
    feDateValue = 1.0;
    feTimeValue = 1.0;
    ASSERT_NO_FATAL_FAILURE(SetText("14 Dec 26", 0));
    ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
    EXPECT_EQ(tca_STATION_GetDate(), 141226);
    EXPECT_EQ(feDateValue, 141226.0);
    EXPECT_EQ(feTimeValue, 0.0);
    EXPECT_EQ(db->optEvent.dialogId, 41);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_FALSE(Shown(SetDateWD));
    EXPECT_FALSE(Shown(hlpSetDateWD));
    EXPECT_EQ(DateField().selected, 0);
    EXPECT_TRUE(Shown(TideWD));
    // The tide window's own date field shows that it was refreshed, not just uncovered.
    EXPECT_EQ(Text(&TideWD, 10), "14 Dec 26");
    // Another day than today: the cursor at midnight, no now line.
    EXPECT_EQ(TideGraph.cursorIndex, 0);
    EXPECT_EQ(TideGraph.nowShown, 0);
    // Leaving changes no date and refreshes the window too.
    ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
    ASSERT_NO_FATAL_FAILURE(SetText("01 Jan 30", 0));
    ASSERT_NO_FATAL_FAILURE(Key(kPageKey));
    EXPECT_EQ(tca_STATION_GetDate(), 141226);
    EXPECT_EQ(db->optEvent.dialogId, 41);
    EXPECT_TRUE(Shown(TideWD));
    EXPECT_FALSE(Shown(SetDateWD));
}

TEST_F(SetDateTest, WithoutAKnownDateTheSetDateWindowOpensFirst)
{
    struct Case {
        double date;
        uint8_t key;
    };
    // Three dates count as unknown: year 51 is past the range, 0.0 is no date, and year 00 is
    // before the range. Each falls back to 01 Jan 02, the first year allowed.
    for (const Case& c : {Case{150651.0, kEnterKey}, Case{0.0, kPageKey}, Case{150600.0, kEnterKey}}) {
        db->gpsDate = c.date;
        ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureRotary));
        EXPECT_EQ(db->status, FE_ST_DIALOG) << c.date;
        EXPECT_EQ(db->optEvent.dialogId, 43) << c.date;
        EXPECT_EQ(db->optEvent.previousId, 1) << c.date;
        EXPECT_EQ(DateText(), "01 Jan 02") << c.date;
        // The fallback is already the station's date before any key, so leaving has a date to show
        // just as accepting does.
        EXPECT_EQ(tca_STATION_GetDate(), 10102) << c.date;
        EXPECT_FALSE(Shown(CurrentWD)) << c.date;
        EXPECT_TRUE(Shown(SetDateWD)) << c.date;
        // Accepting or leaving opens the window for the first time.
        ASSERT_NO_FATAL_FAILURE(Key(c.key));
        EXPECT_EQ(db->optEvent.dialogId, 42) << c.date;
        EXPECT_TRUE(Shown(CurrentWD)) << c.date;
        EXPECT_EQ(Text(&CurrentWD, 19), " 1 Jan 02") << c.date;
        // Closes the station's window so that the next case starts without it.
        ASSERT_NO_FATAL_FAILURE(Key(kPageKey));
        EXPECT_FALSE(Shown(CurrentWD)) << c.date;
    }
}

TEST_F(SetDateTest, OpenedInsteadItSurvivesTheWindowMovesOfTheStatusBar)
{
    // The fix changes while the set-date window stands in for the station's:
    // the front end moves the dialog's windows, the station's among them.
    db->gpsDate = 0.0;
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    ASSERT_EQ(db->optEvent.dialogId, 43);
    int32_t dialog = 0, flag = 0;
    // The close call fills in the dialog and flag that the open call needs to restore the windows,
    // so the order and the pair of variables matter.
    fd_CloseDialogOverMovableWin(db, &dialog, &flag);
    fd_OpenDialogOverMovableWin(db, dialog, flag);
    ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
    EXPECT_EQ(db->optEvent.dialogId, 41);
    EXPECT_TRUE(Shown(TideWD));
    // The flag must be set even if the move already showed the window, since opening then skips
    // only the window call.
    EXPECT_EQ(TideCurrentIsOpened, 1);
    ASSERT_NO_FATAL_FAILURE(Key(kPageKey));
    EXPECT_FALSE(Shown(TideWD));
}

TEST_F(SetDateTest, TheDateShownIsLocalWithTheLocalTimeReference)
{
    pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_ON);
    pc_SetDouble(db->settings, PC_TIME_OFFSET, 20000.0);
    // At 23:30 UTC the positive offset carries the local date past midnight, to the 16th.
    db->gpsTime = 233000.0;
    ASSERT_NO_FATAL_FAILURE(OpenOverTide());
    EXPECT_EQ(DateText(), "16 Jun 25");
}

TEST_F(SetDateTest, ForTheGeneralInformationWindowItSetsOnlyItsDate)
{
    // Opened by the navigation status for the general information window.
    db->status = FE_ST_NAV;
    db->optEvent.dialogId = 43;
    db->optEvent.previousId = 1;
    // A date unlike the one accepted below, so a stray write to the station would show.
    tca_STATION_SetDate(10203);
    ASSERT_NO_FATAL_FAILURE(Run(EV_ACTION));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.itemKind, 1);
    EXPECT_TRUE(Shown(SetDateWD));
    EXPECT_FALSE(Shown(TideWD));
    ASSERT_NO_FATAL_FAILURE(SetText("14 Dec 26", 0));
    // Cleared so that the request checked below can only come from this key.
    db->fullRedrawRequest = 0;
    ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
    EXPECT_EQ(feDateValue, 141226.0);
    EXPECT_EQ(feTimeValue, 0.0);
    EXPECT_EQ(tca_STATION_GetDate(), 10203);
    EXPECT_EQ(db->fullRedrawRequest, 11);
    EXPECT_FALSE(Shown(SetDateWD));
    EXPECT_FALSE(Shown(hlpSetDateWD));
    EXPECT_FALSE(Shown(TideWD));
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    // Leaving: no date changes, the redraw all the same.
    db->status = FE_ST_NAV;
    // Accepting cleared the dialog id, so the request to open is made again.
    db->optEvent.dialogId = 43;
    ASSERT_NO_FATAL_FAILURE(Run(EV_ACTION));
    feDateValue = 5.0;
    db->fullRedrawRequest = 0;
    ASSERT_NO_FATAL_FAILURE(Key(kPageKey));
    EXPECT_EQ(feDateValue, 5.0);
    EXPECT_EQ(db->fullRedrawRequest, 11);
    EXPECT_EQ(db->status, FE_ST_NAV);
}

TEST_F(SetDateTest, OverTheCurrentWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureSecondaryReversing));
    ASSERT_NO_FATAL_FAILURE(Key(kEnterKey));
    // Two steps right take the cursor from 0 through 1 to 3, so the picture has it on the month.
    ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
    ASSERT_NO_FATAL_FAILURE(Key(kRightKey));
    TidePicture("set_date_over_current");
}

} // namespace
