// The views that feed the instrument windows and the 3D view, against
// recording windows and 3D entries: the automatic log by travel mode, the
// 3D display decisions with their picture sizes, the compass record in both
// unit systems and the barometer record from recorded sensor sentences.
#include "backend/tests/nmea_sentences.h"
#include "platform/ut_date.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/guidance/guidance_calls.h"
#include "road/gui/tests/guidance/instrument_calls.h"
#include "road/mapreader/ObjectScanner.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/tests/userdata_calls.h"
#include "road/views/RoadViews.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Calls = std::vector<std::string>;

// Drives the views without real windows: a test sets what the navigator, controller and sensor
// board will answer, switches a view on or sends it a change code, then compares the recorded
// window and 3D calls. The inputs and the recording live in shared objects, so SetUp resets them
// before each test. The barometer tests decode sentences into the shared sensor block first and
// then read back the record the view handed to its window. Order matters in the comparisons, since
// the calls are matched as a sequence.
class InstrumentViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGui();
        ResetGuidance();
        ResetInstruments();
        ud_ResetCalls();
        // The 3D tests expect the map to be current again after switching off, so it has to be the
        // window they start from.
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    // Hands out the recorded calls and empties the recording, so each check sees just what
    // happened since the previous one. A step whose calls are not wanted still needs a Taken()
    // after it, or they turn up in the next comparison.
    static Calls Taken()
    {
        Calls taken = Instruments().calls;
        Instruments().calls.clear();
        return taken;
    }
};

TEST_F(InstrumentViewTest, TheAutomaticLogOpensOutsideCarAndWalking)
{
    // Modes 3 and 4 record no opening and 5 to 7 record one, so the loop covers both sides of the
    // border.
    for (int32_t mode = 3; mode <= 7; ++mode) {
        ud_Calls().travelMode = mode;
        CAutoLogView view;
        view.Initialise(&GuidanceNavigator(), &GuiController());
        view.SetActiveStatus(true);
        EXPECT_TRUE(view.GetActiveStatus());
        EXPECT_EQ(Taken(), mode <= 4 ? Calls{} : Calls{"wm_AutoLogOpen"}) << "mode " << mode;
        EXPECT_EQ(view.Update(REDRAW), 0x80000000u);
        view.SetActiveStatus(false);
        // The close call is expected in modes 3 and 4 as well, where nothing was opened: switching
        // off does not look at the travel mode.
        EXPECT_EQ(Taken(), Calls{"wm_AutoLogClose"}) << "mode " << mode;
    }
}

// ---- The 3D view ----

class ThreeDimViewTest : public InstrumentViewTest {
protected:
    void SetUp() override
    {
        InstrumentViewTest::SetUp();
        view_.Initialise(&GuidanceNavigator(), &GuiController());
        Instruments().cursorX = 1200;
        Instruments().cursorY = 3400;
    }
    CThreeDimView view_;
};

