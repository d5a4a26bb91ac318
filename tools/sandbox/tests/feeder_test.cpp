// The NMEA feed as the program reads it from the port's terminal side.
#include "tools/sandbox/feeder.h"

#include "tools/sandbox/drive.h"

#include "platform/sys_serial.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

class NmeaFeed : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_GE(OpenSerialPort(), 0);
        // The other descriptor of the terminal side that the run command holds.
        terminal_ = open(Path("/dev/ttySAC1").c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal_, 0);
        const std::string capture = std::string(K5_TEST_SOURCE_DIR) + "/../../../backend/tests/data/nmea/bu353s4.log";
        ASSERT_TRUE(sandbox_ReadNmeaLines(capture, &lines_)) << capture;
        ASSERT_FALSE(lines_.empty());
    }

    void TearDown() override
    {
        sys_SD_Close(SD_GPS_PORT);
        if (terminal_ >= 0) {
            close(terminal_);
        }
        SandboxTest::TearDown();
    }

    // The next line as the input task reads it: 120 bytes at most, 1 s.
    static std::string ReadLine(int* result)
    {
        char buffer[120];
        uint32_t length = sizeof buffer;
        *result = sys_SD_Read(SD_GPS_PORT, buffer, &length, 1000);
        return std::string(buffer, length);
    }

    int terminal_ = -1;
    std::vector<std::string> lines_;
};

// The program opens the port; the feed, unpaced, fills the terminal until a
// write comes back short. Read from then on, with the feed going on after
// every line, each line is the file's next one, whole: the line cut by the
// full terminal and those after it too.
TEST_F(NmeaFeed, AFullTerminalGetsEveryLineWholeAndInOrder)
{
    ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
    SandboxFeeder feeder(serialMaster_, terminal_, lines_, 0);
    for (int turn = 0; feeder.Feed() != SandboxFeed::Short; ++turn) {
        ASSERT_LT(turn, 100000) << "the terminal never filled";
    }
    const size_t unread = feeder.LinesSent();
    ASSERT_GT(unread, lines_.size()) << "the file lies unread more than once";
    for (size_t i = 0; i < unread + lines_.size(); ++i) {
        int result = -1;
        const std::string line = ReadLine(&result);
        ASSERT_EQ(result, 0) << "line " << i << ": " << line;
        ASSERT_EQ(line, lines_[i % lines_.size()]) << "line " << i;
        while (feeder.Feed() == SandboxFeed::Whole) {
        }
    }
}

// Paced at 4800 baud: a second of turns sends no more than a second carries
// (480 characters) and the line under way.
TEST_F(NmeaFeed, TheFeedKeepsThePortsSpeed)
{
    ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
    SandboxFeeder feeder(serialMaster_, terminal_, lines_);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        feeder.Feed();
        usleep(1000);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t characters = 0;
    for (size_t i = 0; i < feeder.LinesSent(); ++i) {
        characters += lines_[i % lines_.size()].size();
    }
    EXPECT_GE(feeder.LinesSent(), 1u);
    EXPECT_LE(static_cast<double>(characters), seconds * 480 + 82);
}

// A generated feed: each epoch's lines go out together, in order and whole,
// and the next epoch not before its time (here 300 ms later).
TEST_F(NmeaFeed, AGeneratedFeedSendsAnEpochAtATime)
{
    ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> asked;
    SandboxFeeder feeder(serialMaster_, terminal_, [&] {
        asked.push_back(Clock::now());
        const std::string epoch = std::to_string(asked.size());
        return std::vector<std::string>{"$EPOCH," + epoch + ",A\r\n", "$EPOCH," + epoch + ",B\r\n"};
    }, 300000000LL, 0);
    const auto start = Clock::now();
    for (int epoch = 1; epoch <= 3; ++epoch) {
        for (const char* part : {"A", "B"}) {
            std::string line;
            int result = -1;
            while (line.empty() && Clock::now() - start < std::chrono::seconds(10)) {
                feeder.Feed();
                line = ReadLine(&result);
                if (result != 0) {
                    line.clear();
                }
            }
            EXPECT_EQ(line, "$EPOCH," + std::to_string(epoch) + "," + part + "\r\n");
        }
    }
    ASSERT_GE(asked.size(), 3u);
    for (size_t i = 1; i < asked.size(); ++i) {
        EXPECT_GE(asked[i] - asked[i - 1], std::chrono::milliseconds(250)) << "epoch " << i + 1;
    }
}

// A run's drive follows the program it starts, also under an emulator.
TEST(RunProgram, TheDriveIsThatOfTheProgramTheCommandRuns)
{
    const struct {
        std::vector<std::string> command;
        const char* program;
        SandboxDriveKind drive;
    } cases[] = {
        {{"build/programs/K5_ski"}, "build/programs/K5_ski", SandboxDriveKind::Ski},
        {{"K5_svx", "--x"}, "K5_svx", SandboxDriveKind::Sail},
        {{"/usr/bin/qemu-arm", "-L", "/usr/arm-linux-gnueabihf", "build-arm/programs/K5_rvx"},
         "build-arm/programs/K5_rvx", SandboxDriveKind::Road},
        {{"qemu-arm", "-L", "/usr/arm-linux-gnueabihf", "K5_svx"}, "K5_svx", SandboxDriveKind::Sail},
        {{"./my_program", "K5_ski"}, "K5_ski", SandboxDriveKind::Ski},
        {{"./my_program"}, "./my_program", SandboxDriveKind::Hike},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const std::string& word : c.command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        const std::string program = sandbox_ProgramOf(argv.data());
        EXPECT_EQ(program, c.program) << c.command.front();
        EXPECT_EQ(sandbox_DriveKindOf(program), c.drive) << c.command.front();
    }
}

} // namespace
