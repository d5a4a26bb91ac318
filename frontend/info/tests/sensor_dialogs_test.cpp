// The dialogs that send to the sensor board: the two-step compass
// calibration and the altitude reference.
#include "frontend/info/tests/info_fixture.h"
#include "frontend/info/tests/instrument_pages.h"

#include "frontend/info/fe_compasscalib.h"
#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setaltitude.h"
#include "frontend/info/wm_instruments.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_status.h"

#include "platform/ktx_task.h"
#include "ui/win_textfield.h"

#include <vector>

namespace {

// The command codes that stand first in each body returned by Sent().
constexpr int32_t kSensorCommand = 12, kAltitudeCommand = 11;
// The id of the dialog the tests pretend to come from; both dialogs have to go back to it when
// they close.
constexpr int32_t kSetupNavigation = 62;

// Both dialogs keep their progress in globals such as CalibInfo, FromNavStatus and
// fe_AltitudeReference, which outlive a test. The fixture therefore sets the starting state
// itself, and the tests read those globals directly.
class SensorDialogs : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(CreateInstrumentPages());
        AlarmDescr = fe_InitialAlarmDescr;
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_NAV;
        // The current dialog is the navigation setup and 56 the one before it. Opening a dialog
        // must move 62 into previousId, which shows that the id was taken from here.
        db->optEvent = FeOptEvent{kSetupNavigation, 56, 0, FE_ITEMS_SETUP, 0, 0};
        FromNavStatus = 0;
        fe_AltitudeReference = {0, 0.0};
        // Discards commands sent during the set-up, so that the first Sent() of a test holds only
        // its own.
        Commands();
    }
    // Closes all three windows even when a test stopped half-way with one open. They are usually
    // closed already, so only a fatal status counts, and EXPECT lets the later closes run after a
    // failure. The base class comes last because db is still needed.
    void TearDown() override
    {
        EXPECT_FALSE(ktx_IsFatal(fe_CloseCompassCalibWin(db)));
        EXPECT_FALSE(ktx_IsFatal(fe_CloseSetAltitudeWin(db)));
        EXPECT_FALSE(ktx_IsFatal(fe_CloseSetAltitudeHelpWin(db)));
        AlarmDescr = fe_InitialAlarmDescr;
        InfoTest::TearDown();
    }

    // The bodies of the sensor commands sent since the last call: the
    // command code and the words after it.
    static std::vector<std::vector<int32_t>> Sent(int32_t words)
    {
        std::vector<std::vector<int32_t>> sent;
        for (const SentCommand& c : Commands()) {
            std::vector<int32_t> body{c.code};
            for (int32_t i = 0; i < words; ++i) {
                body.push_back(c.Word(4 * static_cast<size_t>(i)));
            }
            sent.push_back(body);
        }
        return sent;
    }
    using Bodies = std::vector<std::vector<int32_t>>;

    // Plays one report of the sensor board: the status is put where the dialog reads it, and one
    // update is run. The dialog advances only through such updates, never by itself.
    KtxStatus Status(int32_t status)
    {
        fe_CompassCalibStatus = status;
        return fe_UpdateCompassCalibWin(db);
    }

    // The LED's picture, as the ink at its centre in draw area 0.
    uint16_t Led() const
    {
        const Rgb565Image screen = FrameBuffer();
        // The centre is x 206, y 181. The picture's rows run the other way from y, so the pixel is
        // in row 319 - 181 = 138 of 240 pixels each, at index 33326.
        const int32_t x = 10 + 180 + 16, y = 160 + 5 + 16;
        return screen.pixels[static_cast<size_t>((319 - y) * 240 + x)];
    }

    // Returns a copy of the text, so the result stays usable after the window is closed.
    static std::string FieldText()
    {
        const auto* field = static_cast<const TextFieldControl*>(
            SetAltitudeWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control);
        return field->text;
    }
    // Refers to the control of the window itself, so the tests use it only between opening and
    // leaving.
    static const TextFieldControl& AltitudeField()
    {
        return *static_cast<const TextFieldControl*>(
            SetAltitudeWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control);
    }
};

// ---- Compass calibration ----

