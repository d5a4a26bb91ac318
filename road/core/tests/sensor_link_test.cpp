/*
 * Checks the decoding of heading sentences on its own, then the sensor thread from end to end over
 * a pseudo-terminal that takes the place of the board's serial port. A sentence written to the
 * board's side is read and decoded by the thread, which keeps the result and posts a notice to the
 * application queue. The test waits for that notice before it asks for the kept value. In the
 * other direction, a posted command passes through the thread's own queue and comes out as a line
 * on the board's side.
 */
#include "road/core/sensor_link.h"

#include "backend/tests/nmea_sentences.h"
#include "platform/host.h"
#include "platform/sys_serial.h"
#include "road/core/app_threads.h"
#include "road/core/tests/thread_test_support.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/msg.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(HeadingSentence, OnlyAMagneticHeadingBelowAFullCircleIsValid)
{
    // For a refused sentence, heading is the value the decoder must leave behind, 0.
    struct Case {
        std::string sentence;
        bool valid;
        float heading;
    } cases[] = {
        {Nmea("$HCHDM,238.5,M"), true, 238.5f},
        {Nmea("$HCHDM,0.0,M"), true, 0.0f},
        {Nmea("$HCHDM,359.9,M"), true, 359.9f},
        {"$HCHDM,12,M\r\n", true, 12.0f},                   // no checksum: not looked at
        {Nmea("$HCHDM,360.0,M"), false, 0.0f},
        {Nmea("$HCHDM,-0.5,M"), false, 0.0f},
        {Nmea("$HCHDM,238.5,T"), false, 0.0f},
        {Nmea("$HCHDM,238.5,MM"), false, 0.0f},
        {Nmea("$HCHDM,238.5x,M"), false, 0.0f},
        {Nmea("$HCHDM,,M"), false, 0.0f},
        {Nmea("$HCHDM,nan,M"), false, 0.0f},
        {"$HCHDM,238.5\r,M\r\n", false, 0.0f},             // the split stops at the carriage return
        {"$HCHDM", false, 0.0f},
        {"", false, 0.0f},
        {"$HCHDM," + std::string(60, '1') + ",M\r\n", false, 0.0f},  // cut to 49 digits: beyond the circle
    };
    for (const Case& c : cases) {
        // Starts as a valid heading of 123, so a refused sentence passes only if the decoder
        // overwrites both fields.
        SENSOR_HEADING heading{123.0f, 1};
        EXPECT_EQ(decode_heading_sentence(c.sentence.c_str(), &heading), c.valid ? KTX_SUCCESS : NM_FIELD_ERROR)
            << c.sentence;
        EXPECT_EQ(heading.valid, c.valid ? 1 : 0) << c.sentence;
        EXPECT_FLOAT_EQ(heading.heading, c.heading) << c.sentence;
    }

    // Forty fields of sixty characters: every one cut, nothing written past.
    std::string many = "$HCHDM,";
    for (int i = 0; i < 45; ++i) {
        // The letter changes with the field and starts again at 'a' with the 27th.
        many += std::string(60, static_cast<char>('a' + i % 26)) + ",";
    }
    SENSOR_HEADING heading{};
    EXPECT_EQ(decode_heading_sentence(many.c_str(), &heading), NM_FIELD_ERROR);
}

class SensorLink : public ThreadTest {
protected:
    // Also ends a thread that a failed assertion left running: destroying a joinable std::thread
    // would end the whole program. The thread goes first because it uses the port, and the base
    // class comes last because it sets the run flag again.
    void TearDown() override
    {
        if (thread_.joinable()) {
            g_bRunFlag = 0;
            thread_.join();
        }
        sys_SD_Close(SENSOR_PORT);
        if (board_ >= 0) {
            close(board_);
        }
        ThreadTest::TearDown();
    }

