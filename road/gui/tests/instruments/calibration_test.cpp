// The compass calibration window (55) on the real toolkit, driven by the
// sensor board's calibration states as the controller reports them: the
// two steps, the commands posted to the sensor link, the progress symbol's
// blinking, leaving with PAGE, and the step 1 page looked at as a picture.
#include "road/gui/CurrentWindow.h"
#include "road/gui/instruments/CalibrationWin.h"
#include "road/gui/tests/instruments/instrument_calls.h"
#include "road/gui/tests/instruments/instrument_test.h"
#include "road/gui/wm_windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test plays the sensor board and the user by hand: it presses keys, stores a state, runs one
// window update, then reads the window's step fields and the recorded commands. The order that
// completes a step is ENTER, state 1, state 2. Commands and messages pile up in Instruments(),
// which the fixture resets before it opens the window.
constexpr int32_t kEnter = 28, kPage = 47;

class Calibration : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        ResetInstruments();
        // Mode 3 is the car case, so a finished calibration returns to window 4; the PAGE test
        // switches to 5 to get window 46.
        ud_Calls().travelMode = 3;
        ASSERT_EQ(wm_Win55Get()->Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win55Open(wm_Win55Get()), 0x80000000u);
        clock_.ticks = 1000;
    }
    void TearDown() override
    {
        wm_Win55Get()->Hide();
        InstrumentTest::TearDown();
    }
    static CCalibrationWin& W() { return *wm_Win55Get(); }
    // One call is one update, so reporting the same state twice makes the window handle it twice.
    // A failed ASSERT leaves just this helper, and the calling test runs on.
    static void Report(int32_t state)
    {
        Instruments().calibrationState = state;
        ASSERT_EQ(wm_Win55Update(), 0x80000000u) << state;
    }
    // Lists the command kinds in posting order without emptying the record, so a later call
    // returns the earlier commands too. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    static std::vector<int32_t> Commands()
    {
        std::vector<int32_t> commands;
        for (const SENSOR_MESSAGE& m : Instruments().sensorMessages) {
            EXPECT_EQ(m.type, 1);
            EXPECT_EQ(m.value, 0);
            commands.push_back(m.kind);
        }
        return commands;
    }
};

TEST_F(Calibration, BothStepsConfirmedCloseWithTheMessage)
{
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_COMPASS_CALIBRATION);
    EXPECT_EQ(W().step, 1);
    ASSERT_EQ(wm_Win55ProcessKey(kEnter), 0x80000000u);
    ASSERT_EQ(wm_Win55ProcessKey(kEnter), 0x80000000u);
    EXPECT_EQ(Commands(), std::vector<int32_t>{CALIBRATION_START_1}) << "ENTER twice starts step 1 once";
    Report(1);
    EXPECT_EQ(W().step1Confirmed, 1);
    EXPECT_EQ(W().step1Done, 0);
    Report(2);
    EXPECT_EQ(W().step1Done, 1);
    EXPECT_EQ(W().step, 2) << "the step 2 page";
    // The state that ended step 1 is still being reported while the step 2 page waits for ENTER.
    Report(2);
    EXPECT_EQ(W().step2Done, 0) << "step 2 is not started";
    ASSERT_EQ(wm_Win55ProcessKey(kEnter), 0x80000000u);
    EXPECT_EQ(Commands(), (std::vector<int32_t>{CALIBRATION_START_1, CALIBRATION_START_2}));
    // Even after ENTER a 2 may be left over from step 1, so a 1 has to come in between.
    Report(2);
    EXPECT_EQ(W().step2Done, 0) << "done only after confirmed";
    Report(1);
    EXPECT_EQ(W().step2Confirmed, 1);
    EXPECT_TRUE(Instruments().messages.empty());
    Report(2);
    EXPECT_EQ(W().step2Done, 1);
    EXPECT_FALSE(W().IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION) << "car mode goes back to window 4";
    ASSERT_EQ(Instruments().messages.size(), 1u);
    const InstrumentCalls::Message& m = Instruments().messages[0];
    EXPECT_EQ(m.text, 366);
    // 30 + 180 leaves another 30 of the 240 columns, which centres the box.
    EXPECT_EQ(m.x, 30);
    EXPECT_EQ(m.y, 160);
    EXPECT_EQ(m.width, 180);
    EXPECT_EQ(m.autoClose, 1);
}

