// The autozoom question, the backlight window and the progress notice on
// the real toolkit.
#include "road/gui/AutoZoomBacklight.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/SetupDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;
using Calls = std::vector<std::string>;

class SmallWindows : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The module functions are given the window before it is created and opened. The progress
        // notice below follows the same order.
        wm_Win33Init(&question_);
        ASSERT_EQ(question_.Create(), KTX_SUCCESS);
        wm_SplashInit(&splash_);
        ASSERT_EQ(splash_.Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win36Create(), KTX_SUCCESS);
        // The settings, the accepted flag and the current window are globals that outlast a test,
        // so each test starts from the same values. The map screen is the window the dialogs
        // should return to unless a test sets another.
        g_SetupDisplay = SetupDisplay{};
        wm_Win33Accepted = 0;
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    void TearDown() override
    {
        wm_Win33Close();
        wm_Win36Close();
        splash_.Hide();
        DialogTest::TearDown();
    }
    // Reads the level from the controller's setup record, which is separate from g_SetupDisplay,
    // so a test can tell a saved level from one that was only set.
    static int32_t RecordBacklight() { return GuiController().GetAppSetupInfo()->GetDisplay().Backlight(); }

    CWin question_;
    CWin splash_;
};

} // namespace

TEST_F(SmallWindows, TheAutozoomQuestionClosesByItselfWithoutChangingTheSetting)
{
    ASSERT_EQ(wm_Win33Open(&question_), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_YES_NO);
    EXPECT_EQ(wm_Win33ProcessKey(80), kDone);
    EXPECT_TRUE(wm_Win33IsShown()) << "other keys are ignored";
    // Lets the question's time-out run off. It reaches the program as a posted message, not as a
    // direct call, so the window is still open until the code is handed on.
    TickClock::Advance(200);
    const std::optional<APP_MESSAGE> posted = Posted(std::chrono::seconds(2));
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->type, 2);
    EXPECT_EQ(posted->code, 421);
    // The time-out code goes through the same function as the keys and closes the question without
    // accepting it.
    EXPECT_EQ(wm_Win33ProcessKey(posted->code), kDone);
    EXPECT_FALSE(wm_Win33IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_EQ(g_SetupDisplay.ViewFlag(), 0);
    EXPECT_EQ(wm_Win33Accepted, 0);
}

TEST_F(SmallWindows, EnterAcceptsTheAutozoomAndClosesTheConfirmBoxFirst)
{
    const MSGBOXREQUEST request{1, {50, 0, 0, 0, 0}, 100};
    wm_SetCurrentWindow(WINID_LOCATION_ACTION);
    ASSERT_EQ(wm_ConfirmShowRequest(&request), kDone);
    // The question has to take over the window that the confirm box remembered. If it remembered
    // the box itself, closing would return to a window that is gone.
    ASSERT_EQ(wm_Win33Open(&question_), kDone);
    EXPECT_FALSE(wm_ConfirmIsShown());
    // Opening a question that is already shown succeeds and leaves the remembered window alone,
    // which the check after Enter depends on.
    EXPECT_EQ(wm_Win33Open(&question_), kDone) << "shown twice";
    EXPECT_EQ(wm_Win33ProcessKey(28), kDone);
    EXPECT_EQ(g_SetupDisplay.ViewFlag(), 1);
    EXPECT_EQ(wm_Win33Accepted, 1);
    EXPECT_FALSE(wm_Win33IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCATION_ACTION) << "the window before the confirm box";
    // Gives a time-out that was still running the chance to post, so an empty queue shows that
    // Enter stopped it.
    TickClock::Advance(1, std::chrono::milliseconds(200));
    EXPECT_FALSE(Posted(std::chrono::milliseconds(200)).has_value()) << "the time-out was stopped";
}

