// The level window on the real toolkit in a sandbox: opening at the
// settings' steps, stepping both bars to their ends with the device level
// and the saved setup file following, the focus toggle and the closing keys.
#include "road/gui/CurrentWindow.h"
#include "road/gui/setup/LevelWindow.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/level.set";
constexpr const char* kLevelTable = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels";
constexpr const char* kMaxLevel = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel";
constexpr uint16_t kNavyColour = 0x0010;

class LevelWindow : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetSetup();
        *wm_LevelWindowState() = {0, 1, {{0, 0, 12, 63, 126, 0, 7, 0}, {1, 0, 9, 169, 126, 0, 10, 0}}};
        g_SetupDisplay = SetupDisplay{};
        g_SetupDisplay.SetLevel2(50);
        g_SetupDisplay.SetBacklight(90);
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        ASSERT_TRUE(Write(kMaxLevel, "200\n"));
        GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
        wm_SetCurrentWindow(WINID_DISPLAY);
    }
    void TearDown() override
    {
        if (wm_LevelWindowState()->open != 0) {
            wm_LevelWindowClose();
        }
        PanelTest::TearDown();
    }
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_LevelWindowProcessKey(key), KTX_SUCCESS) << key;
        }
    }
    // The display block of the saved setup file.
    SetupDisplay SavedDisplay() const
    {
        const std::string image = Read(kSetupFile);
        SetupDisplay display;
        EXPECT_EQ(image.size(), setupfile::SIZE);
        if (image.size() == setupfile::SIZE) {
            std::memcpy(display.bytes, image.data() + setupfile::DISPLAY, SetupDisplay::SIZE);
        }
        return display;
    }
    // Whether a marker's navy block lies at the screen position.
    static bool MarkerAt(int x, int y) { return Fb(x + 3, y + 3) == kNavyColour; }
};

TEST_F(LevelWindow, OpensAtTheSettingsStepsWithItsMarkers)
{
    ASSERT_EQ(wm_LevelWindowOpen(), KTX_SUCCESS);
    const LEVELWINDOW& state = *wm_LevelWindowState();
    EXPECT_EQ(state.open, 1);
    EXPECT_EQ(state.bars[0].step, 4);   // 50 / 12
    EXPECT_EQ(state.bars[1].step, 10);  // 90 / 9
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LEVEL);
    EXPECT_TRUE(MarkerAt(63, 174));     // 126 + 4 × 12
    EXPECT_TRUE(MarkerAt(169, 216));    // 126 + 10 × 9
    EXPECT_FALSE(MarkerAt(63, 126));
    scr_CompareWithReference(Cut(0, 70, 240, 180), std::string(K5_TEST_SOURCE_DIR) + "/reference/level_window.png",
                             "level_window");
    // Opening an open window closes it and gives the keys back.
    ASSERT_EQ(wm_LevelWindowOpen(), KTX_SUCCESS);
    EXPECT_EQ(state.open, 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_DISPLAY);
    EXPECT_TRUE(Recorded().Called("wm_NoticeShowHide 1"));
}

TEST_F(LevelWindow, StepsStopAtBothEndsAndReachTheDeviceAndTheFile)
{
    ASSERT_EQ(wm_LevelWindowOpen(), KTX_SUCCESS);
    const LEVELWINDOW& state = *wm_LevelWindowState();
    // The backlight bar has the focus at its highest step: up does nothing.
    ASSERT_TRUE(Write(kLevelTable, ""));
    Press(72);
    EXPECT_EQ(state.bars[1].step, 10);
    EXPECT_EQ(Read(kLevelTable), "");
    EXPECT_FALSE(std::filesystem::exists(Path(kSetupFile)));
    // Down to 1, then to 0: backlight 0, device level 0, saved.
    Press(80, 9);
    EXPECT_EQ(state.bars[1].step, 1);
    EXPECT_EQ(g_SetupDisplay.Backlight(), 9);
    EXPECT_EQ(Read(kLevelTable), "1, 7");
    Press(50);
    EXPECT_EQ(state.bars[1].step, 0);
    EXPECT_EQ(g_SetupDisplay.Backlight(), 0);
    EXPECT_EQ(Read(kLevelTable), "1, 0");
    EXPECT_EQ(SavedDisplay().Backlight(), 0);
    EXPECT_TRUE(MarkerAt(169, 126));
    EXPECT_FALSE(MarkerAt(169, 135));
    Press(23);
    EXPECT_EQ(state.bars[1].step, 0);

    // Left or right moves the focus to the contrast bar; the level steps by 12.
    Press(75);
    EXPECT_EQ(state.focus, 0);
    EXPECT_EQ(state.open, 1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LEVEL);
    Press(22, 3);
    EXPECT_EQ(state.bars[0].step, 7);
    EXPECT_EQ(g_SetupDisplay.Level2(), 84);
    Press(49);
    EXPECT_EQ(state.bars[0].step, 7);
    EXPECT_EQ(SavedDisplay().Level2(), 84);
    EXPECT_TRUE(MarkerAt(63, 210));
    Press(80, 8);
    EXPECT_EQ(state.bars[0].step, 0);
    EXPECT_EQ(g_SetupDisplay.Level2(), 0);
    EXPECT_EQ(Read(kLevelTable), "1, 0");  // the contrast leaves the backlight alone
    Press(77);
    EXPECT_EQ(state.focus, 1);
}

TEST_F(LevelWindow, EveryClosingKeyRestoresTheWindowBefore)
{
    for (int32_t key : {28, 47, 71, 74, 78, 83}) {
        ASSERT_EQ(wm_LevelWindowOpen(), KTX_SUCCESS);
        Press(key);
        EXPECT_EQ(wm_LevelWindowState()->open, 0) << key;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_DISPLAY) << key;
        EXPECT_FALSE(MarkerAt(169, 216)) << key;
    }
    // Closed, the toggle does nothing.
    Press(75);
    EXPECT_EQ(wm_LevelWindowState()->open, 0);
    EXPECT_EQ(wm_LevelWindowState()->focus, 1);
}

TEST_F(LevelWindow, SettingABarStoresAndSavesTheDisplayBlock)
{
    ASSERT_EQ(wm_LevelWindowSet(1, 4, &g_SetupDisplay), KTX_SUCCESS);
    EXPECT_EQ(g_SetupDisplay.Backlight(), 36);
    EXPECT_EQ(Read(kLevelTable), "1, 25");
    EXPECT_EQ(SavedDisplay().Backlight(), 36);
    ASSERT_EQ(wm_LevelWindowSet(0, 2, &g_SetupDisplay), KTX_SUCCESS);
    EXPECT_EQ(SavedDisplay().Level2(), 24);
    EXPECT_EQ(SavedDisplay().Backlight(), 36);
}

} // namespace
