// The message box, the confirm box and the notice popup on the real
// toolkit, with the time-out thread on a granted tick clock.
#include "road/gui/tests/dialogs/dialog_test.h"

#include "road/gui/CurrentWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;

// Holds the callback's answers apart from the controller's calls. ConfirmBox::SetUp clears it, and
// recordingCallback also writes to Model().calls, where its order among the controller's calls can
// be checked.
std::vector<std::string> recorded;
uint32_t recordingCallback(int32_t key)
{
    recorded.push_back("callback " + std::to_string(key));
    Model().calls.push_back("callback " + std::to_string(key));
    return kDone;
}
// A callback that leaves for the street window, as the address windows'
// answers do.
uint32_t streetCallback(int32_t key)
{
    Model().calls.push_back("callback " + std::to_string(key));
    wm_SetCurrentWindow(WINID_STREET_SEARCH);
    return kDone;
}

using Calls = std::vector<std::string>;

// The wait for ticks that an ended thread will never take.
constexpr std::chrono::milliseconds kEnded{200};
// The wait for a post after its tick.
constexpr std::chrono::milliseconds kPost{2000};

} // namespace

class MessageBox : public DialogTest {};

TEST_F(MessageBox, TheRequestSizesAndCentresTheBox)
{
    // The height is 21 pixels a line plus 4, and the box is centred on the 240 by 320 screen with
    // halves dropped. Five lines give 5 * 21 + 4 = 109, so y is (320 - 109) / 2 = 105, and width
    // 231 gives x = 4. No lines leave a box 4 pixels high.
    const struct {
        MSGBOXREQUEST request;
        BoxRect box;
    } cases[] = {
        {{2, {172, 137, 0, 0, 0}, 210}, {15, 137, 210, 46}},
        {{1, {102, 0, 0, 0, 0}, 160}, {40, 147, 160, 25}},
        {{5, {1, 2, 3, 4, 5}, 231}, {4, 105, 231, 109}},
        {{0, {0, 0, 0, 0, 0}, 100}, {70, 158, 100, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.lineCount);
        // Hiding may leave the old box's pixels on the screen, and ExpectBoxAt needs black around
        // the new one.
        FillFb(kBlack);
        ASSERT_EQ(wm_MsgBoxShowRequest(&c.request, 0), kDone);
        EXPECT_TRUE(wm_MsgBoxIsShown());
        ExpectBoxAt(c.box);
        ASSERT_EQ(wm_MsgBoxShowHide(1), kDone);
        EXPECT_FALSE(wm_MsgBoxIsShown());
    }
}

TEST_F(MessageBox, SixLinesOrAShownBoxKeepTheLayoutThatWasShown)
{
    const MSGBOXREQUEST two{2, {172, 137, 0, 0, 0}, 210};
    // A request has room for five text codes, so a count of six cannot be laid out.
    const MSGBOXREQUEST six{6, {1, 2, 3, 4, 5}, 100};
    ASSERT_EQ(wm_MsgBoxShowRequest(&two, 0), kDone);
    const Rgb565Image first = Cut(0, 0, 240, 320);
    EXPECT_EQ(wm_MsgBoxShowRequest(&six, 0), kDone) << "a shown box is not laid out again";
    EXPECT_EQ(Cut(0, 0, 240, 320).pixels, first.pixels);
    ASSERT_EQ(wm_MsgBoxShowHide(1), kDone);

    FillFb(kBlack);
    // The box is hidden now, so this time the line count alone keeps the old layout. The whole
    // screen is compared, which covers position, size and text together.
    ASSERT_EQ(wm_MsgBoxShowRequest(&six, 0), kDone);
    EXPECT_EQ(Cut(0, 0, 240, 320).pixels, first.pixels) << "six lines show the previous box again";
}

TEST_F(MessageBox, AReleaseLeavesItUpAndThePressThatClosesItIsNotSwallowed)
{
    ASSERT_EQ(wm_MsgBoxShowText(102, 40, 160, 160, 0), kDone);
    ExpectBoxAt({40, 160, 160, 25});
    // 156 and 200 are the releases of 28 and 72, each the press code plus 128. 413 is the notice's
    // time-out code, which must not close the message box either.
    for (int32_t release : {156, 200, 413, 417}) {
        EXPECT_EQ(wm_MsgBoxProcessKey(release), kDone);
        EXPECT_TRUE(wm_MsgBoxIsShown()) << release;
    }
    EXPECT_EQ(wm_MsgBoxProcessKey(28), kDone) << "the dispatch goes on to the current window";
    EXPECT_FALSE(wm_MsgBoxIsShown());

    ASSERT_EQ(wm_MsgBoxShowText(102, 40, 160, 160, 0), kDone);
    EXPECT_EQ(wm_MsgBoxProcessKey(416), kDone);
    EXPECT_FALSE(wm_MsgBoxIsShown()) << "the time-out closes it";
}

TEST_F(MessageBox, ItClosesAfterTwoSecondsThroughTheApplicationQueue)
{
    const MSGBOXREQUEST request{1, {102, 0, 0, 0, 0}, 160};
    // The second argument of 1 starts the time-out; the tests that pass 0 get a box that stays
    // until a key closes it.
    ASSERT_EQ(wm_MsgBoxShowRequest(&request, 1), kDone);
    TickClock::Advance(199);
    EXPECT_FALSE(Posted().has_value()) << "1.99 s";
    TickClock::Advance(1);
    const std::optional<APP_MESSAGE> posted = Posted(kPost);
    ASSERT_TRUE(posted.has_value()) << "2.0 s";
    EXPECT_EQ(posted->type, 2);
    EXPECT_EQ(posted->code, 416);
    EXPECT_TRUE(wm_MsgBoxIsShown()) << "closed only when the code is dispatched";
    // The thread only posts the code. Handing it to the box by hand does what the dispatch would
    // do with it.
    EXPECT_EQ(wm_MsgBoxProcessKey(posted->code), kDone);
    EXPECT_FALSE(wm_MsgBoxIsShown());
}

TEST_F(MessageBox, HidingEarlyStopsTheTimeOut)
{
    const MSGBOXREQUEST request{1, {102, 0, 0, 0, 0}, 160};
    ASSERT_EQ(wm_MsgBoxShowRequest(&request, 1), kDone);
    TickClock::Advance(100);
    // The thread reads the flag after each tick: the hide comes after the
    // read that follows tick 100.
    ASSERT_TRUE(TickClock::AwaitNextTickAsked());
    ASSERT_EQ(wm_MsgBoxProcessKey(80), kDone);
    // Tick 101 wakes the thread, which finds the flag cleared and ends. The 150 ticks granted next
    // find no taker and are withdrawn after 200 ms, so the total stays at 101.
    TickClock::Advance(1);
    TickClock::Advance(150, kEnded);
    EXPECT_EQ(TickClock::Taken(), 101) << "the thread ended at the tick after the flag was cleared";
    EXPECT_FALSE(Posted(kEnded).has_value());
}

// Each thread needs 200 ticks, 400 in all. The box has 100 when the notice starts, the next 200
// are shared between the two, and the last 200 are more than the remaining 100. Both posts carry
// 413, the notice's code: the box's own thread does not send 416 once the notice has been shown.
TEST_F(MessageBox, ANoticeStartedWhileTheBoxTicksTakesOverBothTimeOuts)
{
    const MSGBOXREQUEST request{1, {102, 0, 0, 0, 0}, 160};
    ASSERT_EQ(wm_MsgBoxShowRequest(&request, 1), kDone);
    TickClock::Advance(100);
    ASSERT_EQ(wm_NoticeShowHide(0), kDone);
    EXPECT_TRUE(wm_NoticeIsShown());
    // Both threads tick on the one clock: the box's reaches 2 s first.
    TickClock::Advance(200);
    std::vector<int32_t> codes;
    if (std::optional<APP_MESSAGE> posted = Posted(kPost)) {
        codes.push_back(posted->code);
    }
    TickClock::Advance(200, kEnded);
    // Reads until the queue has been silent for 200 ms, so a third post would be caught as well.
    while (std::optional<APP_MESSAGE> posted = Posted(kEnded)) {
        codes.push_back(posted->code);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{413, 413}));
}

