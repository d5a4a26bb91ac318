// The locked log stream: opening empties, writes without a file vanish, a
// null path leaves the open file open, a second open closes the first, and
// lines from two threads stay whole.
#include "road/core/CLogFileStream.h"
#include "road/core/tests/core_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

namespace {

TEST(LogFileStream, OpensEmptiedAndWritesFlushedLines)
{
    CoreTempDir dir;
    core_WriteFile(dir / "gps.log", "old data\n");
    CLogFileStream log;
    ASSERT_EQ(log.Open((dir / "gps.log").c_str()), 1);
    EXPECT_EQ(core_ReadFile(dir / "gps.log"), "");
    log.WriteLine("$GPGLL,4530.00,N,01015.00,E,120000,A*2C");
    // Complete in the file as soon as it is written.
    EXPECT_EQ(core_ReadFile(dir / "gps.log"), "$GPGLL,4530.00,N,01015.00,E,120000,A*2C\n");
    // A null path is refused and the file stays open.
    EXPECT_EQ(log.Open(nullptr), 0);
    log.WriteLine("");
    log.WriteLine("second");
    EXPECT_EQ(core_ReadFile(dir / "gps.log"), "$GPGLL,4530.00,N,01015.00,E,120000,A*2C\n\nsecond\n");
    // Opening another file closes the first.
    ASSERT_EQ(log.Open((dir / "next.log").c_str()), 1);
    log.WriteLine("third");
    EXPECT_EQ(core_ReadFile(dir / "gps.log"), "$GPGLL,4530.00,N,01015.00,E,120000,A*2C\n\nsecond\n");
    EXPECT_EQ(core_ReadFile(dir / "next.log"), "third\n");
    log.Close();
    log.Close();
    log.WriteLine("after the close");
    EXPECT_EQ(core_ReadFile(dir / "next.log"), "third\n");
}

TEST(LogFileStream, WritesWithoutAFileLeaveNothing)
{
    CoreTempDir dir;
    CLogFileStream never;
    never.WriteLine("before any open");
    // A folder that does not exist: the open fails, and says 1 all the same.
    CLogFileStream failed;
    EXPECT_EQ(failed.Open((dir / "missing/gps.log").c_str()), 1);
    failed.WriteLine("lost");
    failed.Close();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // The same stream opens a good file afterwards.
    EXPECT_EQ(failed.Open((dir / "gps.log").c_str()), 1);
    failed.WriteLine("kept");
    EXPECT_EQ(core_ReadFile(dir / "gps.log"), "kept\n");
}

TEST(LogFileStream, LinesFromTwoThreadsStayWhole)
{
    constexpr int kLines = 10000;
    CoreTempDir dir;
    CLogFileStream log;
    ASSERT_EQ(log.Open((dir / "gps.log").c_str()), 1);
    const auto write = [&](char who) {
        for (int i = 0; i < kLines; ++i) {
            log.WriteLine((std::string(1, who) + ",$GPRMC," + std::to_string(i) + ",A,4530.0000,N,01015.0000,E*00").c_str());
        }
    };
    std::thread a(write, 'a');
    std::thread b(write, 'b');
    a.join();
    b.join();
    log.Close();
    std::istringstream lines(core_ReadFile(dir / "gps.log"));
    std::string line;
    int next[2] = {0, 0};
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        ASSERT_TRUE(line.size() > 2 && (line[0] == 'a' || line[0] == 'b')) << line;
        int& expected = next[line[0] - 'a'];
        ASSERT_EQ(line, std::string(1, line[0]) + ",$GPRMC," + std::to_string(expected) + ",A,4530.0000,N,01015.0000,E*00");
        ++expected;
    }
    EXPECT_EQ(count, 2 * kLines);
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
}

} // namespace
