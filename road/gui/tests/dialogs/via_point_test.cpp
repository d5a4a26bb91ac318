// Window 31, the via-point popup, with the via point it remembers, and
// window 41, the via-point question, on the real toolkit.
#include "road/gui/CurrentWindow.h"
#include "road/gui/ViaPointPopup.h"
#include "road/gui/ViaPointQuestion.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/wm_windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;
using Calls = std::vector<std::string>;

// What a fetch gives before any test has stored a via point: taken when
// the program starts, whichever tests it runs.
struct FirstFetch : ::testing::Environment {
    void SetUp() override
    {
        SELECTEDLOCATION out;
        // The values 77 and 5 are markers: if they are still there after the fetch, neither output
        // was written.
        out.x = 77;
        int16_t index = 5;
        result = wm_ViaPointFetch(&out, &index);
        untouched = out.x == 77 && index == 5;
    }
    // The starting values differ from what the test expects, so the test also fails if this
    // environment was not run.
    static inline int32_t result = -1;
    static inline bool untouched = false;
};
// Registered while the globals are initialised, so it is in place before the tests start.
// GoogleTest takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const firstFetch = ::testing::AddGlobalTestEnvironment(new FirstFetch);

class ViaPointPopup : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The window is created once for the whole program and shared by all tests of this
        // fixture. The result is kept, so every test fails clearly if that one creation failed.
        static const bool created = wm_Win31Create() == KTX_SUCCESS;
        ASSERT_TRUE(created);
        SELECTEDLOCATION point;
        point.id = 4711;
        point.x = 1200;
        point.y = -300;
        point.name = "Lindenstr.";
        point.role = FLAG_VIA;
        point.kind = SEL_CURSOR;
        // The via point and its index 2 are stored before the popup opens, because deleting acts
        // on the remembered point.
        wm_ViaPointStore(point, 2);
        ASSERT_EQ(wm_Win31ShowHide(0), kDone);
        // Forgets what this first opening recorded. A test that checks the drawing hides the popup
        // and opens it again.
        Model().calls.clear();
        Model().inks.clear();
    }
    void TearDown() override
    {
        wm_Win31ShowHide(1);
        DialogTest::TearDown();
    }
    // The selection bar's colour at the left end of line 0 and of line 1
    // (the draw area's lower-left corner at 30, 123).
    static std::pair<uint16_t, uint16_t> Bars() { return {Fb(31, 142), Fb(31, 124)}; }
    // Judges by the current window, not by the popup's own state.
    static bool Open() { return wm_GetCurrentWindow() == WINID_ROUTE_POPUP; }
};

} // namespace

TEST(ViaPointMemory, NothingIsFetchedBeforeAViaPointWasStored)
{
    EXPECT_EQ(FirstFetch::result, 0);
    EXPECT_TRUE(FirstFetch::untouched) << "nothing written";
}

