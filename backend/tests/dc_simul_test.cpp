/*
 * Drives the ship simulator and the key log through files in a sandbox. The simulator tests write
 * a parameter file, start from it and step second by second, then compare the decoded NMEA input
 * page, the sentence log and the simulator's own fix with values worked out by hand. The key log
 * tests write events, end the log with a stop and read the file as text or replay it as events.
 * The key log keeps its state outside the fixture, so it has to be reset before a replay starts
 * from the top of a file.
 */
#include "backend/dc_simul.h"
#include "backend/tests/nmea_sentences.h"
#include "backend/tests/nmea_task_fixture.h"
#include "platform/sys_input.h"
#include "tools/simfiles/simfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The degree sign is the single Latin-1 byte, not the two bytes of UTF-8.
const std::string kDegree = "\xB0";

// A parameter file: the header lines, the switches, the start, then blocks.
std::string Config(const std::string& blocks, const std::string& start = "LATITUDE 45" + kDegree + " 30.000' N\n"
                                                                          "LONGITUDE 010" + kDegree + " 15.000' E\n"
                                                                          "DATE 28-02-21\nTIME 12:00:00\n",
                   bool logOn = true)
{
    // The header and switches end in CR LF while the start and the blocks end in a bare LF, so a
    // start from this text needs both line ends to be accepted. The default start is 45.5 north,
    // 10.25 east.
    return "SIMULATION\r\nPARAMETERS\r\n---\r\n" + std::string(logOn ? "LOG ON" : "LOG OFF") +
           "\r\n---\r\nGLL ON\r\nVTG ON\r\nGGA ON\r\nRMC ON\r\nZDA ON\r\nDPT ON\r\nMTW ON\r\nMWV ON\r\n---\n" + start +
           "---\n" + blocks;
}

class Simulator : public NmeaTasks {
protected:
    void SetUp() override
    {
        NmeaTasks::SetUp();
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        std::filesystem::create_directories(Path("/log"));
    }

    // Returns what dc_SimStart answers, so a test can expect a refusal as well as a start. The
    // simulator is replaced by a fresh one first, which lets one test start several files without
    // carrying over a fix or parameters from the last.
    bool Start(const std::string& config)
    {
        EXPECT_TRUE(Write(DC_CONFIG_FILE, config));
        sim_ = DcSimulator{};
        return dc_SimStart(&sim_);
    }

    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            dc_SimSecond(&sim_);
        }
    }

    DcSimulator sim_{};
};

TEST_F(Simulator, SentencesReachPageZeroEverySecondAndTheShipMovesEast)
{
    ASSERT_TRUE(Start(Config("HEADING 90" + kDegree + "\nSHIP_SPEED 10\nDEPTH 12.5\nTEMPERATURE 14.0\n"
                             "WIND_DIRECTION 270" + kDegree + "\nWIND_SPEED 5\nCONTINUE 600\n")));
    EXPECT_EQ(Input().position.status, NM_NEVER_RECEIVED) << "prepared page";
    // Drops the events raised so far, so that the check below can only be met by the first
    // simulated second.
    TakeEvents();
    Seconds(1);
    EXPECT_EQ(TakeEvents() & NMEA_EV_INPUT1, NMEA_EV_INPUT1);
    const NmeaDatabasePage& page = Page(KTX_PAGE_NMEA_INPUT1);
    // The mask covers seven of the eight sentences. MWV is not in it and is checked through the
    // relative wind fields below.
    EXPECT_EQ(page.receivedMask & 0x78Eu, 0x78Eu) << "GLL, VTG, GGA, RMC, ZDA, DPT, MTW";
    EXPECT_EQ(Input().position.status, NM_VALID);
    EXPECT_EQ(Input().gpsQuality.value, '2') << "the quality as a character";
    EXPECT_EQ(Input().gpsQuality.status, NM_VALID);
    EXPECT_EQ(Input().depthBelowTransducer.status, NM_VALID);
    EXPECT_NEAR(Value(Input().depthBelowTransducer.metres), 12.5, 1e-9);
    EXPECT_NEAR(Value(Input().waterTemperature.value), 14.0, 1e-9);
    EXPECT_EQ(Input().relWindAngle.status, NM_VALID);
    EXPECT_NEAR(Value(Input().relWindAngle.value), -90.0, 1e-6) << "270, as the decoder keeps it";
    // The expected 15 equals the file's wind speed of 5 plus the ship's 10.
    EXPECT_NEAR(Value(Input().relWindSpeed.knots), 15.0, 1e-6);
    EXPECT_NEAR(Value(Input().sog.knots), 10.0, 1e-9);
    const double startLon = 10.25;
    Seconds(599);
    const double lat = Value(Input().position.latitude);
    const double lon = Value(Input().position.longitude);
    EXPECT_NEAR(lat, 45.5, 1e-4);
    // A minute of longitude shrinks with the cosine of the latitude, so the difference in degrees
    // times 60 and the cosine gives nautical miles. The 1 + 599 seconds are a sixth of an hour,
    // hence 9.98 / 6, about 1.66 miles.
    const double miles = (lon - startLon) * 60.0 * std::cos(45.5 * M_PI / 180.0);
    EXPECT_NEAR(miles, 9.98 / 6.0, 0.01) << "about 9.98 NM an hour";
    // The time is sent before it is advanced: the first second reports 12:00:00, so the 600th
    // reports 12:09:59.
    EXPECT_EQ(Input().utcTime.value.minutes, 9);
    EXPECT_EQ(Input().utcTime.value.seconds, 59);

    // Every sentence went into the log, one a line.
    std::string log = Read(DC_SENTENCE_LOG);
    size_t lines = 0;
    for (size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2)) {
        ++lines;
    }
    // Five sentences go out every second, and the other three add 300, 200 and 120 lines in the
    // 600 seconds, which is one in every 2, 3 and 5 seconds. That makes 3620 lines.
    EXPECT_EQ(lines, 600u * 5 + 300 + 200 + 120);
    EXPECT_EQ(log.rfind("$ECGLL,", 0), 0u);
}