TEST_F(Calibration, StatesWithoutAStartedStepChangeNothing)
{
    // 1 comes before 2 on purpose: if a confirmation counted without ENTER, this pair would
    // complete step 1 and turn the page.
    for (int32_t state : {1, 2, 0, 3}) {
        Report(state);
    }
    EXPECT_EQ(W().step1Confirmed, 0);
    EXPECT_EQ(W().step1Done, 0);
    EXPECT_EQ(W().step, 1);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Calibration, PageAbortsOnlyARunningStep)
{
    struct Row {
        const char* what;
        std::vector<int32_t> before;   // keys (28) and states (1, 2 as -1, -2)
        std::vector<int32_t> commands; // after PAGE
    };
    const Row rows[] = {
        {"nothing started", {}, {}},
        {"step 1 running", {kEnter}, {CALIBRATION_START_1, CALIBRATION_ABORT}},
        {"step 1 confirmed", {kEnter, -1}, {CALIBRATION_START_1, CALIBRATION_ABORT}},
        {"step 1 done, step 2 not started", {kEnter, -1, -2}, {CALIBRATION_START_1}},
        {"step 2 running", {kEnter, -1, -2, kEnter}, {CALIBRATION_START_1, CALIBRATION_START_2, CALIBRATION_ABORT}},
    };
    for (const Row& row : rows) {
        ResetInstruments();
        // PAGE closed the window in the row before. Opening must also return to step 1, or the
        // last row's first ENTER would start step 2.
        ASSERT_EQ(wm_Win55Open(wm_Win55Get()), 0x80000000u);
        for (int32_t step : row.before) {
            // Key codes are positive, so the sign alone tells the two apart: -2 reports state 2,
            // 28 is pressed as a key.
            if (step < 0) {
                Report(-step);
            } else {
                ASSERT_EQ(wm_Win55ProcessKey(step), 0x80000000u);
            }
        }
        // Set after the window was opened in mode 3, so the expected window 46 shows that the mode
        // is read on leaving.
        ud_Calls().travelMode = 5;
        ASSERT_EQ(wm_Win55ProcessKey(kPage), 0x80000000u);
        EXPECT_EQ(Commands(), row.commands) << row.what;
        EXPECT_FALSE(W().IsShown()) << row.what;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_ROUTE_OPTIONS) << "outdoor modes go back to window 46";
        ud_Calls().travelMode = 3;
    }
}

TEST_F(Calibration, TheProgressSymbolBlinksAtMostOnceASecond)
{
    ASSERT_EQ(wm_Win55ProcessKey(kEnter), 0x80000000u);
    // A fixed starting point for the tick differences below.
    W().lastBlink = 1000;
    struct Row {
        uint32_t ticks;
        int32_t image;
    };
    // The image changes once more than 100 ticks have passed since the last change: 1100 is
    // exactly 100 and keeps 18, 1101 switches to 19 and restarts the count, 1150 is 49 later, 1202
    // and 1303 are 101 later each.
    const Row rows[] = {{1100, 18}, {1101, 19}, {1150, 19}, {1202, 18}, {1303, 19}};
    for (const Row& row : rows) {
        clock_.ticks = row.ticks;
        Report(1);
        EXPECT_EQ(W().progressImage, row.image) << row.ticks;
    }
}

TEST_F(Calibration, TheFirstStepsPage) { ExpectReference(Cut(0, 0, 240, 320), "calibration_step1"); }

} // namespace
