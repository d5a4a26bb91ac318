// The "Calculating path" popup: blocks per new progress value, the ninth
// block starting the row again, the cancel key taken from the keyboard
// queue, the key legend with the help bars, and the route-point callback.
#include "platform/host.h"
#include "road/core/app_threads.h"
#include "road/gui/CWin.h"
#include "road/gui/ModeBars.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/router/CRouteEngine.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <sys/msg.h>

#include <algorithm>
#include <type_traits>

namespace {

// The navigator installs both callbacks in the router as they are.
static_assert(std::is_same_v<decltype(&wm_RouteProgressCallback), ROUTEPROGRESSCALLBACK>);
static_assert(std::is_same_v<decltype(&wm_RouteCancelCallback), ROUTECANCELCALLBACK>);

// The popup's drawing area on the screen and its block row.
constexpr int kAreaX = 38;
constexpr int kAreaY = 136;
// Counted from the top of the drawing area: blocks cover rows 3 to 24, so this row runs through
// their middle, at y 150 on the screen.
constexpr int kBlockRow = 14;
constexpr uint16_t kPanel = 0xBDD7;

class ProgressPopup : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // IPC_CREAT opens the queue under this key or makes it, so whoever asks for the same key
        // gets the keys that PutKey sends.
        queue_ = msgget(host_IpcKey(KEYBOARD_QUEUE_KEY), IPC_CREAT | 0600);
        ASSERT_GE(queue_, 0);
        ASSERT_EQ(wm_ProgressCreate(), KTX_SUCCESS);
        // The flag is global and the cancel test leaves it at 1, so it is cleared before each
        // test.
        g_nRouteCancelled = 0;
    }
    void TearDown() override
    {
        wm_ProgressShowHide(1);
        g_SetupDisplay = SetupDisplay{};
        // A System V queue outlives its users until it is removed; keys left in it would reach the
        // next test.
        msgctl(queue_, IPC_RMID, nullptr);
        PanelTest::TearDown();
    }
    void PutKey(int32_t key) const
    {
        // The size given to msgsnd leaves out the leading type field. IPC_NOWAIT makes a full
        // queue fail the assertion instead of blocking the test.
        APP_MESSAGE message{KEY_MESSAGE_TYPE, key};
        ASSERT_EQ(msgsnd(queue_, &message, APP_MESSAGE_BODY, IPC_NOWAIT), 0);
    }
    int Waiting() const
    {
        // IPC_STAT counts the messages without taking one; -1 keeps a failed query apart from an
        // empty queue.
        msqid_ds status{};
        return msgctl(queue_, IPC_STAT, &status) == 0 ? static_cast<int>(status.msg_qnum) : -1;
    }
    // The blocks drawn: block i covers x 4 + 20 i to 19 + 20 i.
    static std::vector<bool> Blocks()
    {
        std::vector<bool> drawn;
        for (int i = 0; i < 8; ++i) {
            // Samples one pixel 8 columns into the block: for block 2 that is x 38 + 4 + 40 + 8 =
            // 90.
            drawn.push_back(Fb(kAreaX + 4 + 20 * i + 8, kAreaY + kBlockRow) == kNavy);
        }
        return drawn;
    }
    // The tests vary just the first argument. The result is 1 to go on and -1 once the cancel key
    // was read.
    static int Progress(int32_t value) { return wm_RouteProgressCallback(value, 0, 0, 0); }

    int queue_ = -1;
};

