// The power key with an injected clock: a tap, a one-second hold, a
// two-second hold that halts the device (in a child process), a release
// during the countdown; and the wait cursor's thread and animation.
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/road_startup.h"
#include "road/gui/PowerKey.h"
#include "road/gui/WaitCursor.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "ui/fonts.h"
#include "ui/gr_internal.h"
#include "ui/tests/reference_compare.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

// An arbitrary result other than KTX_SUCCESS. It is planted as the recorded shutdown's answer, so
// the test can recognise the same value when wm_PowerKeyProcess returns it.
constexpr uint32_t kFailure = 0x00000005u;
// A held key is played as repeated kPress events. The release code is the press code plus 128: 45
// + 128 = 173.
constexpr int16_t kPress = 45;
constexpr int16_t kRelease = 173;

// Time in whole seconds, moved by hand, so a hold of any length costs no real waiting.
time_t fakeNow = 0;
time_t fakeClock() { return fakeNow; }

class PowerKey : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetSetup();
        fnt_INIT_Quillarex11x18(&digits_);
        WinAddFont font{3, &digits_};
        ASSERT_EQ(WN_AddFont(&font), KTX_SUCCESS);
        // The clock goes in before the first key, because the hold length is worked out from it.
        // All tests count from 1000.
        wm_SetPowerKeyClock(fakeClock);
        fakeNow = 1000;
        ASSERT_EQ(wm_ShutdownWinCreate(), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // The clock hook lives outside the fixture, so it is cleared here; otherwise fakeClock
        // would stay installed for whichever test runs next.
        wm_SetPowerKeyClock(nullptr);
        PanelTest::TearDown();
    }
    // Sets the clock first, since the handler reads it while processing the key. A failed ASSERT
    // leaves only this helper, and the calling test carries on.
    static void Key(int16_t key, time_t at)
    {
        fakeNow = at;
        ASSERT_EQ(wm_PowerKeyProcess(key), KTX_SUCCESS);
    }
    static bool Shown() { return wm_ShutdownWinGet()->IsShown(); }

    // A member rather than a local in SetUp, because the registered font is given its address and
    // text is drawn later, in the test bodies.
    GrFont digits_{};
};

TEST_F(PowerKey, ATapOpensTheBacklightWindow)
{
    Key(kPress, 1000);
    Key(kPress, 1000);
    EXPECT_FALSE(Shown());
    Key(kRelease, 1000);
    EXPECT_FALSE(Shown());
    // Comparing the whole list also proves that no shutdown was requested.
    EXPECT_EQ(Recorded().calls, std::vector<std::string>{"wm_Win36Open"});
    EXPECT_EQ(wm_ShutdownWinGet()->pressCount, 0);
}

TEST_F(PowerKey, AOneSecondHoldShowsTheCountdownAndAReleaseCancelsIt)
{
    Key(kPress, 1000);
    Key(kPress, 1001);
    EXPECT_TRUE(Shown());
    // The hold is now 1001 - 1000 = 1 second, which shows the window with one second left to
    // count.
    EXPECT_EQ(wm_ShutdownWinGet()->countdown, 1);
    EXPECT_EQ(wm_ShutdownWinGet()->lastTick, 1001);
    EXPECT_EQ(wm_ShutdownWinGet()->pressCount, 2);
    // Repeats within the second change nothing.
    Key(kPress, 1001);
    EXPECT_EQ(wm_ShutdownWinGet()->countdown, 1);
    scr_CompareWithReference(Cut(40, 100, 160, 120), std::string(K5_TEST_SOURCE_DIR) + "/reference/shutdown_countdown.png",
                             "shutdown_countdown");
    Key(kRelease, 1001);
    EXPECT_FALSE(Shown());
    // A release after the window has appeared is a cancel, not a tap, so wm_Win36Open must not be
    // recorded here.
    EXPECT_TRUE(Recorded().calls.empty());
    EXPECT_EQ(wm_ShutdownWinGet()->pressCount, 0);
    // The next press starts from the beginning.
    Key(kPress, 1005);
    EXPECT_FALSE(Shown());
    // If the release had kept the old start of 1000, this press would count as a five-second hold.
    EXPECT_EQ(wm_ShutdownWinGet()->firstPress, 1005);
}