TEST_F(ViaPointPopup, ItOpensOnMoveWithBothLinesCentredAndRemembersTheViaPoint)
{
    EXPECT_TRUE(Open());
    EXPECT_EQ(Bars(), std::make_pair(kNavy, kWhite));
    // Rows are counted upwards from the draw area's lower edge at 123, so the separator lines at
    // 16 and 17 lie at 139 and 140 on the screen.
    EXPECT_EQ(Fb(31, 139), kDarkGrey) << "separator at 16";
    EXPECT_EQ(Fb(31, 140), 0xBDD7) << "separator at 17";
    // The popup has to be hidden first to be drawn anew on opening. The inks were already cleared
    // in SetUp, so exactly the two from this drawing are compared.
    wm_Win31ShowHide(1);
    Model().prints.clear();
    ASSERT_EQ(wm_Win31ShowHide(0), kDone);
    const Prints expected{{0, 2, 40, 18, "Move ViaPt."}, {0, 2, 31, 0, "Delete ViaPt."}};
    EXPECT_EQ(PrintsIn(0), expected) << "x = (180 - 9n) / 2";
    using Ink = std::pair<std::string, uint16_t>;
    EXPECT_EQ(Model().inks, (std::vector<Ink>{Ink{"Move ViaPt.", kYellow}, Ink{"Delete ViaPt.", kNavy}}));
    ExpectReference(Cut(25, 118, 190, 43), "via_point_popup");
    SELECTEDLOCATION out;
    int16_t index = -1;
    // The result is 1 once a point is stored, against 0 before. Hiding and showing the popup has
    // not disturbed the stored point or its index.
    ASSERT_EQ(wm_ViaPointFetch(&out, &index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::make_tuple(out.id, out.x, out.y, out.name, out.role, out.kind),
              std::make_tuple(4711, 1200, -300, std::string("Lindenstr."), FLAG_VIA, SEL_CURSOR));
}

TEST_F(ViaPointPopup, UpAndDownWrapBothWays)
{
    struct Step {
        int32_t key;
        std::pair<uint16_t, uint16_t> bars;
    };
    // The steps build on each other from the first line. Keys 77 and 75 leave the selection where
    // it is, once on each line, so the expected bars repeat the step before.
    const Step steps[] = {{72, {kWhite, kNavy}}, {72, {kNavy, kWhite}}, {80, {kWhite, kNavy}},
                          {80, {kNavy, kWhite}}, {77, {kNavy, kWhite}}, {80, {kWhite, kNavy}},
                          {75, {kWhite, kNavy}}, {80, {kNavy, kWhite}}};
    for (const Step& step : steps) {
        EXPECT_EQ(wm_Win31ProcessKey(step.key), kDone);
        EXPECT_EQ(Bars(), step.bars) << "after key " << step.key;
        EXPECT_TRUE(Open());
    }
    EXPECT_TRUE(Model().calls.empty());
}

TEST_F(ViaPointPopup, EachChoiceClosesItOverTheMapScreen)
{
    // Deleting is a replacement at the stored index: the 2 is the index given to wm_ViaPointStore
    // in SetUp.
    const std::string removal = "ReplaceRoutePoint 2 {-1 -1 -1 '' 1 0}";
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        Calls calls;
    };
    // The delete key removes the point even while the move line is selected, and cancel does
    // nothing even on the delete line.
    const Case cases[] = {
        {"Enter on move", {28}, {"SetCursorMode 3"}},
        {"Enter on delete", {80, 28}, {removal}},
        {"the delete key on move", {83}, {removal}},
        {"cancel", {80, 47}, {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(wm_Win31ShowHide(0), kDone) << c.name;
        // Makes the popup the current window for each case, so the check below sees the change
        // back to the map screen.
        wm_SetCurrentWindow(WINID_ROUTE_POPUP);
        Model().calls.clear();
        // Wipes the old bars, so the colour read after reopening comes from a new drawing.
        FillFb(kBlack);
        for (int32_t key : c.keys) {
            EXPECT_EQ(wm_Win31ProcessKey(key), kDone) << c.name;
        }
        EXPECT_EQ(Model().calls, c.calls) << c.name;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN) << c.name;
        EXPECT_EQ(wm_Win31ShowHide(1), kDone) << c.name << ": already closed";
        // Cases that ended on the second line show here that the selection goes back to the first
        // on opening.
        wm_Win31ShowHide(0);
        EXPECT_EQ(Bars().first, kNavy) << c.name << ": opens again on move";
        wm_Win31ShowHide(1);
    }
}

namespace {

class ViaPointQuestion : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        wm_Win41Init(&question_);
        ASSERT_EQ(question_.Create(), KTX_SUCCESS);
        wm_Win41QuestionOpen = 0;
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    void TearDown() override
    {
        // Closes through the cancel key, the path a user takes, and only if the question still
        // stands. The flag is then cleared in any case, since it is a global that the next test
        // would see.
        if (question_.IsShown()) {
            wm_Win41ProcessKey(47);
        }
        wm_Win41QuestionOpen = 0;
        DialogTest::TearDown();
    }
    // Raises the question over the window and forgets the calls so far.
    void RaiseOver(int32_t window, int32_t number = 3)
    {
        // The window set here is the one the question remembers and returns to, so it has to be
        // set before the opening.
        wm_SetCurrentWindow(window);
        ASSERT_EQ(wm_Win41Open(&question_, number), kDone);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_DELETE_VIA_POINT);
        ASSERT_EQ(wm_Win41QuestionOpen, 1);
        Model().calls.clear();
    }

    CWin question_;
};

} // namespace

TEST_F(ViaPointQuestion, ItShowsTheNumberAndStandsOnlyOnce)
{
    RaiseOver(WINID_MAP_SCREEN, 4);
    ExpectReference(Cut(45, 150, 150, 50), "via_point_question");
    // A second opening with another number is accepted but changes nothing. Had it remembered the
    // current window again, cancel would return to the question itself.
    EXPECT_EQ(wm_Win41Open(&question_, 7), kDone);
    EXPECT_TRUE(question_.IsShown());
    EXPECT_EQ(wm_Win41ProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN) << "the second opening remembered nothing";
    EXPECT_FALSE(question_.IsShown());
    EXPECT_EQ(wm_Win41ProcessKey(28), kDone);
    // The single report comes from the cancel. The Enter after it adds neither a route calculation
    // nor a second report.
    EXPECT_EQ(Model().calls, Calls{"setMatchedPositionInfo 306 while open"}) << "a closed question takes no keys";
}

