// The trip log in a sandbox's trip-log folder: the writer's segments, types,
// totals and files, resuming a day, the purge, the reader's paging and the
// field split, with the dates of a clock the tests set.
#include "road/userdata/CTripLog.h"
#include "road/userdata/CTripLogReader.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/tests/power_cut.h"
#include "road/userdata/tests/triplog/triplog_calls.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/sandbox.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ruf = roaduserfiles;

constexpr const char* kFolder = "/mnt/SD/Alps/user/autolog/";

TRIPLOG_POINT Point(const char* name, int32_t id, float speed, int32_t time, int32_t distance, int32_t altitude = 0,
                    int32_t wait = 0)
{
    TRIPLOG_POINT point{};
    std::snprintf(point.name, sizeof point.name, "%s", name);
    point.roadId = id;
    point.speed = speed;
    point.time = time;
    point.distance = distance;
    point.altitude = altitude;
    point.wait = wait;
    point.fixType = '3';
    point.ascent = altitude / 2;
    point.descent = altitude / 4;
    return point;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<int32_t> Ids(const std::string& bytes)
{
    std::vector<int32_t> ids;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        uint32_t bits = 0;
        for (int i = 3; i >= 0; --i) {
            bits = bits << 8 | static_cast<uint8_t>(bytes[at + i]);
        }
        ids.push_back(static_cast<int32_t>(bits));
    }
    return ids;
}

class TripLog : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        fs::create_directories(Path(kFolder));
        triplog_Reset(2026, 1, 1, 10, 0, kFolder);
    }
    void TearDown() override
    {
        TRIPLOG_SetClock(nullptr);
        TRIPLOG_SetFolder("");
        unsetenv("TZ");
        tzset();
        SandboxTest::TearDown();
    }
    static std::string LogPath(const std::string& date = "01Jan2026") { return std::string(kFolder) + date + ".log"; }
    static std::string BinPath(const std::string& date = "01Jan2026") { return std::string(kFolder) + date + ".bin"; }
    void WriteFile(const std::string& path, const std::string& text) const { ASSERT_TRUE(Write(path, text)); }
    void WriteFile(const std::string& path, const ruf::Bytes& bytes) const
    {
        ASSERT_TRUE(Write(path, std::string(bytes.begin(), bytes.end())));
    }
    // The head with zero values but for those given, as the writer prints it.
    static std::string Head(const std::string& date, int32_t travel = 0, int32_t wait = 0, int32_t distance = 0,
                            double average = 0, double maximum = 0, int32_t records = 0, int32_t altitude = 0,
                            int32_t ascent = 0, int32_t descent = 0)
    {
        char text[2048];
        std::snprintf(text, sizeof text,
                      "Date                :%s\n"
                      "Total Travel Time   :%10d\nTotal Wait Time     :%10d\nTotal Distance      :%10d\n"
                      "Average Speed       :%10.3f\nMaximum Speed       :%10.3f\nTotalNoOfRecords    :%10d\n"
                      "Maximum Altitude    :%10d\nTotalAscentDistance :%10d\nTotalDescentDistance:%10d\n",
                      date.c_str(), travel, wait, distance, average, maximum, records, altitude, ascent, descent);
        const std::string rule = std::string(91, '*') + "\n";
        return text + rule +
               "Road Name:Type:Distance:Start Time:Time Travelled:Average Speed:Maximum Speed:GPSFixType\n" + rule;
    }
};

