// The route summary panel on the screen and its view: the rows by travel
// mode and route type, the unit labels, placeholder names and markers, when
// the view refuses to open, and the timer that closes the panel.
#include "road/core/app_threads.h"
#include "road/core/lang_string.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/guidance/guidance_panels.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <sys/msg.h>

#include <atomic>
#include <chrono>
#include <thread>

// Checks the route summary panel by comparing pixels: a test updates the panel, cuts a text area
// from the screen, then writes the expected text into the same area and cuts it again. The timer
// tests read the application queue, where a message arrives once the stored delay has passed after
// an opening. The second fixture puts the view on top, which fills the panel from the route and
// the controller's delay. Panel, stored delay and queues are shared by all tests, so SetUp and
// TearDown bring them back to a known state.
extern WD PathPanelWD;
extern uint8_t PathPanelShown;
extern std::atomic<int32_t> PathPanelDelay;

namespace {

// The delay before any update (constant-initialised, so read before any
// test runs).
const int32_t kDelayAtStart = PathPanelDelay.load();

// The text areas by index.
constexpr Rect kAreas[] = {{37, 32, 98, 20}, {37, 56, 98, 20}, {139, 32, 59, 20}, {139, 56, 59, 20}, {100, 8, 122, 20}};
// These are references and not copies, because Written finds the area number from the address.
constexpr const Rect& kDestinationArea = kAreas[0];
constexpr const Rect& kStartArea = kAreas[1];
constexpr const Rect& kTimeArea = kAreas[2];
constexpr const Rect& kTypeArea = kAreas[4];

using Clock = std::chrono::steady_clock;

class PathPanel : public GuidancePanelTest {
protected:
    // The queues come before the panel is shown, since its timer posts to the application queue. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        GuidancePanelTest::SetUp();
        // A mode that shows the given time; 5 to 7 would show dashes instead.
        ud_Calls().travelMode = 3;
        ASSERT_TRUE(create_message_queues());
        ASSERT_EQ(wm_PathPanelCreate(), KTX_SUCCESS);
        wm_PathPanelSetPos(0, 0);
        // Timers of these tests post at once.
        GuiController().m_appVariables.Delay = 0;
        // Stores a delay of 0 in the panel itself and puts the unit label at its code for unit 0.
        Update("Start", "End", "0:00", 0, 0);
    }
    void TearDown() override
    {
        wm_PathPanelShow(1);
        wm_PathPanelSetPos(0, 0);
        // System V queues outlive the process, so they have to be removed here, or unread messages
        // could reach a later test.
        msgctl(app_queue_id(), IPC_RMID, nullptr);
        msgctl(keyboard_queue_id(), IPC_RMID, nullptr);
        GuidancePanelTest::TearDown();
    }
    // Fixes the length text and makes the unit optional, so a test names just what it varies.
    static uint32_t Update(const char* start, const char* destination, const char* time, int32_t delay,
                           int16_t routeType, int16_t unit = 0)
    {
        return wm_PathPanelUpdate(start, destination, "12.5", unit, time, delay, routeType);
    }
    // The area as it looks with the text (or nothing) written directly.
    static Rgb565Image Written(const Rect& r, const char* text)
    {
        // The position within kAreas is also the window's area number, so `r` has to be an element
        // of that array; a copy of the rectangle would not do.
        const int32_t area = static_cast<int32_t>(&r - kAreas);
        EXPECT_EQ(panel_WriteText(&PathPanelWD, area, panel_Font(1, 1), 4, 2, text), KTX_SUCCESS);
        WN_WinRefresh(&PathPanelWD, 1, &scrfull);
        return CutArea(r);
    }
    // Reads the text code from the window's widget data and not from the screen, so it also works
    // while the panel is closed.
    static int32_t LabelText(int32_t label)
    {
        const Widget& w = PathPanelWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][label];
        return static_cast<const LabelControl*>(w.control)->code;
    }
    // The application messages {2, 401} that arrive within the time.
    static int ElapsedMessages(std::chrono::milliseconds within)
    {
        int count = 0;
        const auto end = Clock::now() + within;
        while (Clock::now() < end) {
            APP_MESSAGE message{};
            if (msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, APP_TYPE_EVENT, IPC_NOWAIT) >= 0) {
                // Events with other codes are taken off the queue as well, but not counted.
                count += message.code == 401;
                continue;
            }
            // The receive does not block, so this pause keeps the loop from spinning; it also
            // limits the precision to about 10 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return count;
    }
    // How long after now the next {2, 401} arrives; none within the limit
    // gives the limit.
    static std::chrono::milliseconds NextElapsed(std::chrono::milliseconds limit)
    {
        const auto start = Clock::now();
        while (Clock::now() - start < limit) {
            APP_MESSAGE message{};
            if (msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, APP_TYPE_EVENT, IPC_NOWAIT) >= 0 &&
                message.code == 401) {
                return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return limit;
    }
};