TEST_F(Simulator, StopsAtSeventyFiveNorthAndSixtySouth)
{
    // At 5000 knots one second covers about 1.39 minutes of latitude, while the start lies only
    // 0.01 minute below 75 north, so the first step must run into the stop.
    ASSERT_TRUE(Start(Config("HEADING 0" + kDegree + "\nSHIP_SPEED 5000\nCONTINUE 10\n",
                             "LATITUDE 74" + kDegree + " 59.990' N\nLONGITUDE 010" + kDegree + " 00.000' W\n"
                             "DATE 01-01-21\nTIME 00:00:00\n")));
    Seconds(1);
    EXPECT_DOUBLE_EQ(dc_Latitude(&sim_.fix), 75.0);
    // The page already holds 75, so the position is moved before it is sent, unlike the time,
    // which is sent first and advanced afterwards.
    EXPECT_NEAR(Value(Input().position.latitude), 75.0, 1e-9);
    EXPECT_NEAR(Value(Input().position.longitude), -10.0, 1e-9);
    // The southern stop is tried on a copy of the fix with a direct call, course 180, which leaves
    // the running simulator as it is.
    DcFix south = sim_.fix;
    south.latHemisphere = 'S';
    south.latDegrees = 59;
    south.latMinutes = 59.99;
    dc_Get_Latitude(&south, 180.0, 5000.0);
    EXPECT_DOUBLE_EQ(dc_Latitude(&south), -60.0);

    // A start past a stop is brought to it by the first second.
    ASSERT_TRUE(Start(Config("SHIP_SPEED 1\nCONTINUE 3\n", "LATITUDE 60" + kDegree + " 59.400' S\nLONGITUDE 179" +
                                                               kDegree + " 59.940' E\nDATE 28-02-24\nTIME 12:00:00\n")));
    // 59.4 minutes are 0.99 degree, so the start reads as -60.99. It is kept as given until the
    // first second runs.
    EXPECT_NEAR(dc_Latitude(&sim_.fix), -60.99, 1e-9);
    Seconds(1);
    EXPECT_DOUBLE_EQ(dc_Latitude(&sim_.fix), -60.0);
}