// A, A, B: one segment for the name A with the first id; the ids collapse
// and the current one stays out until closing; every total, and the head
// rewritten on closing.
TEST_F(TripLog, ARoadNameIsOneSegmentAndTheDayIsSummedUp)
{
    triplog_Calls().featureCodes = {{7, 11}, {8, 13}, {9, 14}};
    auto log = std::make_unique<CTripLog>(LogPath().c_str());
    EXPECT_EQ(Read(LogPath()), Head("01Jan2026"));
    log->AddPoint(Point("A", 7, 10, 0, 0, 100, 5), false);
    log->AddPoint(Point("A", 8, 20, 10, 100, 120), false);
    log->AddPoint(Point("A", 8, 30, 20, 250, 110), false);
    triplog_Calls().minute = 45;
    log->AddPoint(Point("B", 9, 40, 40, 400, 90, 7), false);
    EXPECT_EQ(log->roadIds, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(log->currentRoadId, 9);
    EXPECT_EQ(log->segment.roadId, 9);
    EXPECT_EQ(log->segment.type, 2);
    EXPECT_EQ(log->segment.startMinute, 45);
    std::vector<std::string> lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[13], "A,7,0,400,10:20:30,40,20.00,30.00,3");

    TRIPLOG_SUMMARY summary{};
    log->GetSummary(summary);
    EXPECT_EQ(summary.recordCount, 1);
    EXPECT_EQ(summary.distance, 400);
    EXPECT_EQ(summary.travelTime, 40);
    EXPECT_EQ(summary.waitTime, 12);
    EXPECT_EQ(summary.maximumSpeed, 30.0f);
    EXPECT_EQ(summary.maximumAltitude, 120);
    EXPECT_EQ(summary.ascent, 45);
    EXPECT_EQ(summary.descent, 22);
    // The day's average is the mean of its segments' averages.
    EXPECT_EQ(summary.averageSpeed, 20.0f);
    std::vector<int32_t> ids{99};
    EXPECT_EQ(log->GetRoadIds(ids), (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(triplog_Calls().themes, (std::vector<std::string>{"Roads", "Roads"}));

    log.reset();
    lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(Read(LogPath()), Head("01Jan2026", 40, 12, 400, 20, 30, 1, 120, 45, 22) + lines[13] + "\n");
    EXPECT_EQ(Ids(Read(BinPath())), (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(TripLog, ForceClosesASegmentAndTheAverageIsTheSegmentsMean)
{
    auto log = std::make_unique<CTripLog>(LogPath().c_str());
    log->AddPoint(Point("A", 7, 10, 0, 0), false);
    log->AddPoint(Point("A", 7, 20, 10, 100), false);
    log->AddPoint(Point("A", 7, 6, 20, 200), true);  // same road, forced
    log->AddPoint(Point("A", 7, 8, 30, 300), false);
    log->AddPoint(Point("C", 5, 50, 40, 400), false);
    TRIPLOG_SUMMARY summary{};
    log->GetSummary(summary);
    EXPECT_EQ(summary.recordCount, 2);
    // (15 + 7) / 2
    EXPECT_FLOAT_EQ(summary.averageSpeed, 11.0f);
    const std::vector<std::string> lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[13], "A,7,-1,200,10:20:30,20,15.00,20.00,3");
    EXPECT_EQ(lines[14], "A,7,-1,200,10:20:30,20,7.00,8.00,3");
}

// Road class 31 takes its type from the altitude against the previous
// segment's start; the other classes from the table; an unknown road -1.
TEST_F(TripLog, SegmentTypesFollowTheRoadClass)
{
    struct Case {
        int32_t code;  // -1: the map does not know the road
        int32_t altitude;
        int32_t type;
    };
    const Case cases[] = {{31, 150, 3}, {31, 50, 4}, {31, 100, -1}, {11, 100, 0}, {12, 0, 0},  {16, 0, 0},
                          {20, 0, 0},   {13, 0, 1},  {17, 0, 1},    {21, 0, 1},   {14, 0, 2},  {15, 0, 2},
                          {18, 0, 2},   {19, 0, 2},  {22, 0, 2},    {10, 0, -1},  {23, 0, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        triplog_Reset(2026, 1, 1, 10, 0, kFolder);
        triplog_Calls().featureCodes = {{1, 11}};
        if (c.code >= 0) {
            triplog_Calls().featureCodes[2] = c.code;
        }
        CTripLog log("");
        log.AddPoint(Point("first", 1, 1, 0, 0, 100), false);
        log.AddPoint(Point("second", 2, 1, 10, 10, c.altitude), false);
        EXPECT_EQ(log.segment.type, c.type) << c.code << " at " << c.altitude;
        EXPECT_EQ(log.previousAltitude, c.altitude);
    }
}

// The head and the ids of a day resumed on a later run: the totals go on
// from the file (the speeds read as integers), the old ids come first, the
// new track lines follow the old ones.
TEST_F(TripLog, ALaterRunOfTheDayResumesItsFiles)
{
    WriteFile(LogPath(), ruf::TripLogText(ruf::SampleTripLogHead(), ruf::SampleTripLogLines()));
    WriteFile(BinPath(), ruf::TripLogIds({7, 8, 9, -1}));
    {
        CTripLogReader reader(LogPath().c_str());
        TRIPLOG_SUMMARY summary{};
        reader.GetSummary(summary);
        EXPECT_STREQ(summary.date, "01Jan2026\n");
        EXPECT_EQ(summary.averageSpeed, 12.0f);
        EXPECT_EQ(summary.maximumSpeed, 31.0f);
    }
    auto log = std::make_unique<CTripLog>(LogPath().c_str());
    EXPECT_EQ(log->summary.recordCount, 4);
    EXPECT_EQ(log->summary.travelTime, 7200);
    EXPECT_EQ(log->roadIds, (std::vector<int32_t>{7, 8, 9, -1}));
    EXPECT_EQ(log->currentRoadId, -1);
    log->AddPoint(Point("D", 11, 10, 100, 1000), false);
    log->AddPoint(Point("E", 12, 20, 160, 1600, 0, 9), false);
    TRIPLOG_SUMMARY summary{};
    log->GetSummary(summary);
    EXPECT_EQ(summary.recordCount, 5);
    EXPECT_EQ(summary.travelTime, 7260);
    EXPECT_EQ(summary.waitTime, 309);
    EXPECT_EQ(summary.distance, 25290);
    // The average goes on over the four segments of the file (12 as read):
    // (4 * 12 + 10) / 5.
    EXPECT_FLOAT_EQ(summary.averageSpeed, 11.6f);
    log.reset();
    const std::vector<std::string> lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[1], "Total Travel Time   :      7260");
    EXPECT_EQ(lines[16], ruf::SampleTripLogLines()[3]);
    EXPECT_EQ(lines[17], "D,11,-1,600,10:20:30,60,10.00,10.00,3");
    EXPECT_EQ(Ids(Read(BinPath())), (std::vector<int32_t>{7, 8, 9, -1, 11, 12}));
}

// Totals past what a head value holds stay at the ends of the range and
// are printed within their 10 characters, the head keeping its width.
TEST_F(TripLog, AHeadOfHugeValuesKeepsItsWidth)
{
    ruf::TripLogHead head = ruf::SampleTripLogHead();
    head.travelTime = 2147483647;
    head.distance = -999999999;
    head.recordCount = 2147483647;
    WriteFile(LogPath(), ruf::TripLogText(head, ruf::SampleTripLogLines()));
    {
        CTripLog log(LogPath().c_str());
        log.AddPoint(Point("A", 1, 5, 0, 0), false);
        log.AddPoint(Point("B", 2, 5, 100, -20), false);
        EXPECT_EQ(log.summary.travelTime, INT32_MAX);
        EXPECT_EQ(log.summary.recordCount, INT32_MAX);
        EXPECT_EQ(log.summary.distance, -1000000019);
    }
    const std::vector<std::string> lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[1], "Total Travel Time   :2147483647");
    EXPECT_EQ(lines[3], "Total Distance      :-999999999");
    EXPECT_EQ(lines[13], ruf::SampleTripLogLines()[0]);
    EXPECT_EQ(lines[17], "A,1,-1,-20,10:20:30,100,5.00,5.00,3");
}

// Without a file the writer keeps count but writes nothing; its ids are
// still written, with -1 when it took no point.
TEST_F(TripLog, AWriterWithoutItsLogStillWritesTheIds)
{
    fs::create_directories(Path(LogPath()));  // a folder where the log should be
    WriteFile(BinPath(), ruf::TripLogIds({3}));
    {
        CTripLog log(LogPath().c_str());
        EXPECT_FALSE(log.logOpen);
        TRIPLOG_SUMMARY summary{};
        summary.recordCount = 42;
        log.GetSummary(summary);
        EXPECT_EQ(summary.recordCount, 42);
    }
    EXPECT_EQ(Ids(Read(BinPath())), (std::vector<int32_t>{-1}));
    fs::remove(Path(LogPath()));
    for (const std::vector<int32_t>& ids : {std::vector<int32_t>{-1}, std::vector<int32_t>{-1, -1}}) {
        {
            CTripLog log(LogPath().c_str());
            ASSERT_TRUE(log.logOpen);
        }
        // A resumed day keeps its stored ids before the final -1.
        EXPECT_EQ(Ids(Read(BinPath())), ids);
    }
}

// The names come from the calendar year, so each day of a year's turn has
// its own files (the week-based year would give 29 December 2025 and
// 1 January 2027 the names of other days).
TEST_F(TripLog, FileNamesCarryTheCalendarDate)
{
    struct Case {
        int year, month, day, hour;
        const char* name;
    };
    for (const Case& c : {Case{2025, 12, 29, 9, "29Dec2025"}, Case{2025, 12, 31, 23, "31Dec2025"},
                          Case{2026, 1, 1, 0, "01Jan2026"}, Case{2027, 1, 1, 12, "01Jan2027"},
                          Case{2024, 2, 29, 12, "29Feb2024"}, Case{2038, 3, 1, 8, "01Mar2038"}}) {
        triplog_Reset(c.year, c.month, c.day, c.hour, 0, kFolder);
        char name[128] = "x";
        TRIPLOG_MakeFileName(name, ".log");
        EXPECT_EQ(std::string(name), std::string(kFolder) + c.name + ".log");
        char date[TRIPLOG_TEXT_SIZE] = "x", time[TRIPLOG_TEXT_SIZE] = "x";
        TRIPLOG_GetDateTimeText(date, time);
        EXPECT_STREQ(date, c.name);
        EXPECT_EQ(std::string(time), (c.hour < 10 ? "0" : "") + std::to_string(c.hour) + " 00 00");
    }
    // A folder that leaves no room for the name gives no file name.
    const std::string longFolder = "/mnt/SD/" + std::string(111, 'f') + "/";
    ASSERT_EQ(longFolder.size(), 120u);
    TRIPLOG_SetFolder(longFolder.c_str());
    char name[128] = "x";
    TRIPLOG_MakeFileName(name, ".log");
    EXPECT_STREQ(name, "");
    const std::string fits = "/mnt/SD/" + std::string(105, 'f') + "/";
    TRIPLOG_SetFolder(fits.c_str());
    TRIPLOG_MakeFileName(name, ".log");
    EXPECT_EQ(std::string(name), fits + "01Mar2038.log");
    EXPECT_EQ(std::strlen(name), 127u);
}

// A writer on a path too long for it, or on the empty name of a folder that
// leaves no room, works without files.
TEST_F(TripLog, APathPastTheBufferGivesNoTripLog)
{
    const std::string longFolder = "/mnt/SD/" + std::string(111, 'f') + "/";
    fs::create_directories(Path(longFolder));
    TRIPLOG_SetFolder(longFolder.c_str());
    const std::string longPath = longFolder + "01Jan2026.log";
    for (const std::string& path : {longPath, std::string()}) {
        {
            CTripLog log(path.c_str());
            EXPECT_FALSE(log.logOpen);
            EXPECT_STREQ(log.logPath, "");
            EXPECT_STREQ(log.binPath, "");
            log.AddPoint(Point("A", 1, 1, 0, 0), false);
            log.AddPoint(Point("B", 2, 1, 1, 1), false);
        }
        EXPECT_TRUE(fs::is_empty(Path(longFolder)));
        CTripLogReader reader(path.c_str());
        TRIPLOG_LINE lines[2];
        EXPECT_EQ(reader.ReadLinesForward(lines, 0, 2), -1);
    }
}

// A log opened before midnight keeps its day: the ids go to that day's
// ".bin" and the head keeps its date.
TEST_F(TripLog, ARunAcrossMidnightStaysWithTheDayItBegan)
{
    triplog_Reset(2025, 12, 31, 23, 50, kFolder);
    char name[128];
    TRIPLOG_MakeFileName(name, ".log");
    ASSERT_EQ(std::string(name), LogPath("31Dec2025"));
    auto log = std::make_unique<CTripLog>(name);
    log->AddPoint(Point("A", 1, 10, 0, 0), false);
    triplog_Calls().now += 20 * 60;
    log->AddPoint(Point("B", 2, 10, 1200, 3000), false);
    log.reset();
    EXPECT_EQ(Lines(Read(LogPath("31Dec2025")))[0], "Date                :31Dec2025");
    EXPECT_EQ(Ids(Read(BinPath("31Dec2025"))), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(fs::exists(Path(BinPath("01Jan2026"))));
    EXPECT_FALSE(fs::exists(Path(LogPath("01Jan2026"))));
}

// Ten logs survive a purge besides today's, each deleted one with its ".bin";
// today's is neither counted nor deleted.
TEST_F(TripLog, APurgeKeepsTenLogsAndNeverToday)
{
    triplog_Reset(2026, 1, 20, 10, 0, kFolder);
    for (int day = 1; day <= 12; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "%02dJan2026", day);
        WriteFile(LogPath(date), std::string("log"));
        WriteFile(BinPath(date), std::string("bin!"));
    }
    WriteFile(LogPath("20Jan2026"), std::string("today"));
    WriteFile(std::string(kFolder) + "notes.txt", std::string("x"));
    EXPECT_EQ(TRIPLOG_PurgeLogs(), 0);
    EXPECT_EQ(triplog_Calls().syncs, 1);
    EXPECT_EQ(Read(LogPath("20Jan2026")), "today");
    EXPECT_TRUE(fs::exists(Path(std::string(kFolder) + "notes.txt")));
    int logs = 0;
    for (int day = 1; day <= 12; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "%02dJan2026", day);
        const bool log = fs::exists(Path(LogPath(date)));
        EXPECT_EQ(fs::exists(Path(BinPath(date))), log) << date;
        logs += log;
    }
    EXPECT_EQ(logs, 10);
    // A second purge finds ten and today's: nothing more goes.
    EXPECT_EQ(TRIPLOG_PurgeLogs(), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(Path(kFolder)), fs::directory_iterator()), 22);

    // No log, an empty folder name or a missing folder: -1 and no sync.
    fs::remove_all(Path(kFolder));
    fs::create_directories(Path(kFolder));
    triplog_Calls().syncs = 0;
    EXPECT_EQ(TRIPLOG_PurgeLogs(), -1);
    TRIPLOG_SetFolder("");
    EXPECT_EQ(TRIPLOG_PurgeLogs(), -1);
    TRIPLOG_SetFolder("/mnt/SD/None/user/autolog/");
    EXPECT_EQ(TRIPLOG_PurgeLogs(), -1);
    EXPECT_EQ(triplog_Calls().syncs, 0);
}

// Paging forward and back over the track lines, the index corrected when a
// page starts beyond the lines read so far; a long line comes in pieces.
TEST_F(TripLog, TheReaderPagesThroughTheTrackLines)
{
    std::vector<std::string> tracks;
    for (int i = 0; i < 7; ++i) {
        tracks.push_back(ruf::TripLogTrackLine("Road " + std::to_string(i), i, 0, 10 * i, "10:00:00", i, 1, 2, '3'));
    }
    tracks.push_back(std::string(150, 'L'));
    WriteFile(LogPath(), ruf::TripLogText(ruf::SampleTripLogHead(), tracks));
    CTripLogReader reader(LogPath().c_str());
    TRIPLOG_LINE page[3];
    auto texts = [&page](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(std::to_string(page[i].index) + " " + page[i].text);
        }
        return out;
    };
    ASSERT_EQ(reader.ReadLinesForward(page, 5, 3), 3);  // nothing read yet: from line 0
    EXPECT_EQ(texts(3), (std::vector<std::string>{"0 " + tracks[0] + "\n", "1 " + tracks[1] + "\n",
                                                  "2 " + tracks[2] + "\n"}));
    ASSERT_EQ(reader.ReadLinesForward(page, 9, 3), 3);  // from the last known line, 3
    EXPECT_EQ(page[0].index, 3u);
    EXPECT_EQ(std::string(page[0].text), tracks[3] + "\n");
    ASSERT_EQ(reader.ReadLinesForward(page, 6, 3), 3);
    EXPECT_EQ(std::string(page[0].text), tracks[6] + "\n");
    EXPECT_EQ(std::string(page[1].text), std::string(99, 'L'));
    EXPECT_EQ(std::string(page[2].text), std::string(51, 'L') + "\n");
    EXPECT_EQ(page[2].index, 8u);
    EXPECT_EQ(reader.ReadLinesForward(page, 9, 3), 0);
    ASSERT_EQ(reader.ReadLinesBackward(page, 6, 3), 3);
    EXPECT_EQ(texts(3), (std::vector<std::string>{"3 " + tracks[3] + "\n", "4 " + tracks[4] + "\n",
                                                  "5 " + tracks[5] + "\n"}));
    ASSERT_EQ(reader.ReadLinesBackward(page, 2, 3), 3);
    EXPECT_EQ(page[0].index, 0u);
    ASSERT_EQ(reader.ReadLinesBackward(page, 9, 3), 3);
    EXPECT_EQ(page[0].index, 6u);
    EXPECT_EQ(std::string(page[1].text), std::string(99, 'L'));
    // Backward beyond the lines read starts at the last one known, the end.
    EXPECT_EQ(reader.ReadLinesBackward(page, 40, 3), 0);
}