TEST_F(PowerKey, ATwoSecondHoldHaltsTheDevice)
{
    Key(kPress, 1000);
    Key(kPress, 1001);
    fakeNow = 1002;
    // The statement runs in a child process, so the exit and any state it changes stay there. The
    // parent keeps its two presses and the clock at 1002.
    EXPECT_EXIT(wm_PowerKeyProcess(kPress), ::testing::ExitedWithCode(0), "the device would halt");
    // A refused shutdown keeps the program running.
    Recorded().shutdownResult = kFailure;
    // The same third press, now in the parent: the two-second hold is reached again, but the
    // planted result comes back instead of an exit.
    EXPECT_EQ(wm_PowerKeyProcess(kPress), kFailure);
    EXPECT_TRUE(Recorded().Called("shutdown_application"));
}

// ---- The wait cursor ----

class WaitCursor : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        ASSERT_EQ(wm_WaitCursorStart(), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // Comes before the panel is taken down and cursor_ is destroyed, because the animation
        // thread uses both.
        wm_WaitCursorCancel();
        PanelTest::TearDown();
    }
    // Stops the animation, failing the test instead of hanging.
    static void StopWithin(std::chrono::seconds limit)
    {
        auto stopped = std::async(std::launch::async, [] { return wm_WaitCursorStop(); });
        ASSERT_EQ(stopped.wait_for(limit), std::future_status::ready);
        EXPECT_EQ(stopped.get(), KTX_SUCCESS);
    }
    static Rgb565Image Symbol() { return Cut(104, 144, 32, 32); }

    CWaitCursorWin cursor_;
};

TEST_F(WaitCursor, TwoRunsStartOneAnimation)
{
    ASSERT_EQ(wm_WaitCursorInit(&cursor_), KTX_SUCCESS);
    // wm_WaitCursorInit came first, so this is the second request to animate the same cursor.
    EXPECT_EQ(wm_WaitCursorRun(), KTX_SUCCESS);
    // Four steps or more: a second animation would start again from one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The counter starts at 1, so reaching 5 takes four steps. The deadline turns a stalled
    // animation into a failed assertion below instead of an endless loop.
    while (cursor_.frames < 5 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GE(cursor_.frames, 5);
    StopWithin(std::chrono::seconds(5));
    EXPECT_FALSE(cursor_.IsShown());
    const int16_t frames = cursor_.frames;
    // Gives a leftover thread time to betray itself by moving the counter or showing the window
    // again.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(cursor_.frames, frames);
    EXPECT_FALSE(cursor_.IsShown());
    // Stopping with nothing running returns at once.
    StopWithin(std::chrono::seconds(1));
}

TEST_F(WaitCursor, StopReturnsAfterAFailedDraw)
{
    // The pieces' table gone: every draw fails.
    BitmapInfo[rvxbmp::kFlagTable] = {};
    ASSERT_EQ(wm_WaitCursorInit(&cursor_), KTX_SUCCESS);
    StopWithin(std::chrono::seconds(5));
    EXPECT_FALSE(cursor_.IsShown());
    // A failed draw does not advance the counter, so it stays at its starting value.
    EXPECT_EQ(cursor_.frames, 1);
}

TEST_F(WaitCursor, TwelvePiecesThenOneAgain)
{
    ASSERT_EQ(wm_WaitCursorInit(&cursor_), KTX_SUCCESS);
    // With the thread stopped, the test alone changes frames and draws, so the steps below can be
    // counted exactly.
    StopWithin(std::chrono::seconds(5));
    ASSERT_EQ(cursor_.Show(), KTX_SUCCESS);
    // The counter holds the step to draw next: drawing step 1 leaves 2, and after step 7 it is 8.
    cursor_.frames = 1;
    ASSERT_EQ(wm_WaitCursorDrawStep(&cursor_), KTX_SUCCESS);
    const Rgb565Image onePiece = Symbol();
    for (int step = 2; step <= 7; ++step) {
        ASSERT_EQ(wm_WaitCursorDrawStep(&cursor_), KTX_SUCCESS);
    }
    EXPECT_EQ(cursor_.frames, 8);
    scr_CompareWithReference(Symbol(), std::string(K5_TEST_SOURCE_DIR) + "/reference/wait_cursor_7_steps.png",
                             "wait_cursor_7_steps");
    EXPECT_NE(Symbol().pixels, onePiece.pixels);
    for (int step = 8; step <= 12; ++step) {
        ASSERT_EQ(wm_WaitCursorDrawStep(&cursor_), KTX_SUCCESS);
    }
    // Step 12 is the last, so the counter goes back to 1 instead of 13.
    EXPECT_EQ(cursor_.frames, 1);
    ASSERT_EQ(wm_WaitCursorDrawStep(&cursor_), KTX_SUCCESS);
    // Equal pixels prove that the restart clears the other eleven pieces, not just that the
    // counter wrapped.
    EXPECT_EQ(Symbol().pixels, onePiece.pixels);
    cursor_.Hide();
}

} // namespace