TEST_F(MessageBox, TheNoticeShowsItsLinesAndClosesAfterItsTimeOut)
{
    ASSERT_EQ(WN_LLSetLangCode(wm_NoticeFrame(), 0, 161, &scrfull), KTX_SUCCESS);
    ASSERT_EQ(wm_NoticeShowHide(0), kDone);
    ExpectReference(Cut(50, 150, 150, 50), "notice_delete_address");
    EXPECT_EQ(wm_NoticeShowHide(0), kDone) << "shown twice";
    TickClock::Advance(200);
    const std::optional<APP_MESSAGE> posted = Posted(kPost);
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->code, 413);
    // The time-out only posted its code, so the notice is still up and has to be hidden here.
    ASSERT_EQ(wm_NoticeShowHide(1), kDone);
    EXPECT_FALSE(wm_NoticeIsShown());
}

class ConfirmBox : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        recorded.clear();
        // A known window to return to: the closing tests check that the box restores this one.
        wm_SetCurrentWindow(WINID_LOCATION_ACTION);
    }
    // Opens the box while the key is being dispatched.
    static void OpenOn(int32_t key, CONFIRMCALLBACK callback)
    {
        const MSGBOXREQUEST request{2, {50, 169, 0, 0, 0}, 180};
        // The box looks at the key being dispatched when it opens, to know whether that key's
        // release is still to come. The key must therefore be set before the box is shown, and it
        // is cleared afterwards as the end of a dispatch would do.
        wm_SetDispatchedKey(key);
        wm_ConfirmSetCallback(callback);
        ASSERT_EQ(wm_ConfirmShowRequest(&request), kDone);
        wm_SetDispatchedKey(0);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_CONFIRM);
        Model().calls.clear();
    }
};

