// The altitude entry box (window 56) on the real toolkit: the value read
// from the sensor board in metres or feet, edited digit by digit inside
// 0..10000, and sent back on ENTER, PAGE or GOTO, an unedited number as the
// metres it was opened with.
#include "road/gui/CurrentWindow.h"
#include "road/gui/instruments/AltitudeWin.h"
#include "road/gui/tests/instruments/instrument_calls.h"
#include "road/gui/tests/instruments/instrument_test.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_label.h"
#include "ui/win_textfield.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the altitude box on a recorded sensor altitude, feeds it key codes and checks which metres
// come back in sensorModes. The box shows five digits in the chosen unit; LEFT and RIGHT move
// between them, UP and DOWN change the current one. An edited number is converted from what is
// shown, while an unedited one skips that conversion. The board record, the display setup and the
// current window are global, so they are set before a box opens.
constexpr int32_t kEnter = 28, kPage = 47, kGoto = 71, kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

class Altitude : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        ResetInstruments();
        g_SetupDisplay = SetupDisplay{};
        ASSERT_EQ(wm_Win56Get()->Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win56HelpGet()->Create(), KTX_SUCCESS);
        // Closing returns to the window that was current at opening, so this fixes where the tests
        // expect to end.
        wm_SetCurrentWindow(WINID_CAR_NAVIGATION);
    }
    void TearDown() override
    {
        wm_Win56Get()->Hide();
        wm_Win56HelpGet()->Hide();
        g_SetupDisplay = SetupDisplay{};
        InstrumentTest::TearDown();
    }
    static WD* Frame() { return &Win56WD; }
    static TextFieldControl* Field()
    {
        return static_cast<TextFieldControl*>(Frame()->widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control);
    }
    static int32_t UnitCode()
    {
        return static_cast<LabelControl*>(Frame()->widgetArrays[win_PositionOf(WK_TEXT_LABEL)][0].control)->code;
    }
    static void Keys(const std::vector<int32_t>& keys)
    {
        for (int32_t key : keys) {
            ASSERT_EQ(wm_Win56ProcessKey(key), 0x80000000u) << key;
        }
    }
    // Opens the box on the board's altitude and leaves it with the keys.
    static std::vector<int32_t> Entered(int32_t metres, bool imperial, const std::vector<int32_t>& keys)
    {
        // Clears earlier sends, so that the result holds what this one opening sent and a second
        // send would show as an extra element.
        ResetInstruments();
        Instruments().sensorAltitude = metres;
        Instruments().distanceUnits = imperial ? 1 : 0;
        wm_SetCurrentWindow(WINID_CAR_NAVIGATION);
        EXPECT_EQ(wm_Win56Open(wm_Win56Get()), 0x80000000u);
        Keys(keys);
        return Instruments().sensorModes;
    }
};

TEST_F(Altitude, ImperialOpensInFeetAndAnUneditedNumberGoesBackUnchanged)
{
    Instruments().sensorAltitude = 100;
    Instruments().distanceUnits = 1;
    ASSERT_EQ(wm_Win56Open(wm_Win56Get()), 0x80000000u);
    EXPECT_STREQ(Field()->text, "00325") << "100 m × 3 / 0.9216 = 325.5";
    EXPECT_EQ(UnitCode(), 73);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_ALTITUDE);
    EXPECT_TRUE(wm_Win56Get()->IsShown());
    EXPECT_FALSE(wm_Win56HelpGet()->IsShown()) << "help bars off";
    Keys({kPage});
    // Converted from the feet on display, the value would be 325 × 0.9216 / 3 = 99.84, cut to 99.
    EXPECT_EQ(Instruments().sensorModes, std::vector<int32_t>{100}) << "PAGE sends like ENTER, not 99";
    EXPECT_FALSE(wm_Win56Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION);
}

