// The road build's loader thread: started and stopped with its end waited
// for, its texts to the road program's log entry.
#include "terrain/view3d/loader.h"
#include "terrain/view3d/tests/road_doubles_road.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <sched.h>
#include <thread>

namespace {

TEST(RoadLoaderThread, StopsAndWaitsForItsEndAndLogsItsTexts)
{
    {
        std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
        gRoadDoubles.texts.clear();
    }
    // A joined thread's task can still be listed for a moment (the kernel
    // wakes the join before it removes the task), so each count waits, up
    // to 2 s, for the tasks of the joined threads to leave: down to the
    // main thread alone, else to the count before the start.
    const auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator{});
    };
    const auto settled = [&threads](std::ptrdiff_t floor) {
        auto n = threads();
        for (int wait = 0; wait < 200 && n > floor; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            n = threads();
        }
        return n;
    };
    ASSERT_EQ(LoaderInterfaceInit(SCHED_OTHER, 0), 0);
    EXPECT_TRUE(gLoaderThreadRunning);
    const auto running = threads();
    EXPECT_EQ(LoaderInterfaceShutDown(), 0);
    EXPECT_FALSE(gLoaderThreadRunning);
    // The thread has ended (its task is gone); a second stop does nothing.
    EXPECT_EQ(settled(running - 1), running - 1);
    EXPECT_EQ(LoaderInterfaceShutDown(), 0);

    // A start whose thread cannot take its scheduling: -1, the text at
    // level 1, and no thread left running.
    const auto before = settled(1);
    EXPECT_EQ(LoaderInterfaceInit(-5, 0), -1);
    EXPECT_FALSE(gLoaderThreadRunning);
    EXPECT_EQ(settled(before), before);

    std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "LoaderInit - pthread_create or pthread_setschedparam - error\n"},
    };
    EXPECT_EQ(gRoadDoubles.texts, expected);
}

} // namespace