// Takes one view through five combinations of fix quality and application mode. Each row switches
// on, updates once and switches off, so it also proves that the view starts afresh after the row
// before it.
TEST_F(ThreeDimViewTest, TheThreeDisplaysAndTheirPictureSizes)
{
    struct Row {
        uint8_t quality;
        enumAPPMODE appMode;
        int32_t mode3d;
        Calls decided;
    };
    // Quality 50 is the lowest that counts as a fix: 49 gives the no-fix display even in
    // navigation mode, while 50 lets the application mode decide. Planning then gives the
    // navigation display, navigation and simulation the cursor display. 255 is the top of the
    // 8-bit range and must not be read as negative.
    const Row rows[] = {
        {49, APPMODE_NAVIGATION, MODE3D_NO_FIX,
         {"SetNoDestViewMode 0", "wm_NoFixMsgShowHide 1", "wm_NoFixMsgShowHide 0", "I3D_SetFollow 0",
          "I3D_SplitResize 0 25"}},
        {0, APPMODE_PLANNING, MODE3D_NO_FIX,
         {"SetNoDestViewMode 0", "wm_NoFixMsgShowHide 1", "wm_NoFixMsgShowHide 0", "I3D_SetFollow 0",
          "I3D_SplitResize 0 25"}},
        {50, APPMODE_PLANNING, MODE3D_NAVIGATION,
         {"wm_NoFixMsgShowHide 1", "SetNoDestViewMode 0", "I3D_SetFollow 0", "I3D_SplitResize 0 0"}},
        {50, APPMODE_NAVIGATION, MODE3D_CURSOR,
         {"wm_NoFixMsgShowHide 1", "wm_NavNoDestPanelSetPos 0 0", "SetNoDestViewMode 1", "I3D_SetPosition 1200 3400",
          "I3D_SetPositionStatus 305", "I3D_SetFollow 1", "I3D_SplitResize 0 84"}},
        {255, APPMODE_SIMULATION, MODE3D_CURSOR,
         {"wm_NoFixMsgShowHide 1", "wm_NavNoDestPanelSetPos 0 0", "SetNoDestViewMode 1", "I3D_SetPosition 1200 3400",
          "I3D_SetPositionStatus 305", "I3D_SetFollow 1", "I3D_SplitResize 0 84"}},
    };
    for (const Row& row : rows) {
        Instruments().fixQuality = row.quality;
        Gui().appMode = row.appMode;
        view_.SetActiveStatus(true);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_3D_VIEW);
        // These two calls come before the decision in every row; the row's own calls follow,
        // ending with the picture size.
        Calls expected{"SetNoDestViewMode 0", "wm_ThreeDimPanelShow"};
        expected.insert(expected.end(), row.decided.begin(), row.decided.end());
        EXPECT_EQ(Taken(), expected) << "quality " << int(row.quality) << ", app mode " << row.appMode;
        EXPECT_EQ(view_.m_mode3d, row.mode3d);

        // The same display again resizes nothing; the cursor display hands
        // the cursor over every time.
        Instruments().cursorX = 1300;
        // The cursor x was moved from 1200 to 1300, so the call shows that the position is read
        // anew at this update and not kept from the opening.
        view_.Update(POSITION_UPDATED);
        const Calls handed = row.mode3d == MODE3D_CURSOR
                                 ? Calls{"I3D_SetPosition 1300 3400", "I3D_SetPositionStatus 305"}
                                 : Calls{};
        EXPECT_EQ(Taken(), handed);
        // The next row's expected calls name 1200 again.
        Instruments().cursorX = 1200;

        view_.SetActiveStatus(false);
        Calls off;
        // With a fix, switching off sends the message call once more before the panel goes; in the
        // two no-fix rows that call is absent.
        if (row.quality >= 50) {
            off.push_back("wm_NoFixMsgShowHide 1");
        }
        off.insert(off.end(), {"SetNoDestViewMode 0", "wm_ThreeDimPanelHide"});
        EXPECT_EQ(Taken(), off) << "the panel gives window 49 back: the update after switching off does nothing";
        // Going back to no display is what makes the next row decide and resize again, even where
        // it picks the same display as this one, as rows 1 and 2 do.
        EXPECT_EQ(view_.m_mode3d, MODE3D_NONE);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    }
}

TEST_F(ThreeDimViewTest, UpdatesWhileAnotherWindowIsCurrentAreIgnored)
{
    Instruments().fixQuality = 60;
    Gui().appMode = APPMODE_NAVIGATION;
    view_.SetActiveStatus(true);
    // Drops the opening calls, which the display test already covers.
    Taken();
    view_.SetActiveStatus(true);
    EXPECT_EQ(Taken(), Calls{}) << "the same flag changes nothing";

    wm_SetCurrentWindow(WINID_OBJECT_INFO);
    // Quality 10 would change the display from cursor to no fix if the view acted on the update,
    // so an unchanged mode proves that it was ignored.
    Instruments().fixQuality = 10;
    view_.Update(GPS_SIGNAL_UPDATED);
    EXPECT_EQ(Taken(), Calls{});
    EXPECT_EQ(view_.m_mode3d, MODE3D_CURSOR);

    wm_SetCurrentWindow(WINID_3D_VIEW);
    view_.Update(GPS_SIGNAL_UPDATED);
    EXPECT_EQ(view_.m_mode3d, MODE3D_NO_FIX) << "the fix lost once 49 is current again";
    // Just the last call is compared; the size 25 belongs to the no-fix display.
    EXPECT_EQ(Taken().back(), "I3D_SplitResize 0 25");
}