TEST_F(Simulator, MidnightTurnsTheDateByTheGregorianCalendar)
{
    // The years have two digits: 21 is a common year, 24 and 00 are leap years, and 99 is followed
    // by 0.
    const struct {
        std::string date;
        int day, month, year;
    } cases[] = {{"28-02-21", 1, 3, 21}, {"28-02-24", 29, 2, 24}, {"28-02-00", 29, 2, 0}, {"31-12-99", 1, 1, 0},
                 {"30-04-21", 1, 5, 21}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Start(Config("CONTINUE 5\n", "LATITUDE 10" + kDegree + " 00.000' N\nLONGITUDE 010" + kDegree +
                                                     " 00.000' E\nDATE " + c.date + "\nTIME 23:59:59\n")));
        // The first second still reports 23:59:59. The new date shows on the page only after the
        // second one.
        Seconds(1);
        EXPECT_EQ(Input().utcTime.value.hours, 23) << c.date;
        Seconds(1);
        const NmeaDatabase& db = Input();
        EXPECT_EQ(db.utcTime.value.hours, 0) << c.date;
        EXPECT_EQ(db.utcTime.value.minutes, 0) << c.date;
        EXPECT_EQ(db.utcTime.value.seconds, 0) << c.date;
        EXPECT_EQ(db.utcDate.value.day, c.day) << c.date;
        EXPECT_EQ(db.utcDate.value.month, c.month) << c.date;
        EXPECT_EQ(db.utcDate.value.year, c.year) << c.date;
        EXPECT_EQ(sim_.fix.hours, 0) << "the stored hour is reset";
    }
}

TEST_F(Simulator, AWaveOfPeriodZeroEmptiesTheWatersFields)
{
    char text[NM_SENTENCE_BUFFER + 8];
    dc_EncodeDPT(text, 12.5);
    EXPECT_STREQ(text, Nmea("$SWDPT,012.50,,,").c_str());
    dc_EncodeMTW(text, 9.5);
    EXPECT_STREQ(text, Nmea("$SWMTW,0009.50,C").c_str());
    dc_EncodeMWV(text, 45.0, 7.25);
    EXPECT_STREQ(text, Nmea("$SWMWV,0045.00,R,0007.25,N,A").c_str());
    DcWave zero{10, 0};
    // A period of zero gives no number instead of a division result, and the encoders below turn
    // that into empty fields.
    EXPECT_TRUE(std::isnan(dc_Waved(12.5, zero, 3.0)));
    // The wave is an amplitude in percent and a period. One second is a quarter of the period of
    // 4, where the sine is 1, so 10 grows by 50 percent to 15.
    EXPECT_NEAR(dc_Waved(10.0, DcWave{50, 4}, 1.0), 15.0, 1e-9);
    dc_EncodeDPT(text, NAN);
    EXPECT_STREQ(text, Nmea("$SWDPT,,,,").c_str());
    // MTW is the odd one out: without a number it reports an error and its text breaks off after
    // the empty field, whereas DPT and MWV still come out as complete sentences with their numbers
    // left empty.
    EXPECT_EQ(dc_EncodeMTW(text, NAN), NM_FIELD_ERROR);
    EXPECT_STREQ(text, "$SWMTW,,");
    dc_EncodeMWV(text, NAN, NAN);
    EXPECT_STREQ(text, Nmea("$SWMWV,,R,,N,A").c_str());

    // The brackets after a value hold the wave's amplitude and period, so all three values here
    // have a period of zero.
    ASSERT_TRUE(Start(Config("DEPTH 12.5 (10 0)\nTEMPERATURE 14 (20 0)\nWIND_SPEED 5 (10 0)\nCONTINUE 10\n")));
    Seconds(1);
    EXPECT_NE(Input().depthBelowTransducer.status, NM_VALID);
    EXPECT_NE(Input().waterTemperature.status, NM_VALID);
    EXPECT_NE(Input().relWindSpeed.status, NM_VALID);
    EXPECT_EQ(Input().position.status, NM_VALID) << "the rest goes on";
}

