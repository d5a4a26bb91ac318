// The fatal-signal handler: the signal's name and a backtrace, then the
// restart, which comes within three seconds even when the box blocks.
#include "road/core/app/road_startup.h"
#include "road/core/app/tests/app_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>

namespace {

TEST(FatalSignal, NameBacktraceAndRestartEvenWhenTheBoxBlocks)
{
#ifdef K5_EMULATOR
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    using namespace std::chrono_literals;
    for (bool blocks : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EXIT(
            {
                // The name and the backtrace go to the standard output.
                dup2(STDERR_FILENO, STDOUT_FILENO);
                app_BoxBlocks = blocks;
                install_signal_handlers();
                raise(SIGSEGV);
                _exit(3);
            },
            testing::ExitedWithCode(0), "^SIGSEGV\n.*\\[0x[0-9a-f]+\\]\n.*k5: the device would restart\n$")
            << (blocks ? "blocking box" : "box");
        const auto took = std::chrono::steady_clock::now() - start;
        // Two seconds after the box, or the three-second alarm when the box
        // never returns.
        EXPECT_GE(took, blocks ? 3s : 2s);
        EXPECT_LT(took, blocks ? 5s : 4s);
    }
}

} // namespace