TEST_F(PathPanel, TheTimeRowByTravelModeAndThePathTypeByRouteType)
{
    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    struct Case {
        int32_t mode;
        int16_t routeType;
        const char* time;  // null: empty
        int32_t typeText;  // 0: empty
    };
    // Modes 3 and 4 show the time as given, 5 to 7 show dashes, and 8 leaves the field empty.
    // Route types 1, 2 and 5 have the texts 7, 6 and 13; 0 and 3 have none.
    for (const Case& c : {Case{3, 1, "01:05", 7}, Case{4, 2, "01:05", 6}, Case{5, 5, "--:--", 13},
                          Case{6, 3, "--:--", 0}, Case{7, 0, "--:--", 0}, Case{8, 1, nullptr, 7}}) {
        ud_Calls().travelMode = c.mode;
        ASSERT_EQ(Update("Start", "End", "01:05", 0, c.routeType), KTX_SUCCESS);
        // Both areas are cut before the first Written call, which redraws the window.
        const Rgb565Image time = CutArea(kTimeArea);
        const Rgb565Image type = CutArea(kTypeArea);
        EXPECT_EQ(time.pixels, Written(kTimeArea, c.time).pixels) << "mode " << c.mode;
        EXPECT_EQ(type.pixels, Written(kTypeArea, c.typeText ? get_lang_string(c.typeText) : nullptr).pixels)
            << "route type " << c.routeType;
    }
}

TEST_F(PathPanel, UnitLabelsPlaceholderNamesAndMarkers)
{
    EXPECT_EQ(LabelText(3), 18);
    struct Case {
        int16_t unit;
        int32_t text;
    };
    // Units 2 and -1 share 115, and 3 and 7 share 218. Unit 0 comes last, so its code 18 has to be
    // set again and cannot be left over from the start.
    for (const Case& c : {Case{3, 218}, Case{7, 218}, Case{1, 114}, Case{2, 115}, Case{-1, 115}, Case{0, 18}}) {
        ASSERT_EQ(Update("Start", "End", "01:05", 0, 1, c.unit), KTX_SUCCESS);
        EXPECT_EQ(LabelText(3), c.text) << c.unit;
    }
    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    // The fixture's own update has recorded calls too; they must not appear in the comparison.
    Guidance().calls.clear();
    ASSERT_EQ(Update("Bormio_r", "Unnamed SkiTrail", "01:05", 0, 1), KTX_SUCCESS);
    // The start is trimmed before the destination, and the placeholder is already replaced by text
    // 313 when it reaches the trimming. "Bormio_r" loses its marker and is shown as "Bormio".
    EXPECT_EQ(Guidance().calls,
              (std::vector<std::string>{"str_TrimAfterChar Bormio_r", std::string("str_TrimAfterChar ") + get_lang_string(313)}));
    const Rgb565Image start = CutArea(kStartArea);
    const Rgb565Image destination = CutArea(kDestinationArea);
    EXPECT_EQ(start.pixels, Written(kStartArea, "Bormio").pixels);
    EXPECT_EQ(destination.pixels, Written(kDestinationArea, get_lang_string(313)).pixels);
}

TEST_F(PathPanel, ThePanel)
{
    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    ASSERT_EQ(Update("Via Roma", "Piazza Duomo", "01:05", 0, 2), KTX_SUCCESS);
    // The picture covers 85 rows from the panel's position 0, 0, which SetUp has set.
    scr_CompareWithReference(Cut(0, 0, kScreenWidth, 85), std::string(K5_TEST_SOURCE_DIR) + "/reference/path_panel.png",
                             "path_panel");
}

TEST_F(PathPanel, TheTimerPostsAfterTheDelayStoredBeforeTheOpening)
{
    EXPECT_EQ(kDelayAtStart, 2) << "the first showing after start lasts 2 s";
    // Used just to empty the queue, so that the times below belong to this test's openings.
    ElapsedMessages(std::chrono::milliseconds(200));
    ASSERT_EQ(Update("Start", "End", "01:05", 2, 1), KTX_SUCCESS) << "the delay as at start";
    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    EXPECT_TRUE(PathPanelShown);
    // Changes the stored delay while the first timer is already running. That timer still takes
    // its 2 s, which shows that it read the delay at the opening.
    ASSERT_EQ(Update("Start", "End", "01:05", 0, 1), KTX_SUCCESS) << "read by the next timer";
    const auto first = NextElapsed(std::chrono::milliseconds(6000));
    // The clock starts a little after the opening, so slightly less than 2000 ms has to be
    // accepted.
    EXPECT_GE(first.count(), 1900);
    EXPECT_LT(first.count(), 6000) << "posted";
    ASSERT_EQ(wm_PathPanelShow(1), KTX_SUCCESS);
    EXPECT_FALSE(PathPanelShown);

    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    EXPECT_LT(NextElapsed(std::chrono::milliseconds(1500)).count(), 1500) << "the stored delay of 0";
    // A second opening while a timer sleeps starts a second timer.
    ASSERT_EQ(wm_PathPanelShow(1), KTX_SUCCESS);
    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    ASSERT_EQ(wm_PathPanelShow(1), KTX_SUCCESS);
    ASSERT_EQ(wm_PathPanelShow(0), KTX_SUCCESS);
    // Closing does not cancel a timer: the two openings give two messages although the panel was
    // closed in between.
    EXPECT_EQ(ElapsedMessages(std::chrono::milliseconds(1000)), 2);
}