// The kind follows the file name's extension, also under a dotted folder;
// a reader without its file leaves the outputs alone.
TEST_F(TripLog, TheReaderTakesTheKindFromTheFileName)
{
    const std::string dotted = "/mnt/SD/./Map.v2/user/autolog/";
    fs::create_directories(Path(dotted));
    WriteFile(dotted + "01Jan2026.log", ruf::TripLogText(ruf::SampleTripLogHead(), ruf::SampleTripLogLines()));
    WriteFile(dotted + "01Jan2026.bin", ruf::TripLogIds({4, 5}));
    {
        CTripLogReader log((dotted + "01Jan2026.log").c_str());
        TRIPLOG_SUMMARY summary{};
        log.GetSummary(summary);
        EXPECT_EQ(summary.recordCount, 4);
        TRIPLOG_LINE page[4];
        EXPECT_EQ(log.ReadLinesForward(page, 0, 4), 4);
        std::vector<int32_t> ids{1};
        EXPECT_EQ(log.GetRoadIds(ids), std::vector<int32_t>{1});
    }
    {
        CTripLogReader ids((dotted + "01Jan2026.bin").c_str());
        std::vector<int32_t> out;
        EXPECT_EQ(ids.GetRoadIds(out), (std::vector<int32_t>{4, 5}));
        TRIPLOG_SUMMARY summary{};
        summary.distance = 3;
        ids.GetSummary(summary);
        EXPECT_EQ(summary.distance, 3);
        TRIPLOG_LINE page[1];
        EXPECT_EQ(ids.ReadLinesForward(page, 0, 1), -1);
        EXPECT_EQ(ids.ReadLinesBackward(page, 1, 1), -1);
    }
    CTripLogReader missing((dotted + "02Jan2026.bin").c_str());
    std::vector<int32_t> out{8};
    EXPECT_EQ(missing.GetRoadIds(out), std::vector<int32_t>{8});
}