TEST_F(SmallWindows, TheBacklightOpensAtTheStoredLevelKeptOnTheScale)
{
    // One level is 9 stored units and 9 pixels of knob travel: 45 / 9 gives level 5, and 119 + 5 *
    // 9 gives 164. Stored values outside 0 to 90 are kept at the nearest end, so 200 gives level
    // 10 and -30 gives level 0.
    const struct {
        int32_t stored;
        int32_t level;
        int knobY;
    } cases[] = {{45, 5, 164}, {0, 0, 119}, {90, 10, 209}, {200, 10, 209}, {-30, 0, 119}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Wipes the knob drawn by the previous case, so the pixels checked below come from this
        // opening.
        FillFb(kBlack);
        g_SetupDisplay.SetBacklight(c.stored);
        ASSERT_EQ(wm_Win36Open(), kDone);
        EXPECT_EQ(wm_Win36GetLevel(), c.level);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_BACKLIGHT);
        EXPECT_EQ(Fb(121, c.knobY + 1), 0x0010) << "the knob";
        EXPECT_NE(Fb(121, c.knobY + 8), 0x0010) << "above the knob";
        ASSERT_EQ(wm_Win36ProcessKey(47), kDone);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    }
    g_SetupDisplay.SetBacklight(45);
    ASSERT_EQ(wm_Win36Open(), kDone);
    ExpectReference(Cut(70, 75, 100, 170), "backlight_level_5");
}

TEST_F(SmallWindows, UpAndDownSetAndSaveTheLevelButNotBeyondTheEnds)
{
    // A step changes the level by one and saves nine times the level, so 45 goes to 54 or 36. A
    // saved value of -1 marks the cases at the ends, where neither a call nor a save may happen.
    const struct {
        int32_t stored;
        int32_t key;
        int32_t level;
        Calls calls;
        int32_t saved;
    } cases[] = {
        {45, 72, 6, {"set_backlight_level 6"}, 54},
        {45, 80, 4, {"set_backlight_level 4"}, 36},
        {90, 72, 10, {}, -1},
        {0, 80, 0, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored * 100 + c.key);
        g_SetupDisplay = SetupDisplay{};
        // Brings the record to the fresh settings before the stored level is set. It then reads 0
        // until a key saves, which is what the cases at the ends check.
        GuiController().GetAppSetupInfo()->TakeDisplayBlock();
        g_SetupDisplay.SetBacklight(c.stored);
        ASSERT_EQ(wm_Win36Open(), kDone);
        // Drops whatever opening the window recorded, so the comparison covers the key alone.
        Model().calls.clear();
        EXPECT_EQ(wm_Win36ProcessKey(c.key), kDone);
        EXPECT_EQ(wm_Win36GetLevel(), c.level);
        EXPECT_EQ(Model().calls, c.calls);
        if (c.saved >= 0) {
            EXPECT_EQ(g_SetupDisplay.Backlight(), c.saved);
            EXPECT_EQ(RecordBacklight(), c.saved) << "copied into the setup record";
        } else {
            EXPECT_EQ(RecordBacklight(), 0) << "nothing taken into the record";
        }
        wm_Win36Close();
    }
}

TEST_F(SmallWindows, TheBacklightStaysClosedOverTheProgressNoticeAndClosesTheBoxes)
{
    ASSERT_EQ(wm_SplashRefresh(), kDone);
    EXPECT_TRUE(splash_.IsShown());
    // Refusing to open over the progress notice is not an error: the status is still success, and
    // only IsShown tells that nothing was opened.
    EXPECT_EQ(wm_Win36Open(), kDone);
    EXPECT_FALSE(wm_Win36IsShown());
    splash_.Hide();

    const MSGBOXREQUEST request{1, {102, 0, 0, 0, 0}, 160};
    // Puts up the message box, the notice and the question together, so one opening has to close
    // all three and still remember the map screen as the window to return to.
    ASSERT_EQ(wm_MsgBoxShowRequest(&request, 0), kDone);
    ASSERT_EQ(wm_NoticeShowHide(0), kDone);
    ASSERT_EQ(wm_Win33Open(&question_), kDone);
    ASSERT_EQ(wm_Win36Open(), kDone);
    EXPECT_FALSE(wm_MsgBoxIsShown());
    EXPECT_FALSE(wm_NoticeIsShown());
    EXPECT_FALSE(wm_Win33IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_BACKLIGHT);
    for (int32_t key : {28, 71, 83}) {
        ASSERT_EQ(wm_Win36ProcessKey(key), kDone);
        EXPECT_FALSE(wm_Win36IsShown()) << key;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
        // Opens the window again for the next key. The last opening is closed by TearDown.
        ASSERT_EQ(wm_Win36Open(), kDone);
    }
}