    // Port 2 as a pseudo-terminal whose other side plays the sensor board,
    // opened as the program would, and the sensor thread over it.
    void StartThread()
    {
        board_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The board's side must be granted and unlocked before the other side can be opened
        // through the link.
        ASSERT_GE(board_, 0);
        ASSERT_EQ(grantpt(board_), 0);
        ASSERT_EQ(unlockpt(board_), 0);
        // create_symlink throws when the path already exists.
        std::filesystem::remove(Path("/dev/ttySAC2"));
        std::filesystem::create_symlink(ptsname(board_), Path("/dev/ttySAC2"));
        // The port is open before the thread starts, so the thread finds it ready.
        ASSERT_EQ(sys_SD_Open(SENSOR_PORT, SD_GPS_PARAMETERS), 0);
        thread_ = std::thread([] { sensor_thread(nullptr); });
    }
    // The next line the thread writes to the board.
    std::string BoardLine()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            // One read may bring several lines or part of one. From "A\nB", the call returns "A\n"
            // and leaves "B" in received_ for the next call.
            const size_t end = received_.find('\n');
            if (end != std::string::npos) {
                const std::string line = received_.substr(0, end + 1);
                received_.erase(0, end + 1);
                return line;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                // A text no sentence equals, so the caller's comparison fails and shows why.
                return "(nothing)";
            }
            pollfd ready{board_, POLLIN, 0};
            // The short wait keeps read from blocking and lets the deadline be checked again.
            if (poll(&ready, 1, 100) == 1) {
                char chunk[256];
                const ssize_t got = read(board_, chunk, sizeof chunk);
                if (got > 0) {
                    received_.append(chunk, static_cast<size_t>(got));
                }
            }
        }
    }
    void BoardSends(const std::string& line)
    {
        ASSERT_EQ(write(board_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    int32_t SensorCode()
    {
        // The code stays 0 when no notice comes within the wait.
        APP_MESSAGE message{};
        EXPECT_TRUE(core_WaitMessage(app_queue_id(), APP_TYPE_SENSOR, &message));
        return message.code;
    }

    int board_ = -1;
    std::string received_;
    std::thread thread_;
};

TEST_F(SensorLink, WithoutTheThreadAPostFailsAtOnce)
{
    SENSOR_MESSAGE message{0, SENSOR_CALIBRATION_1, 0};
    EXPECT_EQ(post_sensor_message(&message), -1);
    // The type is filled in even when the post fails; System V queues accept only types above 0.
    EXPECT_EQ(message.type, 1);
}

TEST_F(SensorLink, TheThreadConfiguresTheBoardDecodesItsSentencesAndSendsCommands)
{
    // Capturing starts before the thread does, so its first output is caught too.
    testing::internal::CaptureStdout();
    StartThread();
    // The start-up commands: the four rates, then both log requests.
    char text[SB_SENTENCE_BUFFER];
    const int32_t rates[4][2] = {{0, 50}, {1, 0}, {2, 1000}, {3, 0}};
    for (const auto& rate : rates) {
        ASSERT_EQ(sb_EncodeHDF(text, rate[0], rate[1]), KTX_SUCCESS);
        EXPECT_EQ(BoardLine(), text);
    }
    for (int32_t mode : {0, 1}) {
        ASSERT_EQ(sb_EncodeMDR(text, mode), KTX_SUCCESS);
        EXPECT_EQ(BoardLine(), text);
    }
    // The queue was created afresh before.
    EXPECT_GE(msgget(host_IpcKey(SENSOR_QUEUE_KEY), 0), 0);

    // Sentences of the board: each decoded one is a notice.
    const std::string hpa = Nmea("$PQRXHPA,1200.5,1013.2,1013.4,1012.9");
    BoardSends(hpa);
    EXPECT_EQ(SensorCode(), APP_CODE_SENSOR_HPA);
    // The same sentence decoded here gives the values the thread must have kept.
    SensorBlock expected{};
    sb_InitStruct(&expected);
    ASSERT_EQ(sb_DecodeHPA(&expected, hpa.c_str()), KTX_SUCCESS);
    SensorBlock reading{};
    sb_InitStruct(&reading);
    EXPECT_EQ(get_sensor_reading(&reading, SENSOR_READING_HPA), KTX_SUCCESS);
    EXPECT_EQ(reading.altitude.value, expected.altitude.value);
    EXPECT_EQ(reading.altitude.status, KTX_SUCCESS);
    EXPECT_EQ(reading.hpaValues[2].value, expected.hpaValues[2].value);

    // Notices of one type arrive in order, so one for this sentence would be taken in place of the
    // PRA notice below. That notice also shows that the thread is past this sentence when the
    // heading is read.
    BoardSends(Nmea("$HCHDM,360.0,M"));  // invalid: no notice
    BoardSends(Nmea("$PQRXPRA,-12.5,3.25"));
    EXPECT_EQ(SensorCode(), APP_CODE_SENSOR_PRA);
    SENSOR_HEADING heading{};
    get_sensor_heading(&heading);
    EXPECT_EQ(heading.valid, 0);
    BoardSends(Nmea("$HCHDM,238.5,M"));
    EXPECT_EQ(SensorCode(), APP_CODE_SENSOR_HEADING);
    get_sensor_heading(&heading);
    EXPECT_EQ(heading.valid, 1);
    EXPECT_FLOAT_EQ(heading.heading, 238.5f);
    BoardSends(Nmea("$PQRXCIP,P"));
    EXPECT_EQ(SensorCode(), APP_CODE_SENSOR_CIP);
    EXPECT_EQ(core_QueueCount(app_queue_id()), 0);

    // Commands: the kind's sentence, or nothing for a kind without one.
    for (int32_t kind : {SENSOR_CALIBRATION_1, SENSOR_STORED_FIRST, 3, SENSOR_SET_MODE, SENSOR_CALIBRATION_END}) {
        SENSOR_MESSAGE message{0, kind, 2};
        EXPECT_EQ(post_sensor_message(&message), 0);
    }
    // Five messages give three lines. A line sent for a kind without a sentence would turn up in
    // place of one expected here.
    ASSERT_EQ(sb_EncodeCOC(text, 0), KTX_SUCCESS);
    EXPECT_EQ(BoardLine(), text);
    ASSERT_EQ(sb_EncodeHDA(text, 2, 0), KTX_SUCCESS);
    EXPECT_EQ(BoardLine(), text);
    ASSERT_EQ(sb_EncodeCOC(text, 2), KTX_SUCCESS);
    EXPECT_EQ(BoardLine(), text);

    g_bRunFlag = 0;
    // Joined before the output is read, so that all the thread printed is in it; TearDown then
    // finds nothing to join.
    thread_.join();
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" INSIDE SENSOR THREAD = "), std::string::npos);
}

} // namespace