// Every damaged form of the user-file writer reads without harm: a head
// that ends early reads its missing values as 0, ids cut inside an id give
// the whole ones.
TEST_F(TripLog, DamagedFilesReadSafely)
{
    for (const auto& files : {ruf::SampleFiles(), ruf::DamagedFiles()}) {
        for (const ruf::NamedFile& file : files) {
            if (!file.name.ends_with(".log") && !file.name.ends_with(".bin")) {
                continue;
            }
            const std::string path = std::string(kFolder) + file.name;
            WriteFile(path, file.bytes);
            CTripLogReader reader(path.c_str());
            TRIPLOG_SUMMARY summary{};
            reader.GetSummary(summary);
            EXPECT_LT(std::strlen(summary.date), sizeof summary.date) << file.name;
            TRIPLOG_LINE page[4];
            uint32_t first = 0;
            for (int n; (n = reader.ReadLinesForward(page, first, 4)) > 0; first += static_cast<uint32_t>(n)) {
                for (int i = 0; i < n; ++i) {
                    EXPECT_EQ(page[i].index, first + static_cast<uint32_t>(i)) << file.name;
                    EXPECT_LT(std::strlen(page[i].text), sizeof page[i].text) << file.name;
                }
            }
        }
    }
    CTripLogReader cut((std::string(kFolder) + "cutid.bin").c_str());
    std::vector<int32_t> ids;
    EXPECT_EQ(cut.GetRoadIds(ids), (std::vector<int32_t>{7, 8}));
    CTripLogReader head((std::string(kFolder) + "cuthead.log").c_str());
    TRIPLOG_SUMMARY summary{};
    head.GetSummary(summary);
    EXPECT_EQ(summary.travelTime, 7200);
    EXPECT_EQ(summary.recordCount, 0);
    CTripLogReader big((std::string(kFolder) + "bigvalues.log").c_str());
    big.GetSummary(summary);
    EXPECT_EQ(summary.travelTime, INT32_MAX);
    EXPECT_EQ(summary.distance, INT32_MIN);
    EXPECT_EQ(std::strlen(summary.date), 11u);
}

