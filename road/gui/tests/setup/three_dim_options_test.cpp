// Window 44 on the real toolkit with the real setup record: the options
// shown as loaded, the rows wrapping, a toggle stored in the setup file's
// options word on commit, and the setup menu opened.
#include "road/gui/CWin.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/SetupMenu.h"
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

constexpr const char* kSetupFile = "/mnt/NAND/rvx/options.set";

class ThreeDimOptions44 : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g_SetupDisplay = SetupDisplay{};
        *wm_Win44Options() = ThreeDimOptions();
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        wm_Win44Init(&window_);
        ASSERT_EQ(window_.Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        // Fills the global values and display settings from the file, so it comes after
        // g_SetupDisplay has been reset.
        GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
        // Comes last, so that calls made while creating and loading are not taken for the test's
        // own.
        ResetSetup();
    }
    void TearDown() override
    {
        // A test may end with the page still open, as CloseSavesAndToggleTwiceRestores does; it is
        // hidden before the fixture's window goes away.
        if (window_.IsShown()) {
            window_.Hide();
        }
        *wm_Win44Options() = ThreeDimOptions();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    uint32_t SavedWord() const
    {
        const std::string image = Read(kSetupFile);
        // Stays all ones when the file is not whole, a value that matches none of the expected
        // words, so the comparison fails.
        uint32_t word = 0xFFFFFFFFu;
        if (image.size() == setupfile::SIZE) {
            std::memcpy(&word, image.data() + setupfile::WINDOW44, sizeof word);
        }
        return word;
    }
    // Its address is handed to wm_Win44Init, so each test registers its own window before using
    // the page.
    CWin window_;
};

TEST_F(ThreeDimOptions44, OpensAsLoadedAndCommitsTheToggle)
{
    // Names off in the file: shown Off once the page opens.
    std::string image = Read(kSetupFile);
    // If no whole file exists yet, saving the loaded record creates one that can be patched.
    if (image.size() != setupfile::SIZE) {
        ASSERT_EQ(GetUserDataManager()->GetSetupInfo()->Save(), 1);
        image = Read(kSetupFile);
    }
    // Each option has its own byte: photo lowest, names in the middle, POI above. Here photo and
    // POI are 1 and names is 0.
    const uint32_t namesOff = 0x010001u;
    std::memcpy(image.data() + setupfile::WINDOW44, &namesOff, sizeof namesOff);
    ASSERT_TRUE(Write(kSetupFile, image));
    // Loaded again because the patch changed only the file, not the values in memory.
    GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
    // Set after loading, since Load is given g_SetupDisplay too.
    g_SetupDisplay.SetHelpBars(1);
    ASSERT_EQ(wm_Win44Open(), KTX_SUCCESS);
    EXPECT_TRUE(window_.IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 0 0 175"));
    scr_CompareWithReference(Cut(0, 210, 240, 80), std::string(K5_TEST_SOURCE_DIR) + "/reference/three_dim_options.png",
                             "three_dim_options");

    // UP on row 0 is row 2 (POI); DOWN from 2 is row 0 (Photo), toggled off.
    ASSERT_EQ(wm_Win44ProcessKey(72), KTX_SUCCESS);
    EXPECT_EQ(wm_Win44Row(), 2);
    ASSERT_EQ(wm_Win44ProcessKey(80), KTX_SUCCESS);
    EXPECT_EQ(wm_Win44Row(), 0);
    ASSERT_EQ(wm_Win44ProcessKey(77), KTX_SUCCESS);
    EXPECT_EQ(wm_Win44Options()->photo, 0);
    // Key 28 commits: the page hides and the word is saved. With photo now off, 0x010001 becomes
    // 0x010000.
    ASSERT_EQ(wm_Win44ProcessKey(28), KTX_SUCCESS);
    EXPECT_FALSE(window_.IsShown());
    EXPECT_TRUE(Recorded().Called("wm_SetupKeyBarShowHide 1 0 175"));
    EXPECT_EQ(SavedWord(), 0x010000u);
}

TEST_F(ThreeDimOptions44, CloseSavesAndToggleTwiceRestores)
{
    ASSERT_EQ(wm_Win44Open(), KTX_SUCCESS);
    ASSERT_EQ(wm_Win44ProcessKey(80), KTX_SUCCESS);
    // Key 75 toggles as 77 does, here on row 1, the names.
    ASSERT_EQ(wm_Win44ProcessKey(75), KTX_SUCCESS);
    EXPECT_EQ(wm_Win44Options()->names, 0);
    // Two more toggles take names from 0 to 1 and back to 0, so the saved word has only its middle
    // byte clear.
    ASSERT_EQ(wm_Win44ProcessKey(75), KTX_SUCCESS);
    ASSERT_EQ(wm_Win44ProcessKey(75), KTX_SUCCESS);
    // Closing saves as well, without a commit by key 28.
    ASSERT_EQ(wm_Win44Close(), KTX_SUCCESS);
    EXPECT_FALSE(window_.IsShown());
    EXPECT_EQ(SavedWord(), 0x010001u);
    // Reopened: row 0 again.
    ASSERT_EQ(wm_Win44Open(), KTX_SUCCESS);
    EXPECT_EQ(wm_Win44Row(), 0);
}

} // namespace