TEST_F(ConfirmBox, OpenedByAnEnterPressTheFirstReleaseIsSwallowed)
{
    // The answer is given on the release 156 but passed on as the press code 28. Opened by 28, the
    // first 156 belongs to the opening press and is dropped, and the second answers. Opened by 71,
    // the first 156 answers at once. In the last case the presses and 211 do nothing, and only the
    // final 156 counts.
    const struct {
        int32_t openingKey;
        std::vector<int32_t> keys;
        Calls calls;
    } cases[] = {
        {28, {156}, {}},
        {28, {156, 28, 156}, {"controller 28"}},
        {71, {156}, {"controller 28"}},
        {0, {72, 80, 74, 78, 28, 83, 211, 156}, {"controller 28"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openingKey);
        OpenOn(c.openingKey, nullptr);
        for (int32_t key : c.keys) {
            EXPECT_EQ(wm_ConfirmProcessKey(key), kDone) << key;
        }
        EXPECT_EQ(Model().calls, c.calls);
        EXPECT_TRUE(wm_ConfirmIsShown()) << "the controller closes it, not the box";
        wm_ConfirmShowHide(1);
    }
}

TEST_F(ConfirmBox, ABoxClosedBeforeItsAnswerLeavesNoReleaseCountedForTheNext)
{
    // Two boxes closed without an answer come first, so a release count carried over from them
    // would make the last box answer the opening key's own release.
    OpenOn(71, nullptr);
    ASSERT_EQ(wm_ConfirmShowHide(1), kDone);
    OpenOn(71, nullptr);
    EXPECT_EQ(Model().calls, Calls{}) << "opening did not answer";
    ASSERT_EQ(wm_ConfirmShowHide(1), kDone);
    OpenOn(28, nullptr);
    wm_ConfirmProcessKey(156);
    EXPECT_EQ(Model().calls, Calls{}) << "the opening press's release is still swallowed";
}

TEST_F(ConfirmBox, TheReleaseAnswersTheCallbackThenTheController)
{
    OpenOn(71, recordingCallback);
    EXPECT_EQ(wm_ConfirmProcessKey(156), kDone);
    // The callback runs first, then the controller gets 0 and after it 28. The 28 is sent only if
    // the callback left the current window alone, as the street callback below shows.
    EXPECT_EQ(Model().calls, (Calls{"callback 28", "controller 0", "controller 28"}));
    EXPECT_EQ(wm_ConfirmFire(), 28u) << "the callback was removed";
    wm_ConfirmShowHide(1);

    OpenOn(71, streetCallback);
    EXPECT_EQ(wm_ConfirmProcessKey(156), kDone);
    EXPECT_EQ(Model().calls, (Calls{"callback 28", "controller 0"})) << "the street window took over";
}

TEST_F(ConfirmBox, CancelReachesTheControllerFirstThenTheCallback)
{
    OpenOn(71, recordingCallback);
    // The callback returns kDone, so a refusal coming back can only be the controller's result.
    Model().keyResult = kRefused;
    EXPECT_EQ(wm_ConfirmProcessKey(47), kRefused) << "the controller's result";
    EXPECT_EQ(Model().calls, (Calls{"controller 47", "callback 47"}));
    EXPECT_EQ(wm_ConfirmFire(), 28u);
    Model().keyResult = kDone;
    EXPECT_EQ(wm_ConfirmProcessKey(100), kDone);
    EXPECT_EQ(Model().calls.back(), "controller 100") << "other keys go to the controller";
}

TEST_F(ConfirmBox, TheFurtherKeysReleaseClosesOnlyOverWindowEight)
{
    OpenOn(71, recordingCallback);
    // 211 is the release of 83. Without window 8 it is swallowed; with it, the box passes on the
    // press code 83, closes and restores the window it was opened over.
    EXPECT_EQ(wm_ConfirmProcessKey(211), kDone);
    EXPECT_EQ(Model().calls, Calls{});
    Dialogs().win8Shown = true;
    EXPECT_EQ(wm_ConfirmProcessKey(211), kDone);
    EXPECT_EQ(Model().calls, (Calls{"controller 83", "callback 83"}));
    EXPECT_FALSE(wm_ConfirmIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCATION_ACTION);
}

TEST_F(ConfirmBox, FireAnswersYesForTheUser)
{
    // No box is open in this test: firing depends only on the callback. It returns 28 when there
    // is none and 0 after calling one, which also removes it.
    EXPECT_EQ(wm_ConfirmFire(), 28u) << "without a callback nothing changes";
    EXPECT_EQ(recorded, Calls{});
    wm_ConfirmSetCallback(recordingCallback);
    EXPECT_EQ(wm_ConfirmFire(), 0u);
    EXPECT_EQ(recorded, Calls{"callback 28"});
    EXPECT_EQ(wm_ConfirmFire(), 28u) << "the callback was removed";
}

TEST_F(ConfirmBox, ClosingRestoresTheWindowAndHidingAlsoDropsTheCallback)
{
    OpenOn(71, recordingCallback);
    ASSERT_EQ(wm_ConfirmClose(), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCATION_ACTION);
    EXPECT_FALSE(wm_ConfirmIsShown());
    // Showing without a request reuses the last layout and makes the box current again, so the
    // hide that follows has a window to restore.
    ASSERT_EQ(wm_ConfirmShowHide(0), kDone) << "shown again as laid out";
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CONFIRM);
    ASSERT_EQ(wm_ConfirmShowHide(1), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCATION_ACTION);
    EXPECT_EQ(wm_ConfirmFire(), 28u) << "hiding removed the callback";
}

TEST_F(ConfirmBox, TheBoxIsTwentyPixelsWiderThanAskedAndCanBePlaced)
{
    const MSGBOXREQUEST request{3, {50, 79, 72, 0, 0}, 180};
    ASSERT_EQ(wm_ConfirmShowRequest(&request), kDone);
    // 180 + 20 gives width 200, so x is (240 - 200) / 2 = 20. Three lines give 3 * 21 + 4 = 67,
    // and y is (320 - 67) / 2 = 126 with the half dropped.
    ExpectBoxAt({20, 126, 200, 67});
    ExpectReference(Cut(20, 126, 200, 67), "confirm_box");
    ASSERT_EQ(wm_ConfirmShowHide(1), kDone);
    FillFb(kBlack);
    // Only the position differs from the centred box. An x of 1 leaves column 0 free for the check
    // to the left of the box.
    ASSERT_EQ(wm_ConfirmShowRequestAt(&request, 1, 60), kDone);
    ExpectBoxAt({1, 60, 200, 67});
}