TEST_F(ViaPointQuestion, RaisedOverTheConfirmBoxItClosesTheBoxFirst)
{
    const MSGBOXREQUEST request{1, {50, 0, 0, 0, 0}, 100};
    wm_SetCurrentWindow(WINID_GOTO_MENU);
    ASSERT_EQ(wm_ConfirmShowRequest(&request), kDone);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_CONFIRM);
    // The remembered window must be the one below the confirm box, as the box is closed by this
    // opening and cannot be returned to.
    ASSERT_EQ(wm_Win41Open(&question_, 2), kDone);
    EXPECT_FALSE(wm_ConfirmIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_DELETE_VIA_POINT);
    EXPECT_EQ(wm_Win41ProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU) << "the window the confirm box had come from";
}

TEST_F(ViaPointQuestion, OtherKeysReachTheMapOnlyWhenRaisedOverIt)
{
    RaiseOver(WINID_MAP_SCREEN);
    for (int32_t key : {74, 78, 72, 156}) {
        EXPECT_EQ(wm_Win41ProcessKey(key), kDone);
    }
    EXPECT_EQ(Model().calls, (Calls{"ProcessKey 74", "ProcessKey 78", "ProcessKey 72", "ProcessKey 156"}));
    EXPECT_TRUE(question_.IsShown());
    // The question must be closed before it is raised over another window, because an opening
    // while it stands remembers nothing new. RaiseOver then drops the report made by this closing.
    EXPECT_EQ(wm_Win41ProcessKey(47), kDone);

    RaiseOver(WINID_USE_AS);
    for (int32_t key : {74, 78, 72, 156}) {
        EXPECT_EQ(wm_Win41ProcessKey(key), kDone);
    }
    EXPECT_TRUE(Model().calls.empty()) << "ignored over another window";
    EXPECT_TRUE(question_.IsShown());
}

TEST_F(ViaPointQuestion, EnterRecomputesTheRouteAndEveryClosingReports306)
{
    const std::string report = "setMatchedPositionInfo 306 while open";
    struct Case {
        int32_t key;
        Calls calls;
    };
    // Five keys close the question and report, but only 28 recomputes the route, and it does so
    // before the report.
    const Case cases[] = {{28, {"RecalculateAfterDeviation", report}}, {71, {report}}, {47, {report}},
                          {83, {report}}, {413, {report}}};
    for (const Case& c : cases) {
        RaiseOver(WINID_MAP_SCREEN);
        // A notice's time-out pending while the question stands.
        ASSERT_EQ(wm_NoticeShowHide(0), kDone);
        // Closing must also stop the notice's time-out. Otherwise its message would arrive after
        // the question is gone.
        EXPECT_EQ(wm_Win41ProcessKey(c.key), kDone) << c.key;
        EXPECT_EQ(Model().calls, c.calls) << c.key;
        EXPECT_FALSE(question_.IsShown()) << c.key;
        EXPECT_EQ(wm_Win41QuestionOpen, 0) << c.key;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN) << c.key;
        TickClock::Advance(300, std::chrono::milliseconds(300));
        EXPECT_FALSE(Posted(std::chrono::milliseconds(100)).has_value()) << c.key << ": the time-out was stopped";
        // Takes the notice down before the next case puts up its own.
        wm_NoticeShowHide(1);
    }
}

TEST_F(ViaPointQuestion, AFailingNumberLeavesItClosedForTheNextViaPoint)
{
    Dialogs().textFieldFailure = 0x4104;
    // The failure of the text field comes back unchanged, and the opening is undone: no window, no
    // flag and no change of the current window. A flag left at 1 would make RaiseOver below meet a
    // question that counts as open.
    EXPECT_EQ(wm_Win41Open(&question_, 3), 0x4104u);
    EXPECT_FALSE(question_.IsShown());
    EXPECT_EQ(wm_Win41QuestionOpen, 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    Dialogs().textFieldFailure = 0;
    RaiseOver(WINID_MAP_SCREEN, 5);
    EXPECT_TRUE(question_.IsShown());
}