TEST_F(TripLog, TrackLinesSplitIntoBoundedFields)
{
    struct Case {
        std::string line;
        int slots;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"A,7,0,400,10:20:30,40,20.00,30.00,3\n", 9, {"A", "7", "0", "400", "10:20:30", "40", "20.00", "30.00", "3\n"}},
        // An empty name yields no field: one fewer.
        {",9,-1,4000,09:20:00,1500,9.60,12.00,2\n", 9, {"9", "-1", "4000", "09:20:00", "1500", "9.60", "12.00", "2\n"}},
        // Commas in a road name take slots; the caller's count is the limit.
        {"Rue A, Nord, Est,1,2,3,4,5,6,7,8\n", 9, {"Rue A", " Nord", " Est", "1", "2", "3", "4", "5", "6"}},
        {",,a,,b,,", 9, {"a", "b"}},
        {"", 9, {}},
        {std::string(60, 'x') + ",y", 2, {std::string(49, 'x'), "y"}},
        {"a,b,c", 0, {}},
    };
    for (const Case& c : cases) {
        char line[256];
        std::snprintf(line, sizeof line, "%s", c.line.c_str());
        char fields[10][TRIPLOG_FIELD_SIZE];
        std::memset(fields, '#', sizeof fields);
        const int n = TRIPLOG_SplitFields(line, fields, c.slots);
        ASSERT_EQ(n, static_cast<int>(c.fields.size())) << c.line;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(std::string(fields[i]), c.fields[i]) << c.line;
        }
        EXPECT_EQ(fields[n][0], '#') << c.line;
    }
}

} // namespace

