// The road program's control of the 3D view: the command queue, the key
// translator, the split-screen priorities, the frame's resize and the data
// handed over.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/tests/road_doubles_road.h"

#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Commands = std::vector<std::pair<int32_t, int32_t>>;

// Calls the control functions of the 3D view and looks at what they leave: commands in gM3DQueue,
// fields of gI3DControl, calls of the priority hook and logged texts. The fixture sets up the
// render library, the control data and the queue for each test and puts a recorder in place of the
// priority setter. Tests empty the queue with Drain, which takes commands in order until none is
// left, so the commands of one case cannot show up in the next. The window test also needs the
// window system, which it starts itself.
Commands Drain()
{
    Commands out;
    M3DCommand c;
    while (M3DQueue_TryReceive(&gM3DQueue, &c)) {
        out.emplace_back(c.command, c.argument);
    }
    return out;
}

struct PriorityCall {
    pthread_t thread;
    int32_t priority;
};
std::vector<PriorityCall> gPriorityCalls;
// Index of the recorded call that is to fail; -1 matches no call, so all of them succeed.
int32_t gFailPriorityAt = -1;

// Takes the place of the thread priority setter: it notes thread and priority and changes nothing.
// After the push, size - 1 is this call's own index, so gFailPriorityAt = 1 makes the second call
// return 1, which I3D_SetSplitScreenStatus takes as a failure.
int32_t RecordPriority(pthread_t thread, int32_t, int32_t priority)
{
    gPriorityCalls.push_back({thread, priority});
    return static_cast<int32_t>(gPriorityCalls.size()) - 1 == gFailPriorityAt ? 1 : 0;
}

class Control : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library has to be up before its frame buffer pointer goes to I3D_ControlInit.
        // Success is 1 here but 0 for M3DQueue_Init.
        ASSERT_EQ(Tre_LibInit(1, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, 15000, 40000, 130000), 1);
        Tre_SetFOV(I3D_FRAME_FOV);
        I3D_ControlInit(Tre_GetFrameBufferPtr());
        ASSERT_EQ(M3DQueue_Init(&gM3DQueue), 0);
        gI3DSetThreadPriority = RecordPriority;
        gPriorityCalls.clear();
        gFailPriorityAt = -1;
        gRoadDoubles.texts.clear();
        gNav3D.mode = NAV3D_MODE_LINKED;
        // Three distinct thread ids for the priority calls.
        gI3DControl.loopTid = pthread_self();
        // Only the loop's id belongs to a running thread; this one and the loader's are zero
        // values. That is enough here because RecordPriority stores the ids without using them.
        gI3DControl.refinerTid = {};
        gI3DControl.loaderTid = {};
    }
    void TearDown() override
    {
        M3DQueue_Destroy(&gM3DQueue);
        Tre_LibShutDown();
    }
};

TEST_F(Control, TheQueueKeepsOrderAndHoldsASenderWhileFull)
{
    for (int32_t i = 0; i < M3D_QUEUE_SIZE; ++i) {
        M3DQueue_Send(&gM3DQueue, M3D_CMD_STEP_KEY, i);
    }
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        M3DQueue_Send(&gM3DQueue, M3D_CMD_REDRAW, 7);
        sent = true;
    });
    // Gives a send that does not wait the time to finish and set the flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(sent) << "the 1025th command waits for room";
    M3DCommand first;
    ASSERT_EQ(M3DQueue_TryReceive(&gM3DQueue, &first), 1);
    // Taking one command made room, so the sender can end. Joining before Drain makes sure that
    // its command is in the queue: 1024 - 1 + 1 = 1024 are left.
    sender.join();
    EXPECT_EQ(first.argument, 0);
    const Commands rest = Drain();
    ASSERT_EQ(rest.size(), static_cast<size_t>(M3D_QUEUE_SIZE));
    EXPECT_EQ(rest[0], std::make_pair(M3D_CMD_STEP_KEY, 1));
    EXPECT_EQ(rest.back(), std::make_pair(M3D_CMD_REDRAW, 7));
    M3DCommand none;
    EXPECT_EQ(M3DQueue_TryReceive(&gM3DQueue, &none), 0) << "an empty queue does not wait";
}

