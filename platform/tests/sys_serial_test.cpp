/*
 * Talks to the GPS port from the far end of its serial line: the test writes and reads the master
 * side while the program's side goes through Read_Port and Write_Port, or through the sys_SD_
 * calls below them. The cases cover whole, split, overlong and unfinished lines, writes that have
 * to wait for room, the terminal settings and a line that hangs up. Many of them depend on time,
 * so a second thread often plays the receiver, and the limits leave slack for scheduling.
 */
#include "platform/sys_serial.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// What the GPS port's input task reads per line, and its buffer with the
// byte that terminates the string.
constexpr uint32_t kLineLimit = 120;

class SerialPort : public SandboxTest {
protected:
    // The line has to exist before SD_Initialize, which opens the port and fails without it.
    void SetUp() override
    {
        SandboxTest::SetUp();
        master_ = OpenSerialPort();
        ASSERT_GE(master_, 0);
        ASSERT_EQ(SD_Initialize(), KTX_SUCCESS);
    }
    void TearDown() override
    {
        sys_SD_Close(SD_GPS_PORT);
        SandboxTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The writer threads use
    // it as well.
    void Send(const std::string& text) { ASSERT_EQ(write(master_, text.data(), text.size()), ssize_t(text.size())); }
    // What the program wrote to the port, as the other side sees it.
    std::string Received()
    {
        std::string text;
        char chunk[256];
        // Data counts as complete after 100 ms of silence, so each call takes at least that long
        // once the line is quiet.
        pollfd entry{master_, POLLIN, 0};
        while (poll(&entry, 1, 100) > 0) {
            ssize_t got = read(master_, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            text.append(chunk, static_cast<size_t>(got));
        }
        return text;
    }
    KtxStatus ReadLine(std::string& line, int timeoutMs = 1000)
    {
        // One byte more than the limit and all zero, so a full 120 bytes still end in a
        // terminator. The caller's line is set on failure too, to whatever had arrived by then.
        char buffer[kLineLimit + 1] = {};
        KtxStatus result = Read_Port(SD_GPS_PORT, buffer, kLineLimit, 0, timeoutMs);
        line = buffer;
        return result;
    }
    int master_ = -1;
};

TEST_F(SerialPort, ALineSplitOverSeveralWritesIsReadWhole)
{
    std::thread writer([&] {
        for (const char* chunk : {"$GPGGA,123519,4807.038,N,", "01131.000,E,1,08,0.9,", "545.4,M,46.9,M,,*47\r\n"}) {
            Send(chunk);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    std::string line;
    // EXPECT and not ASSERT, since returning before the join would destroy a running thread object
    // and end the program.
    EXPECT_EQ(ReadLine(line), KTX_SUCCESS);
    writer.join();
    EXPECT_EQ(line, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
}

TEST_F(SerialPort, LongLinesOverflowAndTheInputIsEmptied)
{
    // The line feed counts towards the limit of 120: 119 characters and the line feed just fit,
    // while 120 and the line feed make 121 and overflow.
    struct Case {
        size_t length;  // characters before the line feed
        KtxStatus result;
        bool printed;
    } cases[] = {{119, KTX_SUCCESS, false}, {120, KTX_SERIAL_OVERFLOW, true}, {200, KTX_SERIAL_OVERFLOW, true}};
    for (const Case& c : cases) {
        Send(std::string(c.length, 'A') + "\n" + "$NEXT*00\n");
        // Gives both lines time to reach the port's input, so that the flush after an overflow
        // finds the second one there as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string line;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(ReadLine(line), c.result) << c.length;
        std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, c.printed ? "ERR_SD_BUFFER_FULL Clean the Buffer \n" : "") << c.length;
        EXPECT_LE(line.size(), kLineLimit);
        if (c.printed) {
            // What was pending went with the flush.
            EXPECT_EQ(ReadLine(line, 100), KTX_NOT_AVAILABLE) << c.length;
        } else {
            EXPECT_EQ(ReadLine(line), KTX_SUCCESS);
            EXPECT_EQ(line, "$NEXT*00\n");
        }
    }
}

TEST_F(SerialPort, AnUnterminatedLineTimesOutOnceForTheWholeCall)
{
    // Bytes keep arriving, but no end of line: one time-out bounds the call.
    std::thread writer([&] {
        // The writer keeps going for about 400 ms, twice the time-out. If each arrival restarted
        // the time-out, the call would last beyond that, and the limit of 350 ms below would catch
        // it.
        for (int i = 0; i < 10; ++i) {
            Send("$GP");
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    auto start = Clock::now();
    std::string line;
    EXPECT_EQ(ReadLine(line, 200), KTX_NOT_AVAILABLE);
    auto elapsed = Clock::now() - start;
    writer.join();
    EXPECT_GE(elapsed, std::chrono::milliseconds(190));
    EXPECT_LT(elapsed, std::chrono::milliseconds(350));
}

TEST_F(SerialPort, OnlyTheGpsPortAtTaskLevel)
{
    char buffer[8] = {};
    EXPECT_EQ(Read_Port(2, buffer, 4, 0, 10), KTX_ERR_SERIAL_PORT);
    EXPECT_EQ(Read_Port(0, buffer, 4, 0, 10), KTX_ERR_SERIAL_PORT);
    EXPECT_EQ(Write_Port(2, "x", 1), KTX_ERR_SERIAL_PORT);
}

TEST_F(SerialPort, WritesReachTheOtherSide)
{
    EXPECT_EQ(Write_Port(SD_GPS_PORT, "$PSRF*00\r\n", 10), KTX_SUCCESS);
    EXPECT_EQ(Received(), "$PSRF*00\r\n");

    // Two writers never interleave their sentences.
    const std::string a(60, 'a');
    const std::string b(60, 'b');
    // Nothing is read until both writers are done, so all 40 * 61 = 2440 bytes have to fit into
    // the line's buffer.
    std::thread first([&] {
        for (int i = 0; i < 20; ++i) {
            Write_Port(SD_GPS_PORT, (a + "\n").data(), 61);
        }
    });
    for (int i = 0; i < 20; ++i) {
        Write_Port(SD_GPS_PORT, (b + "\n").data(), 61);
    }
    first.join();
    std::string received = Received();
    EXPECT_EQ(received.size(), 40u * 61);
    // Steps over 61 bytes at a time and compares the 60 before the line feed, so one foreign byte
    // inside a sentence is enough to fail.
    for (size_t at = 0; at + 61 <= received.size(); at += 61) {
        std::string sentence = received.substr(at, 60);
        EXPECT_TRUE(sentence == a || sentence == b) << sentence;
    }
}

// The other side reading late fills the line's buffer: the write waits for
// room instead of failing, and gives up after its time-out without a halt.
TEST_F(SerialPort, AWriteWaitsWhileTheOtherSideReadsLate)
{
    // The lines are numbered, so a piece that is lost, repeated or out of place makes the texts
    // differ.
    std::string payload;
    for (int i = 0; payload.size() < 200000; ++i) {
        payload += "$GPGGA," + std::to_string(i) + ",4530.0000,N,01015.0000,E,1,08,0.9,100.0,M,46.9,M,,*47\r\n";
    }
    std::string received;
    // Only this thread touches received until the join, so it needs no lock. The 5000 ms poll ends
    // the loop if the writer gives up early.
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        char chunk[4096];
        pollfd entry{master_, POLLIN, 0};
        while (received.size() < payload.size() && poll(&entry, 1, 5000) > 0) {
            ssize_t got = read(master_, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            received.append(chunk, static_cast<size_t>(got));
        }
    });
    EXPECT_EQ(Write_Port(SD_GPS_PORT, payload.data(), static_cast<uint32_t>(payload.size())), KTX_SUCCESS);
    reader.join();
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes instead of 200000 bytes
    // of text.
    EXPECT_TRUE(received == payload) << received.size() << " of " << payload.size() << " bytes";

    // Nobody reads: the write ends after its time-out, the device goes on.
    const auto started = Clock::now();
    EXPECT_EQ(Write_Port(SD_GPS_PORT, payload.data(), static_cast<uint32_t>(payload.size())), KTX_NOT_AVAILABLE);
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(1900));
}

TEST_F(SerialPort, LineSettings)
{
    // 2400 and 1234 are not taken over: both end up at 4800.
    struct Case {
        uint32_t baud;
        speed_t speed;
    } cases[] = {{4800, B4800}, {2400, B4800}, {115200, B115200}, {9600, B9600}, {1234, B4800}};
    // The settings belong to the terminal and not to a descriptor, so this second one sees what
    // was set through the port's own. O_NOCTTY keeps the line from becoming the controlling
    // terminal of the test.
    int fd = open(Path("/dev/ttySAC1").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    for (const Case& c : cases) {
        SdSerialParameters parameters = SD_GPS_PARAMETERS;
        parameters.baud = c.baud;
        ASSERT_EQ(sys_Set_SD_Serial_Parameters(SD_GPS_PORT, parameters), 0);
        termios settings{};
        ASSERT_EQ(tcgetattr(fd, &settings), 0);
        EXPECT_EQ(cfgetospeed(&settings), c.speed) << c.baud;
        // The flags are compared whole, so echo, signal characters and the translation of carriage
        // returns must all be off. That is why "\r\n" arrives exactly as it was sent.
        EXPECT_EQ(settings.c_lflag, tcflag_t(ICANON));
        EXPECT_EQ(settings.c_iflag, tcflag_t(IGNPAR));
        EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(settings.c_cc[VEOL], '\n');
        EXPECT_EQ(settings.c_cc[VMIN], 1);
    }
    close(fd);
}

TEST_F(SerialPort, TheGpsPortOpensTwiceAndClosedPortsAreRefused)
{
    // The start-up opens the port again while its first descriptor stays open.
    EXPECT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
    Send("$GPRMC*00\n");
    std::string line;
    EXPECT_EQ(ReadLine(line), KTX_SUCCESS);
    EXPECT_EQ(line, "$GPRMC*00\n");

    uint32_t length = 4;
    char buffer[4];
    EXPECT_EQ(sys_SD_Read(0, buffer, &length, 10), SYS_ERR_SERIAL);
    EXPECT_EQ(sys_SD_Read(3, buffer, &length, 10), SYS_ERR_SERIAL);
    EXPECT_EQ(sys_SD_Write(2, "x", 1), SYS_ERR_SERIAL);
    EXPECT_EQ(sys_SD_Empty(0), SYS_ERR_SERIAL);
    EXPECT_EQ(sys_SD_Close(3), SYS_ERR_SERIAL);
    EXPECT_EQ(sys_SD_Open(0, SD_GPS_PARAMETERS), SYS_ERR_SERIAL);  // no such device in the sandbox
}

TEST_F(SerialPort, AHungUpLineReadsAsASilentReceiver)
{
    // The feeder went away: each read waits out its time-out, without
    // spinning and without failing the reader for good.
    close(serialMaster_);
    // The descriptor is closed, so its number is forgotten here. master_ still holds a number from
    // SetUp, which is why this test sends nothing.
    serialMaster_ = -1;
    std::string line;
    // Repeated because the first read after a hang-up proves little: the later ones must wait out
    // their time-out as well. The lower limit catches a read that returns at once on end-of-file.
    for (int i = 0; i < 3; ++i) {
        auto start = Clock::now();
        EXPECT_EQ(ReadLine(line, 150), KTX_NOT_AVAILABLE);
        auto elapsed = Clock::now() - start;
        EXPECT_GE(elapsed, std::chrono::milliseconds(140));
        EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
        EXPECT_EQ(line, "");
    }
}

} // namespace