// The object scanner is made on the first switching on and kept; each
// switching on empties its lists.
TEST_F(ThreeDimViewTest, TheObjectScannerIsMadeOnceAndEmptiedAtEachActivation)
{
    Instruments().fixQuality = 60;
    view_.SetActiveStatus(true);
    CObjectScanner* const scanner = objscan_Current();
    // The scanner is written through below, so the test has to stop here if there is none.
    ASSERT_NE(scanner, nullptr);
    scanner->counts[0] = 5;
    // The first and the last list are marked, so emptying that stops short at either end is
    // noticed.
    scanner->counts[OBJECT_SCANNER_LISTS - 1] = 7;
    view_.SetActiveStatus(false);
    EXPECT_EQ(scanner->counts[0], 5) << "switching off leaves the lists";
    view_.SetActiveStatus(true);
    EXPECT_EQ(objscan_Current(), scanner) << "one object for the run";
    EXPECT_EQ(scanner->counts[0], 0);
    EXPECT_EQ(scanner->counts[OBJECT_SCANNER_LISTS - 1], 0);
    view_.SetActiveStatus(false);
}

// ---- The compass ----

TEST_F(InstrumentViewTest, TheCompassRecordInMetricAndImperialUnits)
{
    GPSSIGNAL& fix = GuidanceNavigator().GetGpsFixInfo()->m_signal;
    struct Row {
        uint16_t units;
        int32_t remaining;
        uint8_t quality;
        const char* utc;
        int32_t sensor;
        int16_t timeSetting;
        bool heading;
        COMPASSRECORD expected;
    };
    // Imperial units scale the distance by 1.085, so 1000 becomes 1085, and a negative distance
    // becomes 0. Sensor value 0 gives state 2, while 7 and 3 give 1. The time needs both a fix and
    // a full UTC text: quality 49 with "123456" and quality 200 with "12" both end in dashes and
    // validity 1. Without a heading the record holds 0.0.
    const Row rows[] = {
        {0, 1000, 50, "123456", 7, 1, true, {1000, 0, 0, 87.5f, 1, 1, "12:34:56", 1, 2}},
        {1, 1000, 50, "235959", 0, 0, true, {1085, 1, 0, 87.5f, 2, 1, "23:59:59", 0, 2}},
        {0, -25, 49, "123456", 3, 0, false, {0, 0, 0, 0.0f, 1, 1, "--:--:--", 0, 1}},
        {1, -25, 200, "12", 3, 0, false, {0, 1, 0, 0.0f, 1, 1, "--:--:--", 0, 1}},
    };
    Instruments().compass.heading = 271.25f;
    Instruments().compass.valid = 1;
    int32_t compassWord = 0;
    // The record carries the compass heading as the raw bits of the float in a 32-bit integer.
    // Copying the bytes gives the value to compare with; a conversion would give 271.
    std::memcpy(&compassWord, &Instruments().compass.heading, sizeof compassWord);
    for (const Row& row : rows) {
        Instruments().unitsMode = row.units;
        Instruments().remaining = row.remaining;
        Instruments().fixQuality = row.quality;
        std::snprintf(fix.utcTime, sizeof fix.utcTime, "%s", row.utc);
        Instruments().sensorValue = row.sensor;
        Instruments().timeSetting = row.timeSetting;
        Instruments().noHeading = !row.heading;
        Instruments().heading = 87.5f;
        CCompassView view;
        view.Initialise(&GuidanceNavigator(), &GuiController());
        view.SetActiveStatus(true);
        EXPECT_EQ(Taken(), Calls{"wm_CompassOpen"});
        // This refers to the recording itself, which the next draw overwrites, so the comparisons
        // with the row come before the update below.
        const COMPASSRECORD& seen = Instruments().compassSeen;
        const COMPASSRECORD& want = row.expected;
        const std::string what = "units " + std::to_string(row.units) + ", remaining " + std::to_string(row.remaining);
        EXPECT_EQ(seen.remaining, want.remaining) << what;
        EXPECT_EQ(seen.imperial, want.imperial) << what;
        // The expected word is the same for all rows, so it is taken from the copied bits; the 0
        // in the table is not used.
        EXPECT_EQ(seen.compassValue, compassWord) << what;
        EXPECT_EQ(seen.heading, want.heading) << what;
        EXPECT_EQ(seen.sensorState, want.sensorState) << what;
        EXPECT_EQ(seen.compassFlag, 1) << what;
        EXPECT_STREQ(seen.timeText, want.timeText) << what;
        EXPECT_EQ(seen.gmt, want.gmt) << what;
        EXPECT_EQ(seen.timeValid, want.timeValid) << what;

        Instruments().remaining = 2000;
        EXPECT_EQ(view.Update(SENSOR_UPDATED), 0x80000000u);
        EXPECT_EQ(Taken(), Calls{"wm_CompassDraw"}) << "any code redraws";
        // 2000 times 1.085 is 2170.
        EXPECT_EQ(Instruments().compassSeen.remaining, row.units == 1 ? 2170 : 2000);
        view.SetActiveStatus(true);
        EXPECT_EQ(Taken(), Calls{}) << "the same flag changes nothing";
        view.SetActiveStatus(false);
        EXPECT_EQ(Taken(), Calls{"wm_CompassClose"});
        view.Update(REDRAW);
        EXPECT_EQ(Taken(), Calls{}) << "nothing drawn while inactive";
    }
}