TEST_F(Simulator, ShortOrGarbledFilesStartNothingOrKeepTheDefaults)
{
    EXPECT_FALSE(Start(Config("HEADING 90" + kDegree + "\n"))) << "a first block without CONTINUE";
    EXPECT_FALSE(Start("SIMULATION\r\nPARA")) << "truncated";
    // Start would write the file again, so the simulator is reset and started directly here.
    std::filesystem::remove(Path(DC_CONFIG_FILE));
    sim_ = DcSimulator{};
    EXPECT_FALSE(dc_SimStart(&sim_)) << "no file";
    // Tokens longer than their buffers, numbers out of range, no degree signs.
    const std::string garbled = std::string(300, 'X') + "\nHEADING 1e400\nSHIP_SPEED nan\nDEPTH " +
                                std::string(200, '9') + " (70000 5\nWIND_DIRECTION\nMAGNETIC_VARIATION 5\nCONTINUE -4\n";
    // The start succeeds because the first block has a CONTINUE, even with a negative count, which
    // is read as 0. Values out of range fall back one by one: 95 degrees to 0, day 45 to 1, hour
    // 25 to 0 and heading 1e400 to 0.
    ASSERT_TRUE(Start(Config(garbled, "LATITUDE 95" + kDegree + " 75.000' Q\nLONGITUDE\nDATE 45-13-1000\nTIME 25:61\n")));
    EXPECT_EQ(sim_.fix.latDegrees, 0);
    EXPECT_EQ(sim_.fix.day, 1);
    EXPECT_EQ(sim_.fix.hours, 0);
    EXPECT_EQ(sim_.parameters.heading, 0);
    EXPECT_EQ(sim_.parameters.duration, 0);
    Seconds(3);
    EXPECT_EQ(Read("/dev/tty0"), "") << "nothing halts";
}

TEST_F(Simulator, RestartReadsTheFirstBlockAgainKeepingPositionAndTime)
{
    // The first block covers seconds 1 and 2, the second block seconds 3 and 4, and RESTART takes
    // effect in second 5.
    ASSERT_TRUE(Start(Config("HEADING 90" + kDegree + "\nSHIP_SPEED 10\nCONTINUE 2\nHEADING 0" + kDegree +
                             "\nCONTINUE 2\nRESTART\n")));
    Seconds(2);
    EXPECT_EQ(sim_.parameters.heading, 90);
    Seconds(1);
    EXPECT_EQ(sim_.parameters.heading, 0);
    // Taken after one second on the northward course. Second 4 goes north once more, so the
    // latitude must be greater at the end unless the restart put the ship back.
    const double lat = dc_Latitude(&sim_.fix);
    Seconds(2);
    EXPECT_EQ(sim_.parameters.heading, 90) << "from the first block again";
    EXPECT_GT(dc_Latitude(&sim_.fix), lat) << "the position is kept";
    // Five seconds after 12:00:00; a restart that read the start time again would show less.
    EXPECT_EQ(sim_.fix.seconds, 5);
}

TEST_F(Simulator, TheWritersFilesReadBack)
{
    SimConfig config;
    config.sentences[DC_MWV] = false;
    // Negative values must come back as south and west: 33.25 is 33 degrees 15 minutes S, 70.5 is
    // 70 degrees 30 minutes W.
    config.latitude = -33.25;
    config.longitude = -70.5;
    config.blocks = {{"HEADING 270\xB0", "SHIP_SPEED 12.5", "CONTINUE 30"}};
    ASSERT_TRUE(Start(simfiles_Config(config)));
    EXPECT_EQ(sim_.parameters.heading, 270);
    EXPECT_DOUBLE_EQ(sim_.parameters.speed, 12.5);
    EXPECT_EQ(sim_.parameters.duration, 30);
    EXPECT_EQ(sim_.config.sentences[DC_MWV], 0);
    EXPECT_EQ(sim_.config.sentences[DC_MTW], 1);
    EXPECT_NEAR(dc_Latitude(&sim_.fix), -33.25, 1e-9);
    EXPECT_NEAR(dc_Longitude(&sim_.fix), -70.5, 1e-9);
    EXPECT_EQ(sim_.fix.day, 28);
    EXPECT_EQ(sim_.fix.hours, 12);
    EXPECT_FALSE(Start(simfiles_Truncated(simfiles_Config(config), 120)));
}

// ---- Key log and replay ----

class KeyLog : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        dc_ResetKeyLog();
    }
    void TearDown() override
    {
        dc_ResetKeyLog();
        SandboxTest::TearDown();
    }
    // The kind is left at 0 because the log tells a press from a release by the code, to which a
    // release adds KB_RELEASE_OFFSET.
    static void Log(int32_t code, uint32_t time)
    {
        DcKeyEvent key{code, 0, time};
        EXPECT_EQ(dc_Write_Log_File(&key), KTX_SUCCESS);
    }
};