// Key sequences through the translator: the results, the commands sent and
// the key mode after the last key.
TEST_F(Control, KeysBecomeCommands)
{
    constexpr int32_t kOn = M3D_CMD_SET_KEY;
    constexpr int32_t kOff = M3D_CMD_CLEAR_KEY;
    // A run of keys and what it must cause. results has one entry for each key: 1 where the
    // translator used it, 0 where it is passed on.
    struct Case {
        const char* what;
        int32_t startMode;
        int32_t freeFlight;
        std::vector<int32_t> keys;
        std::vector<int32_t> results;
        Commands commands;
        int32_t mode;
    };
    // A release is the press code plus 128, as with 72 and 200 or 22 and 150. In mode 1, key 80
    // sets the tilt-down flag; key 75 then clears it before it sets turn-left, so two keys give
    // three commands. Key 28 steps the mode from 0 to 1 to 2 and back to 0.
    const Case cases[] = {
        {"mode 0 moves", 0, 0, {72, 200}, {1, 1}, {{kOn, M3D_FLAG_FORWARD}, {kOff, M3D_FLAG_FORWARD}}, 0},
        {"mode 1 tilts and turns", 1, 0, {80, 75}, {1, 1},
         {{kOn, M3D_FLAG_TILT_DOWN}, {kOff, M3D_FLAG_TILT_DOWN}, {kOn, M3D_FLAG_TURN_LEFT}}, 1},
        {"mode 2 raises and turns", 2, 0, {72, 77 + 128}, {1, 1}, {{kOn, M3D_FLAG_RAISE}, {kOff, M3D_FLAG_TURN_RIGHT}},
         2},
        {"a diagonal sets two flags", 0, 0, {22, 150}, {1, 1},
         {{kOn, M3D_FLAG_FORWARD}, {kOn, M3D_FLAG_RIGHT}, {kOff, M3D_FLAG_FORWARD}, {kOff, M3D_FLAG_RIGHT}}, 0},
        {"another key releases the held direction first", 0, 0, {75, 78}, {1, 1},
         {{kOn, M3D_FLAG_LEFT}, {kOff, M3D_FLAG_LEFT}, {kOn, M3D_FLAG_ZOOM_IN}}, 0},
        {"ENTER releases the held direction in the old mode", 0, 0, {80, 28}, {1, 1},
         {{kOn, M3D_FLAG_BACK}, {kOff, M3D_FLAG_BACK}}, 1},
        {"the same key again is no release", 0, 0, {72, 72}, {1, 1}, {{kOn, M3D_FLAG_FORWARD}, {kOn, M3D_FLAG_FORWARD}},
         0},
        {"a key outside the set releases nothing", 0, 0, {72, 30}, {1, 0}, {{kOn, M3D_FLAG_FORWARD}}, 0},
        {"ENTER three times comes back to mode 0", 0, 0, {28, 28, 28}, {1, 1, 1}, {}, 0},
        {"zoom keys and their releases", 1, 0, {74, 202, 206}, {1, 1, 1},
         {{kOn, M3D_FLAG_ZOOM_OUT}, {kOff, M3D_FLAG_ZOOM_OUT}, {kOff, M3D_FLAG_ZOOM_IN}}, 1},
        {"PAGE in free flight links to the boat", 2, 1, {47}, {1}, {{M3D_CMD_LINK_TO_BOAT, 0}}, 0},
        {"PAGE when linked is passed on", 2, 0, {47}, {0}, {}, 0},
        {"GOTO leaves mode 0 and is passed on", 1, 1, {71}, {0}, {}, 0},
        {"ENTER's release is passed on", 1, 0, {156}, {0}, {}, 1},
    };
    for (const Case& c : cases) {
        gI3DControl.keyMode = c.startMode;
        // No key is held at the start; otherwise a direction left over from one row would be
        // released in the next.
        gI3DControl.lastKey = -1;
        gNav3D.mode = c.freeFlight ? NAV3D_MODE_FREE : NAV3D_MODE_LINKED;
        std::vector<int32_t> results;
        for (int32_t key : c.keys) {
            results.push_back(I3D_TranslateKey(key));
        }
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(Drain(), c.commands) << c.what;
        EXPECT_EQ(gI3DControl.keyMode, c.mode) << c.what;
    }
    // The log is not cleared between rows, and PAGE in free flight is the one row that sends this
    // command.
    EXPECT_TRUE(gRoadDoubles.Logged("M3D_CMD_LINK_TO_BOAT"));
}

