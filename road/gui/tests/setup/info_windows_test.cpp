// Window 7 on the real toolkit: the switches follow the travel mode's
// flags, the keys move the row and flip one mode's flag, and leaving saves
// the setup file and goes back to the setup menu.
#include "road/core/app/road_neighbours.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <filesystem>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/windows.set";

class InfoWindows : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetSetup();
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupDisplay = SetupDisplay{};
        *wm_Win7Get() = CInfoWindowsWin();
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win7Create(), KTX_SUCCESS);
        ResetSetup();
    }
    void TearDown() override
    {
        *wm_Win7Get() = CInfoWindowsWin();
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win7ProcessKey(key), KTX_SUCCESS) << key;
        }
    }
    // The choice shown by each row's switch: true for "On" (its left half
    // highlighted in navy).
    static std::vector<bool> Switches()
    {
        std::vector<bool> on;
        for (int i = 0; i < 4; ++i) {
            on.push_back(Fb(163 + 2, 190 + 71 - 20 * i + 2) == 0x0010);
        }
        return on;
    }
    // The highlighted row of the text list (its cells at x 10, rows of 20
    // from y 11 + 60).
    static int HighlightedRow()
    {
        int found = -1;
        for (int row = 0; row < 4; ++row) {
            if (Fb(10 + 140, 190 + 11 + 60 - 20 * row + 10) == 0x0010) {
                found = row;
            }
        }
        return found;
    }
};

TEST_F(InfoWindows, OpensOnTheTravelModesFlagsWithTheLegend)
{
    g_SetupDisplay.SetHelpBars(1);
    ASSERT_EQ(wm_Win7Open(), KTX_SUCCESS);
    EXPECT_TRUE(wm_Win7Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_INFO_WINDOWS);
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 155"));
    EXPECT_EQ(Switches(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(HighlightedRow(), 0);
    scr_CompareWithReference(Cut(0, 190, 240, 100), std::string(K5_TEST_SOURCE_DIR) + "/reference/info_windows.png",
                             "info_windows");
    Press(47);
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 155"));
}

TEST_F(InfoWindows, FlagsFlipPerTravelModeAndLeavingSavesThem)
{
    ASSERT_EQ(wm_Win7Open(), KTX_SUCCESS);
    EXPECT_TRUE(Recorded().calls.empty());  // no legend with help bars off
    Press(72);
    EXPECT_EQ(wm_Win7Get()->row, 3);
    EXPECT_EQ(HighlightedRow(), 3);
    Press(80, 3);
    EXPECT_EQ(wm_Win7Get()->row, 2);
    EXPECT_EQ(HighlightedRow(), 2);
    Press(77);
    EXPECT_EQ(Switches(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(wm_IsInfoWindowOn(2));
    Press(75);
    Press(75);
    Press(28);
    EXPECT_FALSE(wm_Win7Get()->IsShown());
    EXPECT_TRUE(wm_Win3Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
    const std::string saved = Read(kSetupFile);
    ASSERT_EQ(saved.size(), setupfile::SIZE);
    EXPECT_EQ(saved[setupfile::INFO_WINDOWS + 10], 1);  // Satellites, car
    EXPECT_EQ(saved[setupfile::INFO_WINDOWS + 11], 0);  // Satellites, walking

    // Walking mode shows its own flags.
    wm_Win3Get()->Hide();
    g_nTravelMode = TRAVEL_MODE_WALKING;
    ASSERT_EQ(wm_Win7Open(), KTX_SUCCESS);
    EXPECT_EQ(Switches(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(wm_Win7Get()->row, 0);
    EXPECT_FALSE(wm_IsInfoWindowOn(2));
    // The controller's view cycle reads the same four rows.
    for (int32_t option = -1; option <= 4; ++option) {
        EXPECT_EQ(wm_Win7GetViewOption(option), option >= 0 && option < 4 && option != 2) << option;
    }
}

} // namespace
