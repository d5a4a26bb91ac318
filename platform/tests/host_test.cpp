/*
 * Checks the host layer that lets the device's code run on another machine: path mapping under
 * K5_ROOT, offset IPC keys, the tick clock, system commands and the clock setting. Path and key
 * tests steer it through environment variables, the card test through a directory tree it builds
 * with SandboxTest. Variables and clock belong to the whole process, so a test here that sets a
 * variable unsets it, and the held clock is let go before its test ends.
 */
#include "platform/host.h"
#include "platform/ktx_task.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(HostPath, SandboxedPathsMoveUnderTheRoot)
{
    setenv("K5_ROOT", "/tmp/root", 1);
    // /tmp/gpsfifo moves while /tmp/other stays, so /tmp is not moved as a whole. /devices shows
    // that /dev matches only as a complete path component, and the last row that the match starts
    // at the beginning of the path.
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/dev/fb", "/tmp/root/dev/fb"},
        {"/sys/class/backlight/nav-bl/power", "/tmp/root/sys/class/backlight/nav-bl/power"},
        {"/mnt/UPDATE/log/simul.cnf", "/tmp/root/mnt/UPDATE/log/simul.cnf"},
        {"/mnt/NAND", "/tmp/root/mnt/NAND"},
        {"/log/nmeastr.txt", "/tmp/root/log/nmeastr.txt"},
        {"/tmp/gpsfifo", "/tmp/root/tmp/gpsfifo"},
        {"/tmp/other", "/tmp/other"},
        {"/devices", "/devices"},
        {"/home/user/x", "/home/user/x"},
        {"relative/dev/fb", "relative/dev/fb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_Path(c.path), c.expected) << c.path;
    }
    unsetenv("K5_ROOT");
    // The loop has already mapped this path with a root set, so the plain result also shows that
    // the variable is read again on a later call.
    EXPECT_EQ(host_Path("/dev/fb"), "/dev/fb");
}

class CardCase : public SandboxTest {};

TEST_F(CardCase, CardNamesMatchAnExistingEntryOfAnyCase)
{
    // The card laid out in other cases than the programs name it.
    ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/UPDATE/Quillare/charts")));
    ASSERT_TRUE(Write("/mnt/UPDATE/Quillare/charts/Base.Qx2", "chart"));
    ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/SD/maps")));
    // Both spellings exist: the one written is taken.
    ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/UPDATE/Both")));
    // Needs a file system that tells cases apart: otherwise this folder would already exist,
    // create_directories would return false and the test would stop here.
    ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/UPDATE/BOTH")));
    ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/NAND/blocks")));
    // A trailing slash and a ".." component come through unchanged. With two candidates and no
    // exact one, "both" gives BOTH, which is first in byte order (O is 0x4F, o is 0x6F).
    struct Case {
        const char* path;
        const char* expected;  // under the root
    } cases[] = {
        {"/mnt/UPDATE/QUILLARE/CHARTS/BASE.QX2", "/mnt/UPDATE/Quillare/charts/Base.Qx2"},
        {"/mnt/UPDATE/quillare/Charts", "/mnt/UPDATE/Quillare/charts"},
        {"/mnt/UPDATE/QUILLARE/CHARTS/", "/mnt/UPDATE/Quillare/charts/"},
        // What does not exist yet keeps its case; the folders above it are found.
        {"/mnt/UPDATE/QUILLARE/CHARTS/NEW.qx2", "/mnt/UPDATE/Quillare/charts/NEW.qx2"},
        {"/mnt/UPDATE/TERVIK/DATA_SKI/ROUTES", "/mnt/UPDATE/TERVIK/DATA_SKI/ROUTES"},
        {"/mnt/UPDATE/Quillare/../QUILLARE/CHARTS", "/mnt/UPDATE/Quillare/../Quillare/charts"},
        {"/mnt/UPDATE/both", "/mnt/UPDATE/BOTH"},
        {"/mnt/UPDATE/Both", "/mnt/UPDATE/Both"},
        {"/mnt/SD/MAPS", "/mnt/SD/maps"},
        // Only the cards: the mount points and the flash keep their case.
        {"/mnt/update/QUILLARE", "/mnt/update/QUILLARE"},
        {"/mnt/NAND/BLOCKS", "/mnt/NAND/BLOCKS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_Path(c.path), root_ + c.expected) << c.path;
    }
    int fd = host_Open("/mnt/UPDATE/QUILLARE/CHARTS/base.qx2", O_RDONLY);
    ASSERT_GE(fd, 0);
    // Eight zeroed bytes leave a terminator behind the five that are read, which the string
    // comparison below relies on.
    char text[8] = {};
    EXPECT_EQ(read(fd, text, sizeof text), 5);
    close(fd);
    EXPECT_STREQ(text, "chart");
}

TEST(HostIpc, KeysAreOffsetPerSandbox)
{
    unsetenv("K5_IPC_BASE");
    setenv("K5_ROOT", "/tmp/a", 1);
    key_t a = host_IpcKey(1);
    setenv("K5_ROOT", "/tmp/b", 1);
    key_t b = host_IpcKey(1);
    EXPECT_NE(a, b);
    EXPECT_GT(a, 0xFFFF);
    EXPECT_EQ(host_IpcKey(7) - host_IpcKey(1), 6);

    // K5_ROOT is still /tmp/b here, so the explicit base wins over the offset taken from the root:
    // 0x200000 + 3. That is why the test begins by unsetting it.
    setenv("K5_IPC_BASE", "0x200000", 1);
    EXPECT_EQ(host_IpcKey(3), 0x200003);
    unsetenv("K5_IPC_BASE");
    unsetenv("K5_ROOT");
}

TEST(HostClock, AdvancesInTicksOfTenMilliseconds)
{
    uint32_t before = host_Clock();
    host_AdvanceClock(3000);
    uint32_t after = host_Clock();
    EXPECT_GE(after - before, 3000u);
    // The jump is 3000 ticks, or 30 seconds; the bound leaves 100 ticks, one second, for real time
    // passing between the two readings.
    EXPECT_LT(after - before, 3100u);
}

// Held still, the clock moves only when the test moves it, and a sleep of
// the time base still ends; let go, it goes on from where it stood.
TEST(HostClock, HeldStillItMovesOnlyWhenMoved)
{
    host_HoldClock(true);
    const uint32_t held = host_Clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(host_Clock(), held);
    KTX_Sleep(3);
    EXPECT_EQ(KTX_Retrieve_Clock(), held) << "the sleep ended without the clock moving";
    host_AdvanceClock(250);
    EXPECT_EQ(host_Clock(), held + 250);
    host_HoldClock(false);
    const uint32_t after = host_Clock();
    EXPECT_GE(after - held, 250u);
    EXPECT_LT(after - held, 260u);
    EXPECT_FALSE(host_ClockHeld());
}

TEST(HostSystem, HaltEndsTheProcessWithoutTouchingTheHost)
{
    // The exit assertion runs the call in a child process, so ending that process does not end the
    // test run.
    EXPECT_EXIT(host_System("halt"), ::testing::ExitedWithCode(0), "the device would run \"halt\"");
    EXPECT_EQ(host_System("sync"), 0);
}

TEST(HostSetClock, ReportsTheRequestAndLeavesTheHostClockAlone)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host_SetClock(946684800), 0);  // 1 January 2000
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(reported, "k5: the device would set its clock to 946684800 (2000-01-01 00:00:00 UTC)\n");
    EXPECT_GT(std::time(nullptr), 1577836800) << "the host's clock still reads after 2020";
}

} // namespace
