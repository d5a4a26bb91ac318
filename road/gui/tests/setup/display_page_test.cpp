// Window 5 on the real toolkit with the real setup record: each switch
// changes its byte of the saved display block and tells the controller 402,
// the keyboard is stored at once without 402, the help bars' legend follows
// its switch at once, and a night change re-applies the backlight.
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <filesystem>

namespace {

// Steps through the rows of the display page (window 5) by key codes and compares the page's
// effect on g_SetupDisplay, on the display block of the saved file and on the recorded calls. The
// fixture loads the setup record with a known block and creates the setup menu and the page, Press
// sends keys to the page, and SavedDisplay cuts the block out of the file. The four switches wait
// in the page until it is left, while the keyboard type goes into the settings with each press.
constexpr const char* kSetupFile = "/mnt/NAND/rvx/display.set";
constexpr const char* kLevelTable = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels";

class DisplayPage : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // Chart rotation, keyboard type and backlight get values other than 0, so a block that was
        // merely zeroed would not pass for a saved one.
        g_SetupDisplay = SetupDisplay{};
        g_SetupDisplay.SetChartRotation(1);
        g_SetupDisplay.SetKeyboardType(5);
        g_SetupDisplay.SetBacklight(45);
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        ASSERT_TRUE(Write("/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel", "200\n"));
        GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win5Create(), KTX_SUCCESS);
        ResetSetup();
    }
    void TearDown() override
    {
        // For this page 1 closes and 0 opens, the reverse of window 4. Tests that leave by a key
        // have already closed it.
        if (wm_Win5Get()->IsShown()) {
            wm_Win5ShowHide(1);
        }
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win5ProcessKey(key), KTX_SUCCESS) << key;
        }
    }
    std::string SavedDisplay() const
    {
        // The size is checked before cutting, because substr throws when its start lies beyond the
        // end of the string. A wrong size is reported and gives an empty string.
        const std::string image = Read(kSetupFile);
        EXPECT_EQ(image.size(), setupfile::SIZE);
        return image.size() == setupfile::SIZE ? image.substr(setupfile::DISPLAY, SetupDisplay::SIZE) : "";
    }
};

TEST_F(DisplayPage, OpensWithTheSettingsAndTheLegend)
{
    g_SetupDisplay.SetHelpBars(1);
    g_SetupDisplay.SetPresentation(1);
    ASSERT_EQ(wm_Win5ShowHide(0), KTX_SUCCESS);
    EXPECT_TRUE(wm_Win5Get()->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 135"));
    scr_CompareWithReference(Cut(0, 170, 240, 120), std::string(K5_TEST_SOURCE_DIR) + "/reference/display_page.png",
                             "display_page");
    ASSERT_EQ(wm_Win5ShowHide(1), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win5Get()->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 135"));
}

TEST_F(DisplayPage, EachSwitchChangesItsByteAndTells402)
{
    // Each row is tied to its byte of the block; the offsets are not the row numbers, as byte 1
    // belongs to none of these rows. Chart rotation starts at 1, so its case switches off.
    struct Case {
        int row;
        size_t offset;   // in the display block
        char before, after;
    } cases[] = {
        {0, 0, 0, 1},  // Mode: Night
        {1, 2, 1, 0},  // Chart Rotation: Off
        {2, 3, 0, 1},  // Presentation: U.S.
        {3, 4, 0, 1},  // Help Bars: On
    };
    for (const Case& c : cases) {
        g_SetupDisplay = SetupDisplay{};
        g_SetupDisplay.SetChartRotation(1);
        g_SetupDisplay.SetKeyboardType(5);
        g_SetupDisplay.SetBacklight(45);
        // The record takes over the restored globals; otherwise it would still hold the change
        // made by the case before.
        GetUserDataManager()->GetSetupInfo()->TakeDisplayBlock();
        ASSERT_EQ(wm_Win5ShowHide(0), KTX_SUCCESS);
        Press(80, c.row);
        EXPECT_EQ(wm_Win5Row(), c.row);
        Press(77);
        // Cleared after the switch was turned, so the 402 found below belongs to leaving the page.
        ResetSetup();
        Press(28);
        EXPECT_TRUE(Recorded().Called("dispatch_key_to_controller 402")) << c.row;
        EXPECT_EQ(wm_Win5Row(), 0);
        EXPECT_FALSE(wm_Win5Get()->IsShown());
        EXPECT_TRUE(wm_Win3Get()->IsShown());
        const std::string saved = SavedDisplay();
        ASSERT_EQ(saved.size(), SetupDisplay::SIZE);
        EXPECT_EQ(saved[c.offset], c.after) << c.row;
        // Nothing else of the block moves.
        std::string expected(reinterpret_cast<const char*>(g_SetupDisplay.bytes), SetupDisplay::SIZE);
        // Two steps show that a single byte moved: the file equals the settings in memory, and
        // with that byte set back it equals the starting block. For row 1, byte 2 goes from 0 back
        // to 1.
        EXPECT_EQ(saved, expected) << c.row;
        expected[c.offset] = c.before;
        SetupDisplay initial;
        initial.SetChartRotation(1);
        initial.SetKeyboardType(5);
        initial.SetBacklight(45);
        EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(initial.bytes), SetupDisplay::SIZE)) << c.row;
        wm_Win3Get()->Hide();
    }
}

TEST_F(DisplayPage, TheKeyboardStepsAtOnceWithout402)
{
    ASSERT_EQ(wm_Win5ShowHide(0), KTX_SUCCESS);
    // Up from the first row wraps to the fifth, the keyboard.
    Press(72);
    EXPECT_EQ(wm_Win5Row(), 4);
    // The types form a ring of 5, 6 and 7: right from 7 gives 5, and left from 5 gives 7 again.
    const int32_t right[] = {6, 7, 5};
    for (int32_t type : right) {
        Press(77);
        EXPECT_EQ(g_SetupDisplay.KeyboardType(), type);
    }
    Press(75);
    EXPECT_EQ(g_SetupDisplay.KeyboardType(), 7);
    Press(47);
    // Nothing was reset since the fixture, so this covers the steps as well as leaving with Exit.
    EXPECT_FALSE(Recorded().Called("dispatch_key_to_controller 402"));
    EXPECT_EQ(SavedDisplay()[8], 7);
}

TEST_F(DisplayPage, HelpBarsShowTheLegendAtOnceAndNightReappliesTheBacklight)
{
    ASSERT_EQ(wm_Win5ShowHide(0), KTX_SUCCESS);
    Press(80, 3);
    Press(75);
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 135"));
    EXPECT_EQ(g_SetupDisplay.HelpBars(), 0);  // only the page's switch so far
    ResetSetup();
    // The second press turns the switch off again and the legend goes with it; 1 as first argument
    // hides it.
    Press(77);
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 135"));

    // Night on: the backlight level of 45 goes to the device again.
    ASSERT_TRUE(Write(kLevelTable, ""));
    // From row 3 two presses pass the keyboard row and wrap to the first row, the night switch.
    Press(80, 2);
    EXPECT_EQ(wm_Win5Row(), 0);
    Press(77);
    Press(28);
    // The level file was emptied after the page opened, so this text was written by the keys since
    // then.
    EXPECT_EQ(Read(kLevelTable), "1, 36");
    EXPECT_EQ(g_SetupDisplay.Night(), 1);
}

} // namespace