constexpr int32_t kGotoKey = KEY_KP7;
constexpr int32_t kPwrKey = KEY_X;

TEST_F(KeyLog, SeventeenEventsMakeTwoBlocksOfThirtyTwoByteLines)
{
    for (int i = 0; i < 17; ++i) {
        Log(i % 2 ? kGotoKey + KB_RELEASE_OFFSET : kGotoKey, 100 + i);
    }
    // Sixteen lines of 32 bytes fill a block of 512. The 17th event is held back and is not in the
    // file yet.
    EXPECT_EQ(Read(DC_KEY_LOG).size(), 512u) << "the first block is written when full";
    Log(kPwrKey, 1000);
    Log(kPwrKey, 1150);
    // 1200 - 1000 is 200 ticks, counted from the first press and not from the one at 1150. The
    // stop writes out the block begun, but neither this press nor the GOTO after it is logged.
    Log(kPwrKey, 1200);  // more than 199 ticks after the first: stop
    Log(kGotoKey, 1300);
    const std::string log = Read(DC_KEY_LOG);
    ASSERT_EQ(log.size(), 1024u);
    // Each line is padded with blanks to 30 characters before CR LF, so line n starts at byte 32 *
    // n.
    EXPECT_EQ(log.substr(0, 32), "PRESS GOTO 100                \r\n");
    EXPECT_EQ(log.substr(32, 32), "RELEASE GOTO 101              \r\n");
    EXPECT_EQ(log.substr(16 * 32, 32), "PRESS GOTO 116                \r\n");
    EXPECT_EQ(log.substr(18 * 32, 32), "PRESS PWR 1150                \r\n");
    EXPECT_EQ(log.substr(19 * 32), std::string(13 * 32, ' ')) << "the rest of the last block is blank";
    struct stat info{};
    ASSERT_EQ(stat(Path(DC_KEY_LOG).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(KeyLog, OnlyALoggedKeyEventBetweenPwrPressesResetsTheStop)
{
    // Without the release at 50 the press at 300 would be a stop, being 300 ticks after the first.
    // Likewise, without the GOTO at 450 the press at 500 would come 200 ticks after the one at 300
    // and stop the log.
    Log(kPwrKey, 0);
    Log(kPwrKey + KB_RELEASE_OFFSET, 50);  // resets
    Log(kPwrKey, 300);
    Log(kGotoKey, 450);                    // resets
    Log(kPwrKey, 500);
    Log(kPwrKey, 650);
    Log(0x30, 690);                        // not a key of the log: no reset
    Log(kPwrKey, 701);                     // 201 ticks after 500: stop
    Log(kGotoKey, 800);
    const std::string log = Read(DC_KEY_LOG);
    ASSERT_EQ(log.size(), 512u);
    const char* lines[] = {"PRESS PWR 0", "RELEASE PWR 50", "PRESS PWR 300", "PRESS GOTO 450", "PRESS PWR 500",
                           "PRESS PWR 650"};
    for (size_t i = 0; i < std::size(lines); ++i) {
        std::string line = lines[i];
        EXPECT_EQ(log.substr(32 * i, 32), line + std::string(30 - line.size(), ' ') + "\r\n") << i;
    }
    EXPECT_EQ(log.substr(32 * std::size(lines)), std::string(32 * (16 - std::size(lines)), ' '));
}

TEST_F(KeyLog, ReplayGivesTheEventsBackThenTheEnd)
{
    const int32_t codes[] = {KEY_V, KEY_V + KB_RELEASE_OFFSET, KEY_I, KEY_KPPLUS, KEY_KPPLUS + KB_RELEASE_OFFSET};
    for (int i = 0; i < 18; ++i) {
        Log(codes[i % 5], static_cast<uint32_t>(1000 * i));
    }
    Log(kPwrKey, 50000);
    // The second press comes 300 ticks after the first and stops the log, which writes the last,
    // partly filled block. Without it the events after the 16th would not be in the file to
    // replay.
    Log(kPwrKey, 50300);
    dc_ResetKeyLog();
    for (int i = 0; i < 18; ++i) {
        DcKeyEvent key{};
        ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
        EXPECT_EQ(key.code, codes[i % 5]) << i;
        EXPECT_EQ(key.kind, codes[i % 5] >= KB_RELEASE_OFFSET ? DC_RELEASE : DC_PRESS) << i;
        EXPECT_EQ(key.time, 1000u * i) << i;
    }
    // The first PWR press was logged and is replayed, but the one that stopped the log was not, so
    // the next read meets the blank rest of the block and gives the end.
    DcKeyEvent key{};
    ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
    EXPECT_EQ(key.code, kPwrKey);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
        EXPECT_EQ(key.code, 0);
        EXPECT_EQ(key.kind, 0) << "the end, and it stays";
    }
}

TEST_F(KeyLog, AGarbledOrMissingLogEndsTheReplay)
{
    // Starts with nonzero fields to show that a failed read clears the code too.
    DcKeyEvent key{1, 1, 1};
    EXPECT_EQ(dc_Read_Replay_Key(&key), DC_FILE_NOT_OPENED);
    EXPECT_EQ(key.code, 0);
    dc_ResetKeyLog();
    // These lines are not padded to 32 bytes, so the replay has to go by the line ends. The last
    // line is well formed but lies behind the unknown key.
    ASSERT_TRUE(Write(DC_KEY_LOG, "PRESS GOTO 12\r\nRELEASE GOTO 13\r\nPRESS NOKEY 14\r\nPRESS GOTO 15\r\n"));
    ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
    EXPECT_EQ(key.time, 12u);
    ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
    EXPECT_EQ(key.code, kGotoKey + KB_RELEASE_OFFSET);
    ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
    EXPECT_EQ(key.code, 0) << "an unknown key ends it";
    // The end of a replay stays until a reset, so the next file would not be read without this
    // one.
    dc_ResetKeyLog();
    ASSERT_TRUE(Write(DC_KEY_LOG, "PRESS GOTO 99999999999999999999" + std::string(600, '7')));
    ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
    EXPECT_EQ(key.code, 0) << "a time past its buffer";
}

TEST_F(KeyLog, TheWritersLogReplays)
{
    // The last time, 4000000000, does not fit a signed 32-bit number and checks that times are
    // read unsigned. The all-zero entry expected last is the end of the replay.
    ASSERT_TRUE(Write(DC_KEY_LOG, simfiles_KeyLog({{"LEFT-DOWN", false, 7}, {"LEFT-DOWN", true, 9}, {"ZOOM-", false, 4000000000u}})));
    const DcKeyEvent expected[] = {{KEY_M, DC_PRESS, 7}, {KEY_M + KB_RELEASE_OFFSET, DC_RELEASE, 9},
                                   {KEY_KPMINUS, DC_PRESS, 4000000000u}, {0, 0, 0}};
    for (const DcKeyEvent& e : expected) {
        DcKeyEvent key{};
        ASSERT_EQ(dc_Read_Replay_Key(&key), KTX_SUCCESS);
        EXPECT_EQ(key.code, e.code);
        EXPECT_EQ(key.kind, e.kind);
        EXPECT_EQ(key.time, e.time);
    }
}

TEST_F(KeyLog, ReplayModeWords)
{
    // Both words start at 7, so that a 0 after the failed read shows it was put there by the call.
    int32_t words[2] = {7, 7};
    EXPECT_EQ(dc_Read_Repmode_File(words), DC_FILE_NOT_OPENED);
    EXPECT_EQ(words[0], 0);
    ASSERT_EQ(dc_Write_Repmode_File(KEY_KP7, KEY_V), KTX_SUCCESS);
    EXPECT_EQ(Read(DC_REPMODE_FILE), "One-shot Scratch");
    ASSERT_EQ(dc_Read_Repmode_File(words), KTX_SUCCESS);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0);
    ASSERT_EQ(dc_Write_Repmode_File(KEY_V, KEY_ENTER), KTX_SUCCESS);
    EXPECT_EQ(Read(DC_REPMODE_FILE), "One-shot No-Scratch");
    // Together with the read above this tells the words apart: Scratch sets the first in both
    // files, while the second is 0 for One-shot and 1 for Cyclic. The line end after the text does
    // no harm.
    ASSERT_TRUE(Write(DC_REPMODE_FILE, "Cyclic Scratch\r\n"));
    ASSERT_EQ(dc_Read_Repmode_File(words), KTX_SUCCESS);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 1);
}

} // namespace