TEST_F(Control, SplitStatesSetTheThreadsPriorities)
{
    struct Case {
        int32_t status;
        int32_t kept;
        std::vector<int32_t> priorities;
        const char* text;
    };
    // The order of the rows matters: an invalid status keeps the one before it, so 7 keeps
    // Background and -1 keeps Idle. The kept status has its priorities set again and the result is
    // still 0; only the log tells of the error.
    const Case cases[] = {
        {I3D_SPLIT_NONE, I3D_SPLIT_NONE, {49, 48, 48}, "3D Module <NoSplitScreen>"},
        {I3D_SPLIT_FOREGROUND, I3D_SPLIT_FOREGROUND, {49, 48, 48}, "3D Module <Foreground>"},
        {I3D_SPLIT_BACKGROUND, I3D_SPLIT_BACKGROUND, {39, 38, 38}, "3D Module <Background>"},
        {7, I3D_SPLIT_BACKGROUND, {39, 38, 38}, "Error: I3D_SetSplitScreenStatus <Invalid Status>"},
        {I3D_SPLIT_IDLE, I3D_SPLIT_IDLE, {25, 25, 25}, "3D Module <Idle>"},
        {-1, I3D_SPLIT_IDLE, {25, 25, 25}, "Error: I3D_SetSplitScreenStatus <Invalid Status>"},
    };
    for (const Case& c : cases) {
        gPriorityCalls.clear();
        gRoadDoubles.texts.clear();
        EXPECT_EQ(I3D_SetSplitScreenStatus(c.status), 0) << c.status;
        EXPECT_EQ(gI3DControl.splitStatus, c.kept) << c.status;
        std::vector<int32_t> set;
        for (const PriorityCall& p : gPriorityCalls) {
            set.push_back(p.priority);
        }
        EXPECT_EQ(set, c.priorities) << c.status;
        ASSERT_EQ(gPriorityCalls.size(), 3u);
        EXPECT_TRUE(pthread_equal(gPriorityCalls[0].thread, gI3DControl.loopTid)) << "the loop first";
        EXPECT_TRUE(gRoadDoubles.Logged(c.text)) << c.status;
    }
    // The pacing's pairs.
    EXPECT_EQ(I3D_SplitPriorities(I3D_SPLIT_FOREGROUND).active, 48);
    EXPECT_EQ(I3D_SplitPriorities(I3D_SPLIT_FOREGROUND).inactive, 47);
    EXPECT_EQ(I3D_SplitPriorities(I3D_SPLIT_BACKGROUND).inactive, 37);

    const char* failures[] = {"ERR3D gMain3dTid mtThread_SetPriority failed # -1 ",
                              "ERR3D gRefinerTid mtThread_SetPriority failed # -1 ",
                              "ERR3D gTxtLoaderTid mtThread_SetPriority failed # -1 "};
    for (int32_t i = 0; i < 3; ++i) {
        gPriorityCalls.clear();
        // With i = 1 two calls are recorded and the refiner's text is logged; the loader's
        // priority is then not tried.
        gFailPriorityAt = i;
        EXPECT_EQ(I3D_SetSplitScreenStatus(I3D_SPLIT_NONE), -1);
        EXPECT_EQ(gPriorityCalls.size(), static_cast<size_t>(i + 1)) << "stops at the first failure";
        EXPECT_TRUE(gRoadDoubles.Logged(failures[i]));
    }
}

TEST_F(Control, ThePriorityTestNamesThreadsNotRoundRobin)
{
    // Threads of the default policy: each gets its line, then the priorities.
    std::atomic<bool> stop{false};
    // Runs until told to stop, so that its handle stays valid while I3D_PriorityTest asks for the
    // thread's policy. One thread serves for all three ids.
    std::thread a([&] { while (!stop) std::this_thread::yield(); });
    gI3DControl.loopTid = a.native_handle();
    gI3DControl.loaderTid = a.native_handle();
    gI3DControl.refinerTid = a.native_handle();
    I3D_PriorityTest();
    stop = true;
    a.join();
    // Policy 0 is SCHED_OTHER on Linux, whose threads have the static priority 0, hence the zeros
    // in the last line.
    EXPECT_TRUE(gRoadDoubles.Logged("PRIORITY_TEST - M: not SCHED_RR (policy 0)"));
    EXPECT_TRUE(gRoadDoubles.Logged("PRIORITY_TEST - L: not SCHED_RR (policy 0)"));
    EXPECT_TRUE(gRoadDoubles.Logged("PRIORITY_TEST - R: not SCHED_RR (policy 0)"));
    EXPECT_TRUE(gRoadDoubles.Logged("Priorities M:0 L:0 R:0 \n"));
}

