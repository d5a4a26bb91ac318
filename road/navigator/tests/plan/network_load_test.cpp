// The network-loading thread over the real router: a written network and
// a path without one, each ending with networkLoaded 1 and event 304 (the
// callbacks read a map that these tests do not load, so no route is asked).
#include "road/core/app_threads.h"
#include "road/navigator/CRoutePlan.h"
#include "road/navigator/tests/plan/route_plan_fixture.h"
#include "road/router/RouterLib.h"
#include "road/router/tests/router_test_support.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <sys/msg.h>

#include <atomic>

namespace {

// Starts the real loading thread through CRoutePlan::StartNetworkLoad, with its sleep replaced by
// a recorder so that no test has to wait. Load then waits for the thread, joins it and checks what
// both outcomes share: the message, the loaded flag and the stored arguments. The tests themselves
// check what differs, the router handle and what follows from it. The value is atomic because the
// thread and the test both use it.
std::atomic<unsigned int> slept{0};

// Keeps only the last duration asked and returns at once with 0, as a sleep that succeeded.
int recordSleep(unsigned int microseconds)
{
    slept = microseconds;
    return 0;
}

class NetworkLoad : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no load starts
        // without its queues.
        ASSERT_TRUE(create_message_queues());
        init_network_load();
        nav_ResetCalls();
        nav_SetLoadSleeper(recordSleep);
        // Cleared for each test, so that an earlier test's pause cannot satisfy the check in Load.
        slept = 0;
    }
    void TearDown() override
    {
        nav_SetLoadSleeper(nullptr);
        SandboxTest::TearDown();
    }
    // Starts the load and waits for its end, then for event 304.
    void Load(CRoutePlan& plan, const std::string& path)
    {
        // The capture spans the thread's whole life, from before its start until after the join,
        // so its printed lines stay out of the test output.
        testing::internal::CaptureStdout();
        ASSERT_EQ(plan.StartNetworkLoad(path, "Roads", angles, splits, &phrases), 0);
        wait_network_load();
        // Joined before the plan's fields are read, so that the thread can no longer be writing
        // them.
        join_thread_in_slot(NETWORK_LOAD_SLOT);
        testing::internal::GetCapturedStdout();
        APP_MESSAGE message{};
        // IPC_NOWAIT makes a missing message fail at once instead of blocking: the thread has
        // ended, so the message must already be in the queue.
        ASSERT_GE(msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, 0, IPC_NOWAIT), 0);
        EXPECT_EQ(message.code, APP_CODE_NETWORK_LOADED);
        EXPECT_EQ(plan.networkLoaded, 1);
        EXPECT_EQ(slept.load(), 3000000u);
        EXPECT_EQ(plan.networkPath, path);
        EXPECT_EQ(g_routingTheme, "Roads");
        EXPECT_EQ(plan.textContext, &phrases);
    }
    const int16_t angles[10] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};
    const int16_t splits[2] = {113, 248};
    // The plan keeps this object's address, as the check of textContext shows, so it is a fixture
    // member and outlives the plans made in the tests.
    CIniFile phrases{"/nonexistent/phrases.ini"};
};

TEST_F(NetworkLoad, OpensTheNetworkForTheRoutePlan)
{
    // Declared outside the block, so the network still exists when the plan is destroyed, and the
    // change from 1 to -1 below comes from the plan's end.
    RouterLibNetwork net(routerlib_Grid(6, 5));
    {
        CRoutePlan plan;
        Load(plan, net.netPath());
        EXPECT_NE(plan.loadedHandle, 0);
        EXPECT_EQ(g_routerHandle, plan.loadedHandle);
        EXPECT_GT(plan.networkLinkCount, 0);
        EXPECT_EQ(nav_Calls().travelModeApplied, 1);
        EXPECT_EQ(nav_Calls().setupHandles, std::vector<int32_t>{plan.loadedHandle});
        int32_t radius = 0;
        EXPECT_EQ(ROUTERLIB_GetSearchRadius(g_routerHandle, &radius), 1);
    }
    // The plan closed the router it loaded.
    int32_t radius = 0;
    EXPECT_EQ(ROUTERLIB_GetSearchRadius(g_routerHandle, &radius), -1);
}

TEST_F(NetworkLoad, APathWithoutNetworkGivesNoRoute)
{
    RouterTempDir dir;
    CRoutePlan plan;
    Load(plan, dir.path() + "/networkdata/none.net");
    EXPECT_EQ(plan.loadedHandle, 0);
    EXPECT_EQ(g_routerHandle, 0);
    // The setup is applied even after a failed open, with handle 0.
    EXPECT_EQ(nav_Calls().setupHandles, std::vector<int32_t>{0});
    // With both ends in the list, the 0 from CalculateRoute comes from the missing network and not
    // from an incomplete list.
    plan.InsertRoutePoint(nav_At(FLAG_START, kGridStart));
    plan.InsertRoutePoint(nav_At(FLAG_DESTINATION, kGridEnd));
    testing::internal::CaptureStdout();
    EXPECT_EQ(plan.CalculateRoute(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(plan.GetRouteLength(), 0);
    EXPECT_EQ(plan.GetRoutePointCount(), 0);
}

} // namespace