// Adds the view and a route for it to show. The route time of 3900 s is 65 minutes, which the
// panel writes as 01:05.
class PathViewTest : public PathPanel {
protected:
    void SetUp() override
    {
        PathPanel::SetUp();
        view_.Initialise(&GuidanceNavigator(), &GuiController());
        Guidance().routePoints = {"Via Roma", "Piazza Duomo"};
        Guidance().routeLength = 12500;
        Guidance().routeTime = 3900;
    }
    void TearDown() override
    {
        // The view closes its panel before the base class removes the queues.
        view_.SetActiveStatus(false);
        PathPanel::TearDown();
    }
    CPathView view_;
};

TEST_F(PathViewTest, RefusedWhileAnotherViewIsActive)
{
    Guidance().anotherViewActive = true;
    view_.SetActiveStatus(true);
    EXPECT_FALSE(view_.GetActiveStatus());
    EXPECT_FALSE(PathPanelShown);
    // The refusal comes before the map view is touched.
    EXPECT_EQ(Guidance().Count("ActivateMapViewIfIdle"), 0);
    Guidance().anotherViewActive = false;
    // The same call succeeds once the other view has gone, so the refusal leaves nothing behind
    // that blocks a later opening.
    view_.SetActiveStatus(true);
    EXPECT_TRUE(view_.GetActiveStatus());
    EXPECT_TRUE(PathPanelShown);
    EXPECT_EQ(Guidance().Count("ActivateMapViewIfIdle"), 1);
    EXPECT_EQ(CutArea(kStartArea).pixels, Written(kStartArea, "Via Roma").pixels);
    EXPECT_EQ(CutArea(kTimeArea).pixels, Written(kTimeArea, "01:05").pixels);
}

TEST_F(PathViewTest, WhatTheViewShows)
{
    Guidance().routePoints = {"Lago"};
    ud_Calls().travelMode = 5;
    view_.SetActiveStatus(true);
    EXPECT_EQ(CutArea(kStartArea).pixels, Written(kStartArea, "Lago").pixels);
    // With a single route point the first is also the last, so its name fills both rows.
    EXPECT_EQ(CutArea(kDestinationArea).pixels, Written(kDestinationArea, "Lago").pixels) << "one point";
    EXPECT_EQ(CutArea(kTimeArea).pixels, Written(kTimeArea, "--:--").pixels) << "hiking";
    EXPECT_EQ(PathPanelDelay.load(), 0) << "the controller's delay stored";

    // The new delay and the new names make any update visible: as long as 0 and "Lago" remain, the
    // view has passed nothing on.
    GuiController().m_appVariables.Delay = 7;
    Guidance().routePoints = {"Via Roma", "Piazza Duomo"};
    for (enumWHATCHANGED code : {POSITION_UPDATED, ROUTE_CHANGED, MODE_CHANGED}) {
        EXPECT_EQ(view_.Update(code), 0u);
    }
    EXPECT_EQ(PathPanelDelay.load(), 0) << "other codes do nothing";
    EXPECT_EQ(CutArea(kStartArea).pixels, Written(kStartArea, "Lago").pixels);
    EXPECT_EQ(view_.Update(UNITS_CHANGED), 0u);
    EXPECT_EQ(PathPanelDelay.load(), 7);
    EXPECT_EQ(CutArea(kDestinationArea).pixels, Written(kDestinationArea, "Piazza Duomo").pixels);

    Guidance().routePoints.clear();
    GuiController().m_appVariables.Delay = 0;
    EXPECT_EQ(view_.Update(REDRAW), 0u);
    // The controller now holds 0, so a 7 in the panel proves that the update stopped before
    // storing the delay.
    EXPECT_EQ(PathPanelDelay.load(), 7) << "no route points: nothing";
}

TEST_F(PathViewTest, MovingThePanel)
{
    // Moving a closed panel stores the place for the next opening but does not open it.
    view_.UpdatePos(0, 25);
    EXPECT_FALSE(PathPanelShown);
    view_.SetActiveStatus(true);
    EXPECT_NE(Fb(120, 100), kBlack) << "opened 25 pixels up";
    EXPECT_EQ(Fb(120, 10), kBlack);
    // The same place again, followed by a real move; the panel has to be open after both.
    view_.UpdatePos(0, 25);
    view_.UpdatePos(0, 0);
    EXPECT_TRUE(PathPanelShown);
    EXPECT_NE(Fb(120, 10), kBlack) << "opened again at its new place";
    // Starts from -1, so a call that wrote nothing could not pass for position 0.
    int32_t x = -1, y = -1;
    wm_PathPanelGetPos(&x, &y);
    EXPECT_EQ(y, 0);
}

} // namespace