TEST_F(Control, AResizeKeepsTheFocalDistanceOrTheAngles)
{
    // A copy, so it still holds the first focal distance after the resizes below, while the
    // reference f follows each of them.
    const int32_t focal = gI3DControl.frame.focal;
    EXPECT_EQ(focal, 314) << "160 / tan 27 degrees";

    // Too large: nothing changes and nothing is sent.
    gI3DControl.frame.shown = 0;
    // With shown at 0, a refused size that still marked the frame as shown would be noticed below.
    EXPECT_EQ(I3D_ResizeFramebuffer(240, 321, I3D_FOV_KEEP_FOCAL), I3D_BAD_FRAME_SIZE);
    EXPECT_EQ(I3D_ResizeFramebuffer(241, 320, I3D_FOV_KEEP_FOCAL), I3D_BAD_FRAME_SIZE);
    EXPECT_EQ(I3D_ResizeFramebuffer(0, 320, I3D_FOV_KEEP_HORIZONTAL), I3D_BAD_FRAME_SIZE) << "no frame to divide by";
    EXPECT_EQ(I3D_ResizeFramebuffer(240, 0, I3D_FOV_KEEP_FOCAL), I3D_BAD_FRAME_SIZE);
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_ResizeFramebuffer invalid width/height"));
    // The same size: nothing to do.
    EXPECT_EQ(I3D_ResizeFramebuffer(240, 320, I3D_FOV_KEEP_FOCAL), 0);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(gI3DControl.frame.shown, 0);
    EXPECT_EQ(gI3DControl.frame.width, 240);
    EXPECT_EQ(gFrameBuffer.height, 320);

    Tre_SetBkgColor(0x1234);
    EXPECT_EQ(I3D_ResizeFramebuffer(240, 278, I3D_FOV_KEEP_FOCAL), 0);
    const I3DFrame& f = gI3DControl.frame;
    EXPECT_EQ(f.width, 240);
    EXPECT_EQ(f.height, 278);
    EXPECT_LT(f.fov, 54.0f);
    // Half the height over the focal distance is the tangent of half the angle: 139 / 314 gives
    // about 47.8 degrees in place of 54.
    EXPECT_NEAR(f.fov, 2.0 * std::atan(278.0 / (2.0 * 314)) * 180.0 / 3.14159265358979, 1e-4);
    EXPECT_EQ(f.focal, focal) << "d kept";
    EXPECT_EQ(f.shown, 1);
    EXPECT_EQ(gFrameBuffer.height, 278);
    EXPECT_FLOAT_EQ(Tre_GetFOV(), f.fov);
    EXPECT_EQ(gFrameBuffer.pixels[240 * 278 - 1], 0x1234) << "cleared to the background";
    EXPECT_EQ(Drain(), (Commands{{M3D_CMD_REDRAW, 0}}));

    // The other rules from 240 x 278.
    const float before = f.fov;
    EXPECT_EQ(I3D_ResizeFramebuffer(120, 278, I3D_FOV_KEEP_HORIZONTAL), 0);
    // The horizontal angle is taken as fov times width over height. Keeping it while the width
    // halves from 240 to 120 doubles fov.
    EXPECT_NEAR(f.fov, before * 240.0 / 278.0 * 278.0 / 120.0, 1e-3);
    EXPECT_EQ(I3D_ResizeFramebuffer(120, 200, I3D_FOV_KEEP), 0);
    EXPECT_NEAR(f.fov, before * 2.0, 1e-3);
    // Here the angle is kept, so the lower frame gets a new focal distance.
    EXPECT_EQ(f.focal, I3D_FocalDistance(200, f.fov));
}

