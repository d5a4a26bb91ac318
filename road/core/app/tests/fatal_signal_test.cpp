// The fatal-signal handler: the signal's name and a backtrace, then the
// restart, which comes within three seconds even when the box blocks.
#include "road/core/app/road_startup.h"
#include "road/core/app/tests/app_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// One death test per case: a re-executed child runs its test's body up to
// its own death test, so nothing of another case may run before it.
class FatalSignal : public testing::TestWithParam<bool> {};

TEST_P(FatalSignal, NameBacktraceAndRestartEvenWhenTheBoxBlocks)
{
#ifdef K5_EMULATOR
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    const bool blocks = GetParam();
    // The child notes when it raises the signal, so that the time the death
    // test takes to start its child (an exec under load) is not counted. The
    // path reaches a re-executed child through the environment.
    const char* inherited = std::getenv("K5_FATAL_SIGNAL_STAMP");
    const std::string stamp =
        inherited ? inherited : testing::TempDir() + "fatal_signal." + std::to_string(getpid());
    setenv("K5_FATAL_SIGNAL_STAMP", stamp.c_str(), 1);
    EXPECT_EXIT(
        {
            // The name and the backtrace go to the standard output.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            app_BoxBlocks = blocks;
            install_signal_handlers();
            std::ofstream(stamp) << Clock::now().time_since_epoch().count();
            raise(SIGSEGV);
            _exit(3);
        },
        testing::ExitedWithCode(0), "^SIGSEGV\n.*\\[0x[0-9a-f]+\\]\n.*k5: the device would restart\n$");
    const auto ended = Clock::now();
    Clock::rep raised = 0;
    const bool noted = static_cast<bool>(std::ifstream(stamp) >> raised);
    std::remove(stamp.c_str());
    unsetenv("K5_FATAL_SIGNAL_STAMP");
    ASSERT_TRUE(noted);
    const auto took = ended - Clock::time_point(Clock::duration(raised));
    // Two seconds after the box, or the three-second alarm when the box
    // never returns. Either way the alarm bounds the restart; under load the
    // work before the wait may use up the second between the two, so the
    // alarm may end a returning box's wait too, and the bound above allows
    // for the child's exit being scheduled late.
    EXPECT_GE(took, blocks ? 3s : 2s);
    EXPECT_LT(took, 5s);
}

INSTANTIATE_TEST_SUITE_P(Box, FatalSignal, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Blocks" : "Returns"; });

} // namespace
