/*
 * Checks what an error code does to the process: codes with one of the top four bits set come back
 * to the caller, while the others tried here, zero included, draw a halt screen on /dev/tty0 and
 * end the process with status 0. A halt does not return, so it runs in a child process, made by
 * EXPECT_EXIT or fork, and the parent inspects what the child left behind.
 */
#include "platform/handle_error.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <string>

namespace {

TEST(HandleError, NonFatalCodesPassUnchanged)
{
    // 0x10000000 is the smallest code with a top-four bit set; one less, 0x0FFFFFFF, halts in the
    // test below.
    for (KtxStatus code : {0x80000000u, 0x14000001u, 0x10000000u, 0x80000010u, 0x7FFFFFFFu, 0x18000100u}) {
        EXPECT_EQ(Handle_Error(code), code);
    }
}

class HaltScreen : public SandboxTest {
protected:
    static std::string Expected(const std::string& digits)
    {
        const std::string blank(30, ' ');
        std::string codeLine = " Error code : 0x" + digits;
        // The label takes 16 characters, so seven digits are followed by 8 spaces. Digits are
        // lower case without leading zeros.
        codeLine.resize(31, ' ');
        return blank + "\n" + "        System Halted         \n" + blank + "\n" + codeLine + "\n" + blank + "\n" +
               " Please provide the           \n" + " above code to Service.       \n" + blank + "\n" +
               " Keep pressed 10 seconds the  \n" + " POWER key to restart system  \n" + blank;
    }
};

TEST_F(HaltScreen, FatalCodesWriteTheElevenLinesAndEnd)
{
    struct Case {
        KtxStatus code;
        const char* digits;
    } cases[] = {{0x0800020F, "800020f"}, {0x00000000, "0"}, {0x04000061, "4000061"}, {0x0FFFFFFF, "fffffff"}};
    for (const Case& c : cases) {
        // With older text in place, a screen appended to it would fail the comparison.
        ASSERT_TRUE(Write("/dev/tty0", "old console text that must go"));
        EXPECT_EXIT(Handle_Error(c.code), ::testing::ExitedWithCode(0), "") << c.digits;
        std::string screen = Read("/dev/tty0");
        EXPECT_EQ(screen, Expected(c.digits)) << c.digits;
        EXPECT_EQ(screen.size(), 10u * 31 + 30 + 1);  // ten lines with line feeds, the code line one longer
    }
}

// A halt comes from any task while the others run on: it ends the process at
// once with the screen, a line on the error output and status 0, running no
// exit handler or destructor of what the other tasks still hold (here one
// that waits for a lock another task keeps).
TEST_F(HaltScreen, AHaltFromATaskEndsTheProcessAtOnceWhileTheOthersRun)
{
    int errors[2] = {-1, -1};
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        static std::mutex held;
        struct WaitsForTheLock {
            ~WaitsForTheLock() { std::lock_guard<std::mutex> wait(held); }
        };
        // Its destructor is registered to run at exit(). If the halt ran exit handlers, it would
        // wait for the lock that the holder keeps, and the parent would time out.
        static WaitsForTheLock atExit;
        std::thread holder([] {
            held.lock();
            for (;;) {
                pause();
            }
        });
        holder.detach();
        // Lets the holder take the lock first; otherwise the destructor could get it and a halt
        // through exit() would go unnoticed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::thread task([] { Handle_Error(0x04000032); });
        task.join();
        // Reached if Handle_Error returns; status 3 then fails the check for 0.
        _exit(3);
    }
    // With this end closed, the later read meets end of file if the child wrote nothing, instead
    // of blocking.
    close(errors[1]);
    int status = -1;
    bool ended = false;
    for (int wait = 0; wait < 500 && !ended; ++wait) {
        // Polls 500 times at 10 ms, as a blocking wait would hang along with the child.
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::string line(256, '\0');
    const ssize_t got = read(errors[0], line.data(), line.size());
    line.resize(got > 0 ? static_cast<size_t>(got) : 0);
    close(errors[0]);
    ASSERT_TRUE(ended) << "still running 5 s after the halt";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Read("/dev/tty0"), Expected("4000032"));
    EXPECT_NE(line.find("System Halted, error code 0x4000032\n"), std::string::npos) << line;
}

TEST_F(HaltScreen, WithoutAConsoleItReportsAndHalts)
{
    // A console that cannot be opened for writing.
    unlink(Path("/dev/tty0").c_str());
    // A directory cannot be opened for writing, whereas a missing file might be created by the
    // open.
    std::filesystem::create_directory(Path("/dev/tty0"));
    EXPECT_EXIT(
        {
            ::testing::internal::CaptureStdout();
            Handle_Error(0x04000002);
        },
        ::testing::ExitedWithCode(0), "the device would run \"halt\"");
}

} // namespace