TEST_F(Control, TheHandedOverDataKeepTheirBounds)
{
    // 150 points against a table of 100. Each point holds its index and the negative of it, so
    // point 99 shows that the first 100 were kept in order.
    std::vector<std::array<int32_t, 2>> route(150);
    for (int32_t i = 0; i < 150; ++i) {
        route[i] = {i, -i};
    }
    I3D_SetRoute(reinterpret_cast<const int32_t(*)[2]>(route.data()), 150);
    I3DHandOver taken;
    // Copies the data out and clears the changed flags, which is why the second take sees
    // routeChanged at 0.
    I3D_TakeHandOver(&taken);
    EXPECT_EQ(taken.routeCount, 100);
    EXPECT_EQ(taken.routeChanged, 1);
    EXPECT_EQ(taken.route[99][0], 99);
    EXPECT_EQ(taken.route[99][1], -99);
    EXPECT_EQ(taken.target, -1) << "nothing written past the table";
    I3D_TakeHandOver(&taken);
    EXPECT_EQ(taken.routeChanged, 0) << "taken once";

    // A null table with a negative count gives an empty route; the count is raised to 0.
    I3D_SetRoute(nullptr, -3);
    I3D_TakeHandOver(&taken);
    EXPECT_EQ(taken.routeCount, 0);

    // Modes outside 1 to 3 become 1. The last two pairs both store 1, yet the changed flag is set
    // each time, so it marks a call of the setter and not a new value.
    for (const auto& [mode, kept] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}}) {
        I3D_SetTextureMode(mode);
        I3D_TakeHandOver(&taken);
        EXPECT_EQ(taken.textureMode, kept) << mode;
        EXPECT_EQ(taken.textureModeChanged, 1);
    }
    I3D_SetSafety(5, 2, 1);
    I3D_SetTargetWaypoint(4);
    I3D_SetPosition(100, -200);
    I3D_SetHeading(90.5f);
    I3D_SetFix(1);
    I3D_SetFollow(7);
    I3D_SetPositionStatus(-3);
    I3D_TakeHandOver(&taken);
    EXPECT_EQ(taken.follow, 1) << "any true value follows";
    EXPECT_EQ(taken.positionStatus, -3);
    EXPECT_EQ(taken.safetyDepth, 5);
    EXPECT_EQ(taken.displayMode, 2);
    EXPECT_EQ(taken.safetyChanged, 1);
    EXPECT_EQ(taken.target, 4);
    EXPECT_EQ(taken.targetChanged, 1);
    EXPECT_EQ(taken.x, 100);
    EXPECT_EQ(taken.y, -200);
    EXPECT_FLOAT_EQ(taken.heading, 90.5f);
    EXPECT_EQ(taken.fix, 1);
    // The log has the mode as it was asked for, 4, not the 1 that was stored.
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_SetTextureMode: setting textmode   4"));
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_SetSafety: safety, displaymode, depth; 5   2    1"));
    EXPECT_TRUE(gRoadDoubles.Logged("exit I3D_SetSafety"));
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_SetTargetWaypoint 4\n"));
}

} // namespace

namespace {

// The frame below the map screen's split, with the window's chart area.
TEST_F(Control, TheSplitSizesTheFrameAndTheWindow)
{
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
    ASSERT_EQ(Create3DWindows(), 0);
    ASSERT_EQ(I3D_Bind3DWindow(), KTX_SUCCESS);
    const int32_t focal = gI3DControl.frame.focal;
    struct Case {
        int32_t split;
        int32_t height;
        int32_t area;
        int32_t commands;
    };
    // In these rows the chart area is 320 less half the split, rounded down: 25 gives 320 - 12 =
    // 308. A command comes only when the frame's height changes, so the second 84 sends none. With
    // 3 the area shrinks to 319 while the frame stays at 320.
    const Case cases[] = {{0, 320, 320, 0}, {25, 308, 308, 1}, {84, 278, 278, 1}, {84, 278, 278, 0}, {0, 320, 320, 1},
                          {3, 320, 319, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(I3D_SplitResize(0, c.split), 0) << c.split;
        EXPECT_EQ(gI3DControl.frame.height, c.height) << c.split;
        EXPECT_EQ(gI3DControl.frame.width, 240);
        EXPECT_EQ(gI3DControl.frame.focal, focal) << "d kept through every resize: " << c.split;
        EXPECT_EQ(WN_CHGetShuttleDimY(&Win3D), c.area) << c.split;
        EXPECT_EQ(WN_CHGetShuttleDimX(&Win3D), 240);
        EXPECT_EQ(Drain().size(), static_cast<size_t>(c.commands)) << c.split;
    }
    // Cleared by hand, so that the 1 checked below can only come from refresh_3d_view.
    gI3DControl.frame.shown = 0;
    refresh_3d_view();
    EXPECT_EQ(gI3DControl.frame.shown, 1);
}

} // namespace