// ---- The barometer ----

class BarometerViewTest : public InstrumentViewTest {
protected:
    void SetUp() override
    {
        InstrumentViewTest::SetUp();
        view_.Initialise(&GuidanceNavigator(), &GuiController());
    }
    // The log strings 1 to last of a log of `total`, string 3's second
    // value missing; value k of string s is 990 + 7s + k hPa.
    static void Log(int32_t total, int32_t last)
    {
        for (int32_t s = 1; s <= last; ++s) {
            // String 1 alone carries the two stamp fields; the others leave them empty but keep
            // the commas, so the values stay in the same fields.
            std::string body = "$PQRXBDL," + std::to_string(total) + "," + std::to_string(s) +
                               (s == 1 ? ",093015,190726" : ",,");
            for (int32_t k = 0; k < 7; ++k) {
                // The missing value still writes its comma; without it the later values would move
                // up one place.
                body += s == 3 && k == 1 ? "," : "," + std::to_string(990 + 7 * s + k);
            }
            ASSERT_EQ(sb_DecodeBDL(&Instruments().sensors, Nmea(body).c_str()), KTX_SUCCESS) << body;
        }
    }
    // Supplies the present readings, which come in two sentences apart from the log. Their
    // fractions are chosen to show the rounding.
    static void Current()
    {
        ASSERT_EQ(sb_DecodeBDA(&Instruments().sensors, Nmea("$PQRXBDA,1234.56,1013.49,PCL").c_str()), KTX_SUCCESS);
        ASSERT_EQ(sb_DecodeHPA(&Instruments().sensors, Nmea("$PQRXHPA,1250.5,1,2,3").c_str()), KTX_SUCCESS);
    }
    CBarometerView view_;
};

TEST_F(BarometerViewTest, ACompleteLogGivesAll105Values)
{
    Log(15, 15);
    Current();
    view_.SetActiveStatus(true);
    EXPECT_EQ(Taken(), (Calls{"request_sensor_readings", "wm_BarometerShow"}))
        << "the update after switching on changes nothing";
    const BAROMETERRECORD& seen = Instruments().barometerSeen;
    EXPECT_EQ(seen.logValid, 1);
    // Counted from 0: 15 times 7, less 1.
    EXPECT_EQ(seen.lastIndex, 104);
    for (int32_t i = 0; i < BAROMETER_LOG_VALUES; ++i) {
        // Turns the flat index back into string and value. Index 15 gives string 3, value 1, the
        // missing one; index 104 gives string 15, value 6, which is 1101.
        const int32_t s = i / 7 + 1;
        const int32_t k = i % 7;
        const bool missing = s == 3 && k == 1;
        EXPECT_EQ(seen.valid[i], missing ? 0 : 1) << i;
        // A missing value is 0.0 as well as marked invalid, so a reader has to look at the flag
        // and not at the number.
        EXPECT_EQ(seen.pressure[i], missing ? 0.0f : static_cast<float>(990 + 7 * s + k)) << i;
    }
    UtGpDate date{};
    UtHmsTime time{};
    sb_GetLogAcqDate(&Instruments().sensors, &date);
    sb_GetLogAcqTime(&Instruments().sensors, &time);
    PackedDate packedDate = 0;
    PackedTime packedTime = 0;
    // The expected stamps go through the packing functions from the decoded log, so the test does
    // not depend on the packed layout.
    ut_gpdatetodate(&date, &packedDate);
    ut_gptimetotime(&time, &packedTime);
    EXPECT_EQ(seen.logDate, packedDate);
    EXPECT_EQ(seen.logTime, packedTime);
    // Without this, two failed conversions that both gave 0 would count as equal.
    EXPECT_NE(seen.logDate, 0u);
    EXPECT_EQ(seen.pressureValid, 1);
    EXPECT_EQ(seen.pressureNow, 1013) << "1013.49 to the nearest";
    EXPECT_EQ(seen.weather, 4);
    EXPECT_EQ(seen.baroAltitude, 1235) << "1234.56 to the nearest";
    // A half goes up here; rounding halves to even would give 1250.
    EXPECT_EQ(seen.altitude, 1251) << "1250.5 to the nearest";
}