namespace {

// A known drive as the navigator hands it over: 72 km/h from a speed in
// knots, a position a second, 20 m apart, a minute on Via Dante, half a
// minute on SP 1, then the first point of E 45. The track lines hold the
// distance, time, average and maximum speed the drive implies, and the
// head, rewritten on the way (the file stays open), the day's totals.
TEST_F(TripLog, AKnownDriveIsLoggedAsItWasDriven)
{
    triplog_Calls().featureCodes = {{21, 13}, {22, 12}, {23, 11}};
    const float speed = 38.877f * 1.852f;
    auto log = std::make_unique<CTripLog>(LogPath().c_str());
    const struct {
        const char* name;
        int32_t id;
        int seconds;
    } roads[] = {{"Via Dante", 21, 60}, {"SP 1", 22, 30}, {"E 45", 23, 1}};
    int t = 0;
    for (const auto& road : roads) {
        for (int k = 0; k < road.seconds; ++k, ++t) {
            log->AddPoint(Point(road.name, road.id, speed, t, 20 * t, 100), false);
        }
    }
    TRIPLOG_UpdateSummary(log.get());
    const std::string shown = Read(LogPath());
    std::vector<std::string> lines = Lines(shown);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[13], "Via Dante,21,1,1200,10:20:30,60,72.00,72.00,3");
    EXPECT_EQ(lines[14], "SP 1,22,0,600,10:20:30,30,72.00,72.00,3");
    EXPECT_EQ(shown,
              Head("01Jan2026", 90, 0, 1800, speed, speed, 2, 100, 50, 25) + lines[13] + "\n" + lines[14] + "\n");
    // The head read back gives the totals (the speeds as whole numbers).
    {
        CTripLogReader reader(LogPath().c_str());
        TRIPLOG_SUMMARY read{};
        reader.GetSummary(read);
        EXPECT_EQ(read.travelTime, 90);
        EXPECT_EQ(read.distance, 1800);
        EXPECT_EQ(read.recordCount, 2);
        EXPECT_EQ(read.averageSpeed, 72.0f);
        EXPECT_EQ(read.maximumSpeed, 72.0f);
    }
    // Further lines follow the rewritten head; closing writes it again.
    log->AddPoint(Point("Via Dante", 21, speed, t, 20 * t, 100), false);
    log.reset();
    lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[15], "E 45,23,0,20,10:20:30,1,72.00,72.00,3");
    EXPECT_EQ(lines[1], "Total Travel Time   :        91");
    EXPECT_EQ(lines[3], "Total Distance      :      1820");
}