TEST_F(SensorDialogs, ACalibrationRunsItsTwoSteps)
{
    ASSERT_EQ(fe_OpenCompassCalibWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_COMPASS_CALIB);
    EXPECT_EQ(db->optEvent.previousId, kSetupNavigation);
    EXPECT_TRUE(Shown(CompassCalibWD));
    EXPECT_EQ(CalibInfo.step, 1);

    // Select twice in step 1: one start command.
    ASSERT_EQ(fe_SelectOptOnCompassCalibWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnCompassCalibWin(db), KTX_SUCCESS);
    EXPECT_EQ(Sent(1), (Bodies{{kSensorCommand, FE_CALIB_START_STEP1}}));
    // A finish before the step was seen running completes nothing.
    ASSERT_EQ(Status(FE_CALIB_FINISHED), KTX_SUCCESS);
    EXPECT_EQ(CalibInfo.step1Done, 0);
    EXPECT_EQ(CalibInfo.step, 1);

    // Running: the LED flips once 101 ticks have passed, not before.
    CalibInfo.ledToggled = KTX_Retrieve_Clock() - 101;
    ASSERT_EQ(Status(FE_CALIB_RUNNING), KTX_SUCCESS);
    EXPECT_EQ(CalibInfo.step1Running, 1);
    EXPECT_EQ(CalibInfo.ledState, 1);
    const uint16_t on = Led();
    ASSERT_NO_FATAL_FAILURE(Picture("calibration_step1_led_on", {&CompassCalibWD}));
    ASSERT_EQ(Status(FE_CALIB_RUNNING), KTX_SUCCESS);
    EXPECT_EQ(CalibInfo.ledState, 1) << "too early";
    CalibInfo.ledToggled = KTX_Retrieve_Clock() - 101;
    ASSERT_EQ(Status(FE_CALIB_RUNNING), KTX_SUCCESS);
    EXPECT_EQ(CalibInfo.ledState, 0);
    // Compares the drawn pixel with the one taken while the LED was on, so a state that changes
    // without being redrawn fails here.
    EXPECT_NE(Led(), on);
    ASSERT_NO_FATAL_FAILURE(Picture("calibration_step1_led_off", {&CompassCalibWD}));

    ASSERT_EQ(Status(FE_CALIB_FINISHED), KTX_SUCCESS);
    EXPECT_EQ(CalibInfo.step1Done, 1);
    EXPECT_EQ(CalibInfo.step, 2);
    EXPECT_EQ(CalibInfo.ledState, 0);
    ASSERT_NO_FATAL_FAILURE(Picture("calibration_step2", {&CompassCalibWD}));

    ASSERT_EQ(fe_SelectOptOnCompassCalibWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnCompassCalibWin(db), KTX_SUCCESS);
    EXPECT_EQ(Sent(1), (Bodies{{kSensorCommand, FE_CALIB_START_STEP2}}));
    // Step 2 needs a running status of its own; the one seen in step 1 does not count for it.
    ASSERT_EQ(Status(FE_CALIB_FINISHED), KTX_SUCCESS);
    EXPECT_EQ(CalibInfo.step2Done, 0) << "not seen running";
    ASSERT_EQ(Status(FE_CALIB_RUNNING), KTX_SUCCESS);
    EXPECT_TRUE(Shown(CompassCalibWD));
    ASSERT_EQ(Status(FE_CALIB_FINISHED), KTX_SUCCESS);

    // Done: the window closes and says so.
    EXPECT_FALSE(Shown(CompassCalibWD));
    // Warnings are numbered from 1 and the table from 0, hence the - 1.
    EXPECT_NE(AlarmDescr.entries[FE_WARNING_COMPASS_CALIBRATED - 1].state, FE_ALARM_IDLE);
    EXPECT_EQ(db->optEvent.dialogId, kSetupNavigation);
    EXPECT_EQ(db->optEvent.previousId, FE_DIALOG_COMPASS_CALIB);
    // A calibration that ran to its end closes without sending an abort.
    EXPECT_TRUE(Sent(1).empty());
}