TEST_F(Altitude, WhatEachWayOutSends)
{
    struct Row {
        const char* what;
        int32_t metres;
        bool imperial;
        std::vector<int32_t> keys;
        int32_t sent;
    };
    // In the typed row the cursor skips two zeros, then 6 goes down to 3, 5 down to 2 and 1 up to
    // 5, which makes 00325. The GOTO row shows 4016 feet, which would convert back to 1233, so
    // 1234 proves that the opening metres were kept. In the metric rows 00250 becomes 00251 by its
    // last digit and 01250 by its second.
    const Row rows[] = {
        {"unedited, ENTER", 100, true, {kEnter}, 100},
        {"unedited, GOTO", 1234, true, {kGoto}, 1234},
        // 200 m opens as 00651; 00325 typed converts as 325 × 0.9216 / 3.
        {"325 typed", 200, true, {kRight, kRight, kDown, kDown, kDown, kRight, kDown, kDown, kDown, kRight, kUp,
                                  kUp, kUp, kUp, kEnter}, 99},
        {"metric, last digit up", 250, false, {kRight, kRight, kRight, kRight, kUp, kPage}, 251},
        {"metric, moved back left", 250, false, {kRight, kRight, kLeft, kUp, kEnter}, 1250},
        {"unedited metric", 0, false, {kEnter}, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Entered(row.metres, row.imperial, row.keys), std::vector<int32_t>{row.sent}) << row.what;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_CAR_NAVIGATION) << row.what;
    }
}

TEST_F(Altitude, TheNumberStaysWithinZeroAndTenThousand)
{
    // 9990 with the first digit turned up would be 19990.
    const std::vector<int32_t> high = Entered(9990, false, {kUp, kEnter});
    ASSERT_EQ(high.size(), 1u);
    // The test asks just for a value within the range, not for how the box gets there, so both
    // refusing and limiting the digit would pass.
    EXPECT_LE(high[0], ALTITUDE_MAXIMUM);
    EXPECT_GE(high[0], 0);
    const std::vector<int32_t> low = Entered(0, false, {kRight, kRight, kRight, kRight, kDown, kEnter});
    ASSERT_EQ(low.size(), 1u);
    EXPECT_GE(low[0], 0);
    EXPECT_LE(low[0], ALTITUDE_MAXIMUM);
}

TEST_F(Altitude, OtherKeysLeaveTheBoxOpenAndHelpBarsShowTheHelp)
{
    g_SetupDisplay.SetHelpBars(1);
    Instruments().sensorAltitude = 420;
    ASSERT_EQ(wm_Win56Open(wm_Win56Get()), 0x80000000u);
    EXPECT_EQ(UnitCode(), 72);
    EXPECT_TRUE(wm_Win56HelpGet()->IsShown());
    // These keys must send nothing and keep the box current; the ENTER further down shows that it
    // still returns 420 as unedited.
    Keys({83, 45, 74});
    EXPECT_TRUE(Instruments().sensorModes.empty());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_ALTITUDE);
    ExpectReference(Cut(52, 121, 135, 88), "altitude_entry");
    Keys({kEnter});
    EXPECT_FALSE(wm_Win56HelpGet()->IsShown());
    EXPECT_EQ(Instruments().sensorModes, std::vector<int32_t>{420});
}

TEST(AltitudeUnits, FeetByTheFactorAndBack)
{
    // Both directions cut the fraction, so a round trip can lose a metre: 1 m is 3.26, shown as 3
    // feet, and 3 × 0.9216 / 3 = 0.92 returns 0.
    struct Row {
        int32_t metres, feet, back;
    };
    // × 3 / 0.9216 and × 0.9216 / 3, each truncated.
    const Row rows[] = {{100, 325, 99}, {0, 0, 0}, {1, 3, 0}, {1000, 3255, 999}};
    for (const Row& row : rows) {
        EXPECT_EQ(wm_AltitudeToFeet(row.metres), row.feet) << row.metres;
        EXPECT_EQ(wm_AltitudeToMetres(row.feet), row.back) << row.feet;
    }
}

} // namespace