TEST_F(ProgressPopup, ABlockForEachNewValue)
{
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    EXPECT_TRUE(wm_ProgressIsShown());
    EXPECT_EQ(Blocks(), std::vector<bool>(8, false));
    EXPECT_EQ(Fb(kAreaX + 2, kAreaY + kBlockRow), kPanel);
    // The repeated 10 must draw nothing, so three calls leave two blocks.
    for (int32_t value : {10, 10, 20}) {
        EXPECT_EQ(Progress(value), 1);
    }
    EXPECT_EQ(Blocks(), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    // Block 0 ends at x 19 and block 1 starts at x 24, so x 20 is the first column of the gap.
    EXPECT_EQ(Fb(kAreaX + 4 + 16, kAreaY + kBlockRow), kPanel) << "blocks 16 wide, 20 apart";
    EXPECT_EQ(Fb(kAreaX + 4, kAreaY + 2), kPanel) << "blocks from y 3";
    EXPECT_EQ(Fb(kAreaX + 4, kAreaY + 3), kNavy);
    EXPECT_EQ(Fb(kAreaX + 4, kAreaY + 24), kNavy) << "22 rows high";
    EXPECT_EQ(Fb(kAreaX + 4, kAreaY + 25), kPanel);
    scr_CompareWithReference(Cut(30, 130, 180, 72),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/route_progress_two_blocks.png",
                             "route_progress_two_blocks");
    // Six more new values, 30 to 80, on top of the two blocks already there fill the row of eight.
    for (int32_t value = 30; value <= 80; value += 10) {
        Progress(value);
    }
    EXPECT_EQ(Blocks(), std::vector<bool>(8, true));
    Progress(90);
    EXPECT_EQ(Blocks(), (std::vector<bool>{true, false, false, false, false, false, false, false}))
        << "the ninth block clears the row and starts at x 4";
}

TEST_F(ProgressPopup, CancelKeyFromTheQueue)
{
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    PutKey(77);
    EXPECT_EQ(Progress(5), 1);
    EXPECT_EQ(Waiting(), 0) << "another key is taken and lost";
    EXPECT_EQ(wm_RouteCancelCallback(), 0);
    PutKey(47);
    // Queued behind the cancel key to show that a call reads one message and leaves the rest.
    PutKey(72);
    EXPECT_EQ(Progress(5), -1);
    EXPECT_EQ(Waiting(), 1) << "one key a call";
    EXPECT_EQ(wm_RouteCancelCallback(), 1);
    EXPECT_EQ(g_nRouteCancelled, 1);
    EXPECT_FALSE(wm_ProgressIsShown());
    // The popup is hidden by now, yet the callback still reads the queue: it takes the 72 and
    // reports 1.
    EXPECT_EQ(Progress(5), 1) << "the last value was reset: a block, the key 72 lost";
    EXPECT_EQ(wm_RouteCancelCallback(), 1) << "the flag stays until the navigator clears it";
}

TEST_F(ProgressPopup, ShowAndHideOnce)
{
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    EXPECT_EQ(Fb(30 + 1, 130 + 1), kPanel) << "the popup at 30, 130";
    // Leaves a block for the second show to keep; a show that started afresh would clear it.
    Progress(10);
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    EXPECT_EQ(Blocks()[0], true) << "a second show changes nothing";
    EXPECT_EQ(wm_ProgressShowHide(1), KTX_SUCCESS);
    EXPECT_FALSE(wm_ProgressIsShown());
    EXPECT_EQ(wm_ProgressShowHide(1), KTX_SUCCESS) << "hiding a hidden popup does nothing";
    // A value other than 0 and 1 does not open the popup either.
    EXPECT_EQ(wm_ProgressShowHide(5), KTX_SUCCESS);
    EXPECT_FALSE(wm_ProgressIsShown());
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    EXPECT_EQ(Blocks(), std::vector<bool>(8, false)) << "shown again: cleared, from x 4";
    // The same value as before the hide: had it been remembered, it would count as a repeat and
    // draw no block.
    Progress(10);
    EXPECT_EQ(Blocks()[0], true) << "the last value starts at 0 again";
}

// The EXIT key bar (its grey face and the black of "= EXIT") stands below
// the popup only while the help bars are on, and goes with it; the marker
// panel's choice bar, window 34's other object, stays closed.
TEST_F(ProgressPopup, ExitKeyBarWithTheHelpBars)
{
    // The fixture creates the popup alone, so the key bar has to be created here before its frame
    // is asked for its state.
    ASSERT_EQ(wm_ExitKeyBarCreate(), KTX_SUCCESS);
    const auto barOpen = [] {
        const int32_t state = wm_ExitKeyBarFrame()->windowControl.state;
        return state == WST_SHOWN || state == WST_SHOWN_GC;
    };
    const auto barDrawn = [] {
        const Rgb565Image bar = Cut(32, 111, 176, 18);
        const auto count = [&](uint16_t colour) { return std::count(bar.pixels.begin(), bar.pixels.end(), colour); };
        // More than half of the 176 by 18 cut, over 1584 pixels, must be the grey face, and over
        // 20 pixels black for the text, so neither an empty face nor a black screen passes.
        return count(kPanel) > 176 * 18 / 2 && count(0x0000) > 20;
    };
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    EXPECT_FALSE(barOpen()) << "help bars off";
    EXPECT_FALSE(barDrawn());
    EXPECT_EQ(Fb(31, 111), kBlack);
    // The popup has to be hidden first, because showing it while it is open changes nothing and
    // the new help bar setting would have no effect.
    wm_ProgressShowHide(1);
    g_SetupDisplay.SetHelpBars(1);
    ASSERT_EQ(wm_ProgressShowHide(0), KTX_SUCCESS);
    EXPECT_TRUE(barOpen());
    EXPECT_TRUE(barDrawn()) << "below the popup at 30, 110";
    EXPECT_EQ(Fb(31, 131), kPanel);
    EXPECT_FALSE(wm_Win34Get()->IsShown());
    wm_ProgressShowHide(1);
    EXPECT_FALSE(barOpen()) << "closed with the popup";
    EXPECT_FALSE(wm_Win34Get()->IsShown());
}

TEST_F(ProgressPopup, RoutePointConfirm)
{
    GuiController().m_selectedLocation.x = 1200;
    GuiController().m_selectedLocation.y = 3400;
    // Key 47 succeeds without setting a route point; the empty call list is checked before key 28
    // adds its call with the selected location.
    EXPECT_EQ(wm_RoutePointConfirm(47), KTX_SUCCESS);
    EXPECT_TRUE(Gui().calls.empty());
    EXPECT_EQ(wm_RoutePointConfirm(28), KTX_SUCCESS);
    EXPECT_TRUE(Gui().Called("SetRoutePoint 1200 3400"));
}

} // namespace