TEST_F(SensorDialogs, LeavingAbortsOnlyARunningStep)
{
    // Each case brings the freshly opened dialog to one point and says whether leaving there must
    // send an abort. The functions take the database as an argument because a lambda that captures
    // cannot become a plain function pointer.
    const struct {
        const char* when;
        void (*before)(FrontEndDBase*);
        bool abort;
    } cases[] = {
        {"before any start", [](FrontEndDBase*) {}, false},
        {"during step 1", [](FrontEndDBase* d) { ASSERT_EQ(fe_SelectOptOnCompassCalibWin(d), KTX_SUCCESS); }, true},
        {"after step 1, before step 2",
         [](FrontEndDBase* d) {
             ASSERT_EQ(fe_SelectOptOnCompassCalibWin(d), KTX_SUCCESS);
             fe_CompassCalibStatus = FE_CALIB_RUNNING;
             ASSERT_EQ(fe_UpdateCompassCalibWin(d), KTX_SUCCESS);
             fe_CompassCalibStatus = FE_CALIB_FINISHED;
             ASSERT_EQ(fe_UpdateCompassCalibWin(d), KTX_SUCCESS);
             ASSERT_EQ(CalibInfo.step, 2);
         },
         false},
        {"during step 2",
         [](FrontEndDBase* d) {
             // Step 2 is entered by writing the flags that a finished step 1 leaves, which saves
             // running it; the select then sends the start of step 2.
             CalibInfo.step = 2;
             CalibInfo.step1Sent = CalibInfo.step1Running = CalibInfo.step1Done = 1;
             ASSERT_EQ(fe_SelectOptOnCompassCalibWin(d), KTX_SUCCESS);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        db->optEvent.dialogId = kSetupNavigation;
        ASSERT_EQ(fe_OpenCompassCalibWin(db), KTX_SUCCESS);
        c.before(db);
        // Drops the start commands of the preparation, so that Sent() below holds only what the
        // leave sent.
        Commands();
        ASSERT_EQ(fe_LeaveOptOnCompassCalibWin(db), KTX_SUCCESS);
        EXPECT_EQ(Sent(1), c.abort ? (Bodies{{kSensorCommand, FE_CALIB_ABORT}}) : Bodies{});
        if (c.abort) {
            // This holds for an abort during step 1 as well, where no step 2 was ever started.
            EXPECT_EQ(CalibInfo.step2Sent, 1) << "an abort counts as step 2's command";
        }
        EXPECT_FALSE(Shown(CompassCalibWD));
        EXPECT_EQ(db->optEvent.dialogId, kSetupNavigation);
    }
    EXPECT_EQ(fe_SelectOptOnCompassCalibWin(nullptr), FE_INFO_NO_DATABASE);
}

// ---- Set altitude ----

TEST_F(SensorDialogs, TheAltitudeFieldInMetresAndFeet)
{
    // Units 2 and 4 show metres, 1 and 3 feet. Values are cut, not rounded: 1234.7 gives 1234, and
    // 1000 m, about 3280.8 ft, gives 3280. Below zero the field shows 0, and above 8848 m it stays
    // at 8848. That limit is about 29028 ft, so feet need a fifth digit, and the wider field
    // starts 5 pixels further left.
    const struct {
        int32_t unit;
        double altitude;
        int32_t x;
        int32_t digits;
        int32_t shown;
        int32_t label;
        const char* picture;
    } cases[] = {
        {4, 1234.7, 40, 4, 1234, 15, "set_altitude_metres"},
        {2, -430.0, 40, 4, 0, 15, nullptr},
        {2, 9000.0, 40, 4, 8848, 15, nullptr},
        {3, 1000.0, 35, 5, 3280, 69, "set_altitude_feet"},
        {1, -430.0, 35, 5, 0, 69, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " altitude " << c.altitude);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        db->sensorData.altitude = {c.altitude, 1};
        ASSERT_EQ(fe_OpenSetAltitudeWin(db), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SET_ALTITUDE);
        EXPECT_EQ(db->optEvent.previousId, kSetupNavigation);
        EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_SETUP);
        EXPECT_EQ(db->optEvent.itemIndex, 0);
        EXPECT_TRUE(Shown(SetAltitudeWD));
        EXPECT_TRUE(Shown(SetAltitudeHelpWD));
        const TextFieldControl& field = AltitudeField();
        EXPECT_EQ(field.core.x, c.x);
        EXPECT_EQ(field.length, c.digits);
        // Compared as a number, so leading zeros in the text make no difference.
        EXPECT_EQ(std::stoi(FieldText()), c.shown);
        EXPECT_EQ(field.selected, 1);
        EXPECT_EQ(field.cursor, 0);
        EXPECT_EQ(TextCode(&SetAltitudeWD, 0), c.label);
        // Only one case for each unit of length has a picture; the limits are checked by value
        // alone.
        if (c.picture) {
            ASSERT_NO_FATAL_FAILURE(Picture(c.picture, {&SetAltitudeWD, &SetAltitudeHelpWD}));
        }
        ASSERT_EQ(fe_LeaveOptOnSetAltitudeWin(db), KTX_SUCCESS);
        db->optEvent.dialogId = kSetupNavigation;
    }
}

TEST_F(SensorDialogs, SelectSendsTheReferenceAndLeaveSendsNothing)
{
    // The metres pass through the shown unit: 304.9 m is shown as 1000 ft, which is 304.8 m again
    // and is sent as 304. The case with altitude 0 has to stay last, because the check after the
    // loop expects the reference it leaves.
    const struct {
        int32_t unit;
        double altitude;
        int32_t metres;
    } cases[] = {{3, 304.9, 304}, {4, 1500.0, 1500}, {1, 0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        db->sensorData.altitude = {c.altitude, 1};
        ASSERT_EQ(fe_OpenSetAltitudeWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_SelectOptOnSetAltitudeWin(db), KTX_SUCCESS);
        EXPECT_EQ(Sent(2), (Bodies{{kAltitudeCommand, c.metres, 77}}));
        EXPECT_EQ(fe_AltitudeReference.set, 1);
        // The reference is a floating-point value and may keep a fraction that the command does
        // not carry, so only its whole metres are compared.
        EXPECT_EQ(static_cast<int32_t>(fe_AltitudeReference.metres), c.metres);
        EXPECT_FALSE(Shown(SetAltitudeWD));
        EXPECT_FALSE(Shown(SetAltitudeHelpWD));
        EXPECT_EQ(db->optEvent.dialogId, kSetupNavigation);
        EXPECT_EQ(db->optEvent.previousId, FE_DIALOG_SET_ALTITUDE);
        EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_LIST);
        db->optEvent.previousId = 56;
    }

    // The keys edit the field; leaving keeps the reference sent before.
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
    db->sensorData.altitude = {1500.0, 1};
    ASSERT_EQ(fe_OpenSetAltitudeWin(db), KTX_SUCCESS);
    // The cursor starts on the leftmost digit, so one step in direction 1 adds a thousand: 1500
    // becomes 2500.
    db->optEvent.direction = 1;
    ASSERT_EQ(fe_MoveOptOnSetAltitudeWin(db), KTX_SUCCESS);
    EXPECT_EQ(std::stoi(FieldText()), 2500);
    ASSERT_EQ(fe_LeaveOptOnSetAltitudeWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Sent(2).empty());
    // Still the 0 sent by the last case above, neither the 1500 the dialog opened with nor the
    // edited 2500.
    EXPECT_EQ(fe_AltitudeReference.metres, 0.0);
    EXPECT_FALSE(Shown(SetAltitudeWD));
    EXPECT_EQ(db->optEvent.dialogId, kSetupNavigation);
}

TEST_F(SensorDialogs, OpenedOutsideTheDialogStatusItGoesBack)
{
    // Opened from the navigation status, the dialog has to switch to the dialog status itself and
    // note that in FromNavStatus. The leave uses the mark to switch back and clears it, so the
    // next opening starts afresh.
    db->status = FE_ST_NAV;
    db->previousStatus = FE_ST_PLAN;
    ASSERT_EQ(fe_OpenSetAltitudeWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_NAV);
    // Dialog 1 is recorded as the one to return to, not the 62 that the fixture left in the event.
    EXPECT_EQ(db->optEvent.previousId, 1);
    EXPECT_EQ(FromNavStatus, 1);
    ASSERT_EQ(fe_LeaveOptOnSetAltitudeWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(FromNavStatus, 0);
    EXPECT_EQ(db->optEvent.dialogId, 1);
}

TEST_F(SensorDialogs, ClosingWithOrWithoutTheNavigationPageDoesNotHalt)
{
    // A copy of the whole window structure, since the second pass overwrites the global one with
    // an empty frame.
    const WD saved = SetupNavigationMainWD;
    for (bool page : {true, false}) {
        SCOPED_TRACE(page ? "the navigation page" : "its empty frame");
        if (!page) {
            SetupNavigationMainWD = WD{};
        }
        ASSERT_EQ(fe_OpenSetAltitudeWin(db), KTX_SUCCESS);
        EXPECT_EQ(fe_SelectOptOnSetAltitudeWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_OpenCompassCalibWin(db), KTX_SUCCESS);
        EXPECT_EQ(fe_LeaveOptOnCompassCalibWin(db), KTX_SUCCESS);
        // Sets the starting dialog again, so that both passes open from the navigation setup.
        db->optEvent.dialogId = kSetupNavigation;
    }
    // Put back before TearDown, whose closes and base clean-up then find the page that SetUp
    // created.
    SetupNavigationMainWD = saved;
}

} // namespace
