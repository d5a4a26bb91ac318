// Window 47 on the real toolkit with the real setup record: each instance
// lists its mode's layers, a toggle changes only the current mode's flag of
// the row, the commit saves the flags and tells the controller 402 only
// after a change, and the rows wrap.
#include "road/core/app/road_neighbours.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/layers.set";

// The fixture builds windows 3 and 5 and the five instances of window 47, then sends keys straight
// to the page. A test sets g_nTravelMode first, because the instance it opens and the one Press
// talks to are both the mode's distance from TRAVEL_MODE_CAR.
class MapLayersPage : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g_SetupDisplay = SetupDisplay{};
        g_nTravelMode = TRAVEL_MODE_CAR;
        // The flags are global and outlive a test, so they are cleared both here and in TearDown.
        for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
            wm_SetMapLayerFlag(word, 0);
        }
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win5Create(), KTX_SUCCESS);
        // Instance numbers run from 0 to 4, one for each mode from TRAVEL_MODE_CAR on. The 190 is
        // the same top line at which the reference picture is cut out.
        for (int instance = 0; instance < 5; ++instance) {
            ASSERT_EQ(wm_Win47Init(instance, 190), KTX_SUCCESS);
            ASSERT_EQ(wm_Win47Create(instance), KTX_SUCCESS);
        }
        // Last in the set-up, so that calls recorded while the windows were created cannot satisfy
        // a test's check.
        ResetSetup();
    }
    void TearDown() override
    {
        for (int instance = 0; instance < 5; ++instance) {
            if (wm_Win47Get(instance)->IsShown()) {
                wm_Win47Get(instance)->Hide();
            }
        }
        if (wm_Win5Get()->IsShown()) {
            wm_Win5ShowHide(1);
        }
        for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
            wm_SetMapLayerFlag(word, 0);
        }
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    // Sends the key to the instance of the current mode, so g_nTravelMode must match the opened
    // page. A failed ASSERT here leaves only this helper; the test itself runs on.
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win47ProcessKey(g_nTravelMode - TRAVEL_MODE_CAR, key), KTX_SUCCESS) << key;
        }
    }
    // Reads one flag from the saved file rather than from memory. Flags are 4 bytes each, so word
    // 7 lies 28 bytes after DISPLAY_OPTIONS. A missing or wrongly sized file gives -1, which
    // matches neither an off nor an on flag.
    int32_t SavedFlag(int32_t word) const
    {
        const std::string image = Read(kSetupFile);
        int32_t flag = -1;
        if (image.size() == setupfile::SIZE) {
            std::memcpy(&flag, image.data() + setupfile::DISPLAY_OPTIONS + 4 * word, sizeof flag);
        }
        return flag;
    }
};

TEST_F(MapLayersPage, OpensWithTheModesRowsAndFlags)
{
    g_SetupDisplay.SetHelpBars(1);
    g_nTravelMode = TRAVEL_MODE_HIKING;
    wm_SetMapLayerFlag(2, 1);   // contours in hiking
    wm_SetMapLayerFlag(17, 1);  // roads in hiking
    ASSERT_EQ(wm_Win47Open(2), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), 47);
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 155"));
    scr_CompareWithReference(Cut(0, 190, 240, 100), std::string(K5_TEST_SOURCE_DIR) + "/reference/map_layers_hiking.png",
                             "map_layers_hiking");
    ASSERT_EQ(wm_Win47Close(2), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win47Get(2)->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), 5);
    EXPECT_TRUE(wm_Win5Get()->IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 155"));
    // The flags were set before the page was opened, so they belong to its starting state, and
    // closing it unchanged must not tell the controller.
    EXPECT_FALSE(Recorded().Called("dispatch_key_to_controller 402"));
}

TEST_F(MapLayersPage, ATogglesChangesOnlyTheModesFlagAndTheCommitTells402)
{
    // Car mode, row 2 (trails, word 7): DOWN twice, then RIGHT.
    ASSERT_EQ(wm_Win47Open(0), KTX_SUCCESS);
    Press(80, 2);
    Press(77);
    // All words are checked, not just word 7, so a toggle that also touched another mode's or
    // row's flag would fail.
    for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
        EXPECT_EQ(wm_MapLayerFlag(word), word == 7 ? 1 : 0) << word;
    }
    Press(28);
    EXPECT_TRUE(Recorded().Called("dispatch_key_to_controller 402"));
    EXPECT_EQ(SavedFlag(7), 1);
    EXPECT_EQ(wm_GetCurrentWindow(), 5);
    EXPECT_FALSE(wm_Win47Get(0)->IsShown());

    // Toggled twice is no change: saved, but no 402.
    ResetSetup();
    // Opening again starts a new comparison: the change committed above must not count as a change
    // of this visit. The reset before it removes the 402 already recorded.
    ASSERT_EQ(wm_Win47Open(0), KTX_SUCCESS);
    Press(75, 2);
    Press(47);
    EXPECT_FALSE(Recorded().Called("dispatch_key_to_controller 402"));
    EXPECT_EQ(SavedFlag(0), 0);
}

// Each case opens its mode's page, moves, toggles once with RIGHT and expects exactly one flag
// set. Car and walking show four rows: UP from row 0 reaches row 3, and four DOWNs end on row 0.
TEST_F(MapLayersPage, RowsWrapAndEachModeSwitchesItsOwnWords)
{
    struct Case {
        int32_t mode;
        int32_t key;
        int presses;
        int32_t word;  // the flag the row's toggle switches
    } cases[] = {
        {TRAVEL_MODE_CAR, 72, 1, 10},      // UP on row 0: row 3
        {TRAVEL_MODE_WALKING, 80, 4, 1},   // DOWN four times: row 0 again
        {TRAVEL_MODE_SKI, 72, 1, 9},
        {TRAVEL_MODE_CYCLING, 80, 1, 16},
        {TRAVEL_MODE_HIKING, 72, 2, 17},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the flag toggled by the case before would otherwise still
        // be 1.
        for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
            wm_SetMapLayerFlag(word, 0);
        }
        // Must come before the opening and the key presses, as Press works out the instance from
        // it.
        g_nTravelMode = c.mode;
        ASSERT_EQ(wm_Win47Open(c.mode - TRAVEL_MODE_CAR), KTX_SUCCESS);
        Press(c.key, c.presses);
        Press(77);
        for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
            EXPECT_EQ(wm_MapLayerFlag(word), word == c.word ? 1 : 0) << c.mode << " " << word;
        }
        ASSERT_EQ(wm_Win47Close(c.mode - TRAVEL_MODE_CAR), KTX_SUCCESS);
    }
}

} // namespace