// Power cuts over the trip log's writes (the day's log made, a track line
// and the head brought up to date with it, the closing with the ".bin"):
// cut at every step of the writer and after every byte, each file holds
// what it held before the write or after it.
TEST_F(TripLog, APowerCutLeavesTheLogBeforeOrAfterEachWrite)
{
    std::unique_ptr<CTripLog> log;
    auto resumed = [&] {
        log.reset();
        for (const auto& entry : fs::directory_iterator(Path(kFolder))) {
            fs::remove(entry.path());
        }
        WriteFile(LogPath(), ruf::TripLogText(ruf::SampleTripLogHead(), ruf::SampleTripLogLines()));
        WriteFile(BinPath(), ruf::TripLogIds({7, 8, 9, -1}));
        log = std::make_unique<CTripLog>(LogPath().c_str());
        log->AddPoint(Point("A", 21, 10, 0, 0, 100), false);
    };
    const std::vector<std::string> files = {Path(LogPath()), Path(BinPath())};
    EXPECT_GT(powercut::Sweep({"a track line and the head", resumed,
                               [&] {
                                   log->AddPoint(Point("B", 22, 20, 30, 300, 120), false);
                                   TRIPLOG_UpdateSummary(log.get());
                               }},
                              files),
              0);
    EXPECT_GT(powercut::Sweep({"the log closed", resumed, [&] { log.reset(); }}, files), 0);
    EXPECT_GT(powercut::Sweep({"a new day's log",
                               [&] {
                                   resumed();
                                   log.reset();
                                   fs::remove(Path(LogPath()));
                               },
                               [&] { log = std::make_unique<CTripLog>(LogPath().c_str()); }},
                              files),
              0);
    log.reset();
}

} // namespace