TEST_F(BarometerViewTest, AnIncompleteLogLeavesTheValuesOutButNotTheCurrentPressure)
{
    Log(15, 14);
    Current();
    // Setting the flag directly skips the reading request and the show call, so the draw is the
    // only call recorded.
    view_.m_active = true;
    EXPECT_EQ(view_.Update(SENSOR_UPDATED), 0x80000000u);
    EXPECT_EQ(Taken(), Calls{"wm_BarometerDraw"});
    EXPECT_EQ(Instruments().barometerSeen.logValid, 0);
    EXPECT_EQ(Instruments().barometerSeen.pressureValid, 1);
    EXPECT_EQ(Instruments().barometerSeen.pressureNow, 1013);

    // Only the sensor code redraws, and only while active.
    for (int32_t code = POSITION_UPDATED; code < SENSOR_UPDATED; ++code) {
        // Goes through the codes by number, so it covers those from POSITION_UPDATED up to the one
        // just before SENSOR_UPDATED.
        view_.Update(static_cast<enumWHATCHANGED>(code));
    }
    EXPECT_EQ(Taken(), Calls{});
    view_.m_active = false;
    view_.Update(SENSOR_UPDATED);
    EXPECT_EQ(Taken(), Calls{});

    // No current pressure: 0 and not valid.
    sb_InitStruct(&Instruments().sensors);
    view_.m_active = true;
    // The earlier record held 1013 and valid, so the zeros below prove that the view overwrites
    // both fields once the block is empty.
    view_.Update(SENSOR_UPDATED);
    EXPECT_EQ(Instruments().barometerSeen.pressureValid, 0);
    EXPECT_EQ(Instruments().barometerSeen.pressureNow, 0);
    EXPECT_EQ(Instruments().barometerSeen.logValid, 0);
}

TEST_F(BarometerViewTest, SwitchingOnNotesTheRequestTime)
{
    // Cleared first, so a value other than 0 can only come from switching on.
    view_.m_lastReadingRequest = 0;
    view_.SetActiveStatus(true);
    EXPECT_NE(view_.m_lastReadingRequest, 0);
    view_.SetActiveStatus(false);
    EXPECT_FALSE(view_.GetActiveStatus());
    EXPECT_EQ(Taken(), (Calls{"request_sensor_readings", "wm_BarometerShow"})) << "hiding goes through the handle";
}

// ---- The object information ----

TEST_F(InstrumentViewTest, TheObjectInformationOpensOnlyWhileActive)
{
    CObjectInfoView view;
    view.Initialise(&GuidanceNavigator(), &GuiController());
    EXPECT_EQ(view.Update(OBJECT_INFO_READY), 0u);
    EXPECT_EQ(Taken(), Calls{});
    view.SetActiveStatus(true);
    EXPECT_EQ(view.Update(REDRAW), 0u);
    // One opening for switching on and the redraw together.
    EXPECT_EQ(Taken(), Calls{"wm_ObjectInfoOpen 0"});
    view.SetActiveStatus(false);
    view.Update(OBJECT_INFO_READY);
    EXPECT_EQ(Taken(), Calls{});
    CObjectInfoView unbound;
    // Initialised with a null navigator: the update has to return before it needs one.
    unbound.Initialise(nullptr, &GuiController());
    unbound.SetActiveStatus(true);
    unbound.Update(OBJECT_INFO_READY);
    EXPECT_EQ(Taken(), Calls{}) << "without a data model";
}

} // namespace
