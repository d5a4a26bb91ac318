// The road program started in a sandbox as the device starts it: in its
// folder on the flash, with the card's chart.
#include "platform/host.h"
#include "platform/nv.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/msg.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kTraceLog = "/mnt/SD/LogFiles/rvxlog1.txt";

// The sentence with its checksum and line end.
std::string sentence(const std::string& body)
{
    uint8_t sum = 0;
    for (char c : body) {
        sum ^= static_cast<uint8_t>(c);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// Degrees as NMEA's degrees and minutes with the hemisphere letter.
std::string nmeaAngle(double degrees, int width, char positive, char negative)
{
    const double magnitude = std::fabs(degrees);
    const int whole = static_cast<int>(magnitude);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f,%c", width, whole, (magnitude - whole) * 60.0,
                  degrees < 0 ? negative : positive);
    return text;
}

// A point of a road and the course of the piece it lies on.
struct RoadPoint {
    int32_t x;
    int32_t y;
    double course;
};

// The position sentences of one second of a receiver with a 3D fix at the
// map point (degrees by the inverse of the program's projection), moving
// at 36 km/h: RMC, GGA and GSA.
std::string fixAt(int second, const RoadPoint& p)
{
    const NvMeterPos metres{p.x, p.y};
    NvGeoPos geo{};
    nv_MeterToDegr(&metres, &geo);
    char time[32];
    std::snprintf(time, sizeof time, "12%02d%02d.00", second / 60, second % 60);
    const std::string position = nmeaAngle(geo.lat, 2, 'N', 'S') + "," + nmeaAngle(geo.lon, 3, 'E', 'W');
    char motion[32];
    std::snprintf(motion, sizeof motion, "%.1f,%.1f", 36.0 / 1.852, p.course);
    return sentence("GPRMC," + std::string(time) + ",A," + position + "," + motion + ",190621,,,A") +
           sentence("GPGGA," + std::string(time) + "," + position + ",1,08,0.9,100.0,M,46.9,M,,") +
           sentence("GPGSA,A,3,04,05,09,12,17,23,,,,,,,1.8,0.9,1.5");
}

// The satellites in view, sent later in the second as a receiver does.
std::string satellitesInView()
{
    return sentence("GPGSV,2,1,06,04,45,090,40,05,30,180,38,09,60,270,42,12,20,045,35") +
           sentence("GPGSV,2,2,06,17,50,135,41,23,15,315,33");
}

// Points of the road every `step` map units from its first point on.
std::vector<RoadPoint> alongRoad(const std::vector<roadmapwriter::Point>& points, double step, size_t count)
{
    std::vector<RoadPoint> out;
    double carried = 0.0;
    for (size_t i = 1; i < points.size() && out.size() < count; ++i) {
        const double dx = points[i].x - points[i - 1].x;
        const double dy = points[i].y - points[i - 1].y;
        const double length = std::hypot(dx, dy);
        const double course = std::fmod(std::atan2(dx, dy) * 180.0 / M_PI + 360.0, 360.0);
        double d = carried;
        for (; d < length && out.size() < count; d += step) {
            out.push_back({static_cast<int32_t>(std::lround(points[i - 1].x + dx * d / length)),
                           static_cast<int32_t>(std::lround(points[i - 1].y + dy * d / length)), course});
        }
        carried = d - length;
    }
    return out;
}

// A part of the screen compared (rows counted from the top).
struct ScreenArea {
    int x = 0, y = 0, width = SANDBOX_SCREEN_WIDTH, height = SANDBOX_SCREEN_HEIGHT;
};

class RoadProgram : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
        ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
        ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/SD/LogFiles")));
        ASSERT_TRUE(Write("/mnt/SD/LogSetting.txt", "TRACELOG\n"));
    }
    void TearDown() override
    {
        if (program_ > 0) {
            kill(program_, SIGKILL);
            waitpid(program_, nullptr, 0);
        }
        SandboxTest::TearDown();
    }

    // Starts K5_rvx in its folder, its output into a file of the sandbox.
    void Start()
    {
        std::vector<std::string> command;
#ifdef K5_EMULATOR
        command = {K5_EMULATOR};
#endif
        command.push_back(std::string(K5_PROGRAM_DIR) + "/K5_rvx");
        const std::string output = Path("/output.txt");
        const std::string folder = Path("/mnt/NAND/rvx");
        program_ = fork();
        ASSERT_GE(program_, 0);
        if (program_ == 0) {
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || chdir(folder.c_str()) != 0) {
                _exit(127);
            }
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& part : command) {
                argv.push_back(part.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    std::string Output() const { return Read("/output.txt"); }
    // How often the line stands in the trace log.
    int Traced(const std::string& line) const
    {
        const std::string log = Read(kTraceLog);
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++count;
        }
        return count;
    }
    // One second of the receiver at the point: the position sentences, the
    // satellites later in the second; false when the port took them not.
    static bool SendSecond(int port, int second, const RoadPoint& point)
    {
        const auto send = [port](const std::string& text) {
            return write(port, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        };
        if (!send(fixAt(second, point))) {
            return false;
        }
        std::this_thread::sleep_for(300ms);
        const bool sky = send(satellitesInView());
        std::this_thread::sleep_for(700ms);
        return sky;
    }
    // 30 points 10 map units apart along a road of the card from its first
    // point: by default its main road through the first town.
    static std::vector<RoadPoint> DriveOnTheMainRoad(const std::string& name = "E 45", int8_t linkClass = 0,
                                                     int32_t town = 1)
    {
        const auto& roads = sandbox_RoadMap().roads;
        const auto road = std::find_if(roads.begin(), roads.end(), [&](const SandboxRoad& r) {
            return r.name == name && r.linkClass == linkClass && r.town == town;
        });
        return road == roads.end() ? std::vector<RoadPoint>{} : alongRoad(road->points, 10.0, 30);
    }
    // A receiver that goes on reporting its satellites every 2 s, until the
    // thread is dropped.
    static std::jthread ReportSatellites(int port)
    {
        return std::jthread([port](std::stop_token stop) {
            const std::string sky = satellitesInView();
            while (!stop.stop_requested()) {
                if (write(port, sky.data(), sky.size()) != static_cast<ssize_t>(sky.size())) {
                    return;
                }
                std::this_thread::sleep_for(2s);
            }
        });
    }
    // The program started on the main road's feed: a fix a second until the
    // map screen has come up and two more, then the receiver standing there
    // (until the thread is dropped) and the program's trace settled.
    void StandOnTheMainRoad(std::jthread* receiver)
    {
        const std::vector<RoadPoint> drive = DriveOnTheMainRoad();
        ASSERT_EQ(drive.size(), 30u);
        const int port = OpenSerialPort();
        Start();
        ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE"); })) << Output();
        ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
        int sent = 0;
        ASSERT_NO_FATAL_FAILURE(DriveUntilTheMapScreen(port, drive, &sent));
        *receiver = StandAt(port, sent, drive[static_cast<size_t>(sent)]);
        ASSERT_TRUE(Settled());
    }
    // A fix a second along the drive until the map screen has come up, and
    // two more; the seconds sent.
    void DriveUntilTheMapScreen(int port, const std::vector<RoadPoint>& drive, int* sent)
    {
        for (int after = 0; after < 2 && *sent < static_cast<int>(drive.size()); ++*sent) {
            ASSERT_TRUE(SendSecond(port, *sent, drive[static_cast<size_t>(*sent)]));
            after += Traced("bool CNewRVXController::SetMapViewActive()") > 0 ? 1 : 0;
        }
        ASSERT_EQ(Traced("bool CNewRVXController::SetMapViewActive()"), 1);
    }
    // A receiver that stands at the point with a 3D fix, a second at a
    // time from the second on, until the thread is dropped.
    static std::jthread StandAt(int port, int second, const RoadPoint& point)
    {
        return std::jthread([port, second, point](std::stop_token stop) {
            for (int s = second; !stop.stop_requested(); ++s) {
                if (!SendSecond(port, s, point)) {
                    return;
                }
            }
        });
    }
    bool Says(const std::string& text) const { return Output().find(text) != std::string::npos; }
    // Whether the trace log stands still for 300 ms (within 20 s).
    bool Settled() const
    {
        return WaitUntil([&] {
            const std::string before = Read(kTraceLog);
            std::this_thread::sleep_for(300ms);
            return Read(kTraceLog) == before;
        });
    }
    // Sends each key once the one before has been handled (the controller
    // has taken it and its view, and the trace has stood still since), so
    // that a release never finds a key waiting and the picture the keys
    // leave does not depend on timing.
    void SendKeysOneByOne(const std::vector<std::string>& keys) const
    {
        constexpr const char* kControllerKey = "UINT32 CNewRVXController::ProcessKey(int)";
        for (const std::string& key : keys) {
            const int taken = Traced(kControllerKey);
            ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
            ASSERT_TRUE(WaitUntil([&] { return Traced(kControllerKey) >= taken + 2; })) << key;
            ASSERT_TRUE(Settled()) << key;
        }
    }

    // Waits for the condition, at most limit; false when it never held.
    static bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    // The program's exit status (128 + signal), or -1 while it runs on
    // after the limit.
    int Ended(std::chrono::milliseconds limit = 20s)
    {
        int status = 0;
        if (!WaitUntil([&] { return waitpid(program_, &status, WNOHANG) == program_; }, limit)) {
            return -1;
        }
        program_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Running() { return program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0; }
    void Charts(const std::string& name)
    {
        ASSERT_TRUE(Write("/mnt/NAND/rvx/charts.ini", "[CURRENTCHART]\nDataPath=/mnt/SD\nName=" + name +
                                                           "\n[SETUPFILE]\nName=" + SANDBOX_ROAD_SETUP + "\n"));
    }

    // The screen as the LCD shows it; false when no shot could be taken.
    bool Shot(Rgb565Image* shot) const
    {
        std::string error;
        const std::string png = Path("/tmp/shot.png");
        return scr_WriteFrameBufferPng(Path("/dev/fb"), SANDBOX_SCREEN_WIDTH, SANDBOX_SCREEN_HEIGHT, png, &error) &&
               scr_ReadPng(png, shot, &error);
    }

    // Whether the no-chart message box (four lines, 220 wide, centred: rows
    // 116-203 from the top, x 10-229) stands grey on the screen.
    bool NoChartBoxShown() const
    {
        Rgb565Image shot;
        if (!Shot(&shot)) {
            return false;
        }
        int grey = 0;
        for (int row = 116; row < 204; ++row) {
            for (int x = 10; x < 230; ++x) {
                grey += shot.pixels[static_cast<size_t>(row * shot.width + x)] == 0xBDD7;
            }
        }
        return grey > 12000;
    }

    // The screen against its reference in reference/: shots are taken
    // until one matches or 20 s have passed, and the last is compared
    // (K5_UPDATE_REFERENCES=1 takes one after 2 s and rewrites it).
    // A part of the screen left out of a comparison (rows counted from the
    // top).
    struct Mask {
        int x, y, width, height;
    };
    void CompareScreen(const std::string& name, const std::vector<Mask>& masks = {},
                       const ScreenArea& area = ScreenArea{})
    {
        const std::string reference = std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png";
        const bool rewrite = std::getenv("K5_UPDATE_REFERENCES") != nullptr;
        if (rewrite) {
            std::this_thread::sleep_for(2s);
        }
        Rgb565Image expected;
        std::string error;
        const bool known = !rewrite && scr_ReadPng(reference, &expected, &error);
        const auto end = std::chrono::steady_clock::now() + 20s;
        Rgb565Image shot;
        do {
            std::this_thread::sleep_for(100ms);
            const std::string png = Path("/tmp/" + name + ".png");
            ASSERT_TRUE(scr_WriteFrameBufferPng(Path("/dev/fb"), SANDBOX_SCREEN_WIDTH, SANDBOX_SCREEN_HEIGHT, png,
                                                &error))
                << error;
            Rgb565Image screen;
            ASSERT_TRUE(scr_ReadPng(png, &screen, &error)) << error;
            for (const Mask& mask : masks) {
                for (int y = mask.y; y < mask.y + mask.height; ++y) {
                    for (int x = mask.x; x < mask.x + mask.width; ++x) {
                        screen.pixels[static_cast<size_t>(y * screen.width + x)] = 0xFFFF;
                    }
                }
            }
            shot.width = area.width;
            shot.height = area.height;
            shot.pixels.clear();
            for (int y = area.y; y < area.y + area.height; ++y) {
                const auto row = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y * screen.width + area.x);
                shot.pixels.insert(shot.pixels.end(), row, row + area.width);
            }
        } while (known && shot.pixels != expected.pixels && std::chrono::steady_clock::now() < end);
        scr_CompareWithReference(shot, reference, name);
    }

    pid_t program_ = -1;
};

TEST_F(RoadProgram, BindsTheChartAndRunsUntilASignalItDoesNotHandle)
{
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    EXPECT_GE(msgget(host_IpcKey(100), 0), 0);
    EXPECT_GE(msgget(host_IpcKey(102), 0), 0);
    EXPECT_TRUE(WaitUntil([&] {
        return Read(kTraceLog).find("void CNewRVXController::Initialise(MYSTRING)") != std::string::npos;
    })) << Read(kTraceLog);
    EXPECT_EQ(Read("/mnt/NAND/rvx/charts.ini").find("Name=EuropeMap") != std::string::npos, true);
    EXPECT_FALSE(NoChartBoxShown());
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The chart's data (version 3) has no trails: a hiking setup is switched to
// the car mode and saved, the rest of the file as it was.
TEST_F(RoadProgram, AHikingSetupIsSavedInCarMode)
{
    const roaduserfiles::Bytes hiking = roaduserfiles::Setup(roaduserfiles::SampleSetup(5));
    const roaduserfiles::Bytes car = roaduserfiles::Setup(roaduserfiles::SampleSetup(3));
    const std::string setup = std::string("/mnt/NAND/rvx/") + SANDBOX_ROAD_SETUP;
    ASSERT_TRUE(Write(setup, std::string(hiking.begin(), hiking.end())));
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    EXPECT_TRUE(WaitUntil([&] { return Read(setup) == std::string(car.begin(), car.end()); }));
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// Miles chosen on the units page are saved in the setup file; laying the
// sandbox out again, as every run does, keeps the file, and the next run
// starts with miles and saves them again.
TEST_F(RoadProgram, ADistanceUnitChosenInSetupLastsIntoTheNextRun)
{
    const std::string setup = std::string("/mnt/NAND/rvx/") + SANDBOX_ROAD_SETUP;
    const roaduserfiles::Bytes car = roaduserfiles::Setup(roaduserfiles::SampleSetup(3));
    roaduserfiles::SetupFile inMiles = roaduserfiles::SampleSetup(3);
    inMiles.distanceUnits = 1;
    const roaduserfiles::Bytes miles = roaduserfiles::Setup(inMiles);
    ASSERT_EQ(Read(setup), std::string(car.begin(), car.end()));
    OpenSerialPort();
    Start();
    // Keys once the road network is loaded and its wait box gone.
    ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE"); })) << Output();
    // The warning closed, the satellites page (no fix) closed, GOTO, along
    // the bar to SETUP, down its menu to Units & Language, the page; its
    // second row (km / Miles) changed and the page left with ENTER.
    for (const char* key : {"PAGE", "PAGE", "GOTO", "RIGHT", "RIGHT", "DOWN", "DOWN", "DOWN", "DOWN", "RIGHT", "DOWN",
                            "RIGHT", "ENTER"}) {
        ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
        ASSERT_TRUE(Settled()) << key;
    }
    ASSERT_TRUE(WaitUntil([&] { return Read(setup) == std::string(miles.begin(), miles.end()); }));
    kill(program_, SIGTERM);
    ASSERT_EQ(Ended(), 128 + SIGTERM);

    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    EXPECT_EQ(Read(setup), std::string(miles.begin(), miles.end()));
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE"); })) << Output();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Read(setup), std::string(miles.begin(), miles.end()));
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// Once the chart is bound the car mode's warning covers the whole screen
// until its key: every pixel of the screen the run found is painted.
TEST_F(RoadProgram, TheStartScreenIsTheWarning)
{
    ASSERT_TRUE(Write("/dev/fb", std::string(size_t{SANDBOX_SCREEN_WIDTH} * SANDBOX_SCREEN_HEIGHT * 2, '\x55')));
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    CompareScreen("road_start");
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

TEST_F(RoadProgram, AMissingDeviceEndsTheStartUpWithStatus0)
{
    struct Row {
        bool port, keypad;
        std::string line;
    };
    const Row rows[] = {
        {false, true, "SD_Initialize fail"},
        {true, false, "failed initializing keyboard"},
    };
    for (const Row& row : rows) {
        if (row.port) {
            OpenSerialPort();
        }
        if (!row.keypad) {
            std::filesystem::remove(Path("/dev/keypad"));
        }
        Start();
        EXPECT_EQ(Ended(), 0) << row.line;
        const std::string output = Output();
        EXPECT_NE(output.find(row.line), std::string::npos) << output;
        EXPECT_NE(output.find("Failed initializing nav libs"), std::string::npos) << output;
        // No thread started: no queue, no chart bound.
        EXPECT_LT(msgget(host_IpcKey(100), 0), 0);
        EXPECT_EQ(output.find("auto-switching"), std::string::npos) << output;
    }
}

TEST_F(RoadProgram, WithoutAChartTheBoxAndTheHaltAfterTenSeconds)
{
    std::filesystem::remove_all(Path("/mnt/SD/EuropeMap"));
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return NoChartBoxShown(); })) << Output();
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_EQ(Ended(30s), 0) << Output();
    EXPECT_GE(std::chrono::steady_clock::now() - shown, 9500ms);
    EXPECT_TRUE(Says("the device would halt")) << Output();
}

// The chart list (window 26 at the top of the screen, three rows under two
// scroll bars) offers both charts; ENTER's release binds the first.
TEST_F(RoadProgram, AChartListOfTwoWhenTheChartIsGone)
{
    Charts("GoneMap");
    std::filesystem::copy(Path("/mnt/SD/EuropeMap"), Path("/mnt/SD/AlpsMap"),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::create_directories(Path("/mnt/SD/photos")));
    OpenSerialPort();
    Start();
    // The list's area: white rows (screen rows 5-67 from the top, x 5-218),
    // the first on a dark blue bar.
    auto count = [](const Rgb565Image& shot, int top, int bottom, uint16_t colour) {
        int n = 0;
        for (int row = top; row < bottom; ++row) {
            for (int x = 5; x < 219; ++x) {
                n += shot.pixels[static_cast<size_t>(row * shot.width + x)] == colour;
            }
        }
        return n;
    };
    EXPECT_TRUE(WaitUntil([&] {
        Rgb565Image shot;
        return Shot(&shot) && count(shot, 6, 24, 0x0010) > 3000 && count(shot, 26, 66, 0xFFFF) > 6000;
    }));
    // Nothing is bound until the user chooses.
    EXPECT_FALSE(Says("auto-switching"));
    EXPECT_FALSE(NoChartBoxShown());
    EXPECT_TRUE(Running());
    ASSERT_EQ(sandbox_SendKeys(root_, {"ENTER"}), "");
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    const std::string charts = Read("/mnt/NAND/rvx/charts.ini");
    EXPECT_TRUE(charts.find("Name=AlpsMap") != std::string::npos || charts.find("Name=EuropeMap") != std::string::npos)
        << charts;
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// GOTO, SETUP and ENTER on "Display" open the display page over the setup
// menu with its five rows and their switches as the setup file has them;
// RIGHT on "Help Bars" brings the setup pages' key legend under it at once.
// The map below the page is left out.
TEST_F(RoadProgram, TheDisplayPageOpensFromTheSetupMenu)
{
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE"); })) << Output();
    // The warning closed, the satellites page (no fix) closed, GOTO, along
    // the bar to SETUP, down into its menu to "Display" and the page.
    for (const char* key : {"PAGE", "PAGE", "GOTO", "RIGHT", "RIGHT", "DOWN", "DOWN", "ENTER"}) {
        ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
        ASSERT_TRUE(Settled()) << key;
    }
    CompareScreen("rvx_display_page", {{0, 151, 240, 169}});
    for (const char* key : {"DOWN", "DOWN", "DOWN", "RIGHT"}) {
        ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
        ASSERT_TRUE(Settled()) << key;
    }
    CompareScreen("rvx_display_page_help_bars", {{0, 186, 240, 134}});
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The start notice's key hands the screen to the map view, which draws the
// card's map into the map window's picture, and the picture is shown.
TEST_F(RoadProgram, TheStartNoticesKeyBringsUpTheMapView)
{
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    EXPECT_EQ(Read(kTraceLog).find("void CMapView::SetActiveStatus(bool)"), std::string::npos);
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    EXPECT_TRUE(WaitUntil([&] {
        const std::string log = Read(kTraceLog);
        const size_t on = log.find("void CMapView::SetActiveStatus(bool)");
        return on != std::string::npos &&
               log.find("UINT32 CMapController::DrawMap(MAPRECT*, int)", on) != std::string::npos;
    })) << Read(kTraceLog);
    // The picture reaches the LCD: the map's background and the cursor
    // replace the black frame and the warning's white.
    EXPECT_TRUE(WaitUntil([&] {
        Rgb565Image shot;
        const auto half = [&](uint16_t colour) {
            return std::count(shot.pixels.begin(), shot.pixels.end(), colour) <
                   static_cast<std::ptrdiff_t>(shot.pixels.size() / 2);
        };
        return Shot(&shot) && half(0x0000) && half(0xFFFF);
    }));
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The start notice's key has the voice player speak the start prompt: the
// bytes of the card's English wave of part 1000 reach the sound device,
// whole and once, set to 16-bit mono at the voice settings' rate.
TEST_F(RoadProgram, TheStartNoticesKeySpeaksTheStartPrompt)
{
    const std::string prompt = Read("/mnt/SD/Audio/En/wave/1000.wav");
    ASSERT_GT(prompt.size(), 44u);
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    EXPECT_TRUE(WaitUntil([&] { return Read("/dev/dsp.settings") == "16 1 8000\n16 1 8000\n16 1 22050\n"; }))
        << Read("/dev/dsp.settings");
    EXPECT_EQ(Read("/dev/dsp"), "");
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    EXPECT_TRUE(WaitUntil([&] { return Read("/dev/dsp").size() >= prompt.size(); })) << Output();
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Read("/dev/dsp") == prompt);
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// A receiver driving at 36 km/h along a main road of the card: the map
// screen comes up with the first 3D fix (at the next idle tick) and shows
// the vehicle at each new position; ten presses of the right key and their
// release bring the cursor and the scale bar.
TEST_F(RoadProgram, TheMapFollowsTheVehicleOnTheFeedAndTheRightKeyBringsTheCursor)
{
    const std::vector<RoadPoint> drive = DriveOnTheMainRoad();
    ASSERT_EQ(drive.size(), 30u);
    const int port = OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    constexpr const char* kShowVehicle = "UINT32 CMapController::ShowVehicle()";
    int shownAtTen = 0;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(SendSecond(port, i, drive[i]));
        if (i == 9) {
            shownAtTen = Traced(kShowVehicle);
        }
    }
    // The receiver goes on reporting its satellites: after 10 s without a
    // sentence the program drops the fix, raises the panel over the GPS
    // status bar and shows "No Fix", which a slow run of the keys below
    // would otherwise reach before the pictures are taken.
    const std::jthread receiver = ReportSatellites(port);
    EXPECT_EQ(Traced("bool CNewRVXController::SetMapViewActive()"), 1);
    EXPECT_GT(Traced(kShowVehicle), shownAtTen + 5);
    // Without a destination the panel at the bottom shows the road, the
    // speed, the clock and the direction; the clock is left out.
    const std::vector<Mask> clock{{82, 257, 74, 28}};
    CompareScreen("rvx_map_vehicle", clock);
    std::vector<std::string> keys(10, "RIGHT:down");
    keys.push_back("RIGHT:up");
    ASSERT_NO_FATAL_FAILURE(SendKeysOneByOne(keys));
    // The cursor's vertical line (its colour down most of a column above
    // the no-destination panel, the map drawn or not around it) and the
    // scale panel's grey at the top.
    Rgb565Image shot;
    ASSERT_TRUE(Shot(&shot));
    const auto at = [&](int x, int y) { return shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)]; };
    const int above = shot.height - 110;
    const uint16_t background = at(0, above - 1);
    bool line = false;
    for (int x = 0; x < shot.width && !line; ++x) {
        int same = 0;
        for (int y = 0; y < above; ++y) {
            same += at(x, y) == at(x, above - 1) && at(x, y) != background ? 1 : 0;
        }
        line = same > above * 3 / 4;
    }
    EXPECT_TRUE(line);
    EXPECT_GT(std::count(shot.pixels.begin(), shot.pixels.end(), uint16_t{0xBDD7}), 2000);
    CompareScreen("rvx_map_cursor", clock);
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// Driving north-east out of Castelnuovo with a favourite (a star) beside
// the road, then the cursor and the map zoomed in below the favourites'
// display scale: the north arrow stands at the top left and the favourite's
// star with its name beside the road.
TEST_F(RoadProgram, TheMapShowsTheNorthArrowAndAFavouritesSymbol)
{
    const std::vector<RoadPoint> drive = DriveOnTheMainRoad("SP 1", 1, 0);
    ASSERT_EQ(drive.size(), 30u);
    const RoadPoint& last = drive.back();
    const roaduserfiles::Bytes markers =
        roaduserfiles::MarkerList({{5, last.x + 50, last.y - 20, "Picnic", "by the road"}});
    ASSERT_TRUE(Write("/" + std::string(SANDBOX_ROAD_MAP) + "/user/markers/markers.mrk",
                      std::string(markers.begin(), markers.end())));
    const int port = OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    for (size_t i = 0; i < drive.size(); ++i) {
        ASSERT_TRUE(SendSecond(port, static_cast<int>(i), drive[i]));
    }
    const std::jthread receiver = ReportSatellites(port);
    ASSERT_EQ(Traced("bool CNewRVXController::SetMapViewActive()"), 1);
    ASSERT_TRUE(Settled());
    std::vector<std::string> keys = {"RIGHT:down", "RIGHT:up"};
    for (int zoom = 0; zoom < 3; ++zoom) {
        keys.insert(keys.end(), {"ZOOM+:down", "ZOOM+:up"});
    }
    ASSERT_NO_FATAL_FAILURE(SendKeysOneByOne(keys));
    CompareScreen("rvx_map_north_favourite", {{82, 257, 74, 28}});
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The receiver falls silent after a few fixes: 10 s later the program drops
// the fix and leaves navigation (the cursor comes), and the GPS status bar
// at the bottom says "No Fix" under the raised panel. The map and the clock
// are left out.
TEST_F(RoadProgram, WhenTheReceiverFallsSilentTheStatusBarSaysNoFix)
{
    const std::vector<RoadPoint> drive = DriveOnTheMainRoad();
    ASSERT_EQ(drive.size(), 30u);
    const int port = OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    int sent = 0;
    ASSERT_NO_FATAL_FAILURE(DriveUntilTheMapScreen(port, drive, &sent));
    const int cursors = Traced("void CMapView::SetCursorActive()");
    ASSERT_TRUE(WaitUntil([&] { return Traced("void CMapView::SetCursorActive()") > cursors; }, 30s))
        << "the fix dropped";
    CompareScreen("rvx_map_no_fix", {{0, 0, 240, 211}, {82, 232, 74, 28}});
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The nearest fuel station searched from the goto menu's NEAR tab: the map
// shows it with its panel; ENTER takes it, and the use-as menu stands over
// the map zoomed to it. Cancelling leaves the list behind: GOTO opens the
// goto menu on its ADDRESS tab again, not the use-as menu.
TEST_F(RoadProgram, ANearestPoiTakenAndCancelledLeavesTheGotoMenuReachable)
{
    std::jthread receiver;
    ASSERT_NO_FATAL_FAILURE(StandOnTheMainRoad(&receiver));
    // GOTO, the NEAR tab, into its list and down to "Fuel Station" (40).
    std::vector<std::string> keys = {"GOTO", "RIGHT", "DOWN"};
    keys.insert(keys.end(), 40, "DOWN");
    keys.push_back("ENTER");
    for (const std::string& key : keys) {
        ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
        ASSERT_TRUE(Settled()) << key;
    }
    ASSERT_TRUE(WaitUntil([&] { return Traced("void CNearPoiView::SetActiveStatus(bool)") > 0; }));
    CompareScreen("rvx_poi_view");
    for (const char* key : {"ENTER", "PAGE", "GOTO"}) {
        ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
        ASSERT_TRUE(Settled()) << key;
        if (std::string(key) == "ENTER") {
            CompareScreen("rvx_poi_use_as");
        }
    }
    CompareScreen("rvx_poi_goto_address");
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The cursor left with PAGE while driving: the map follows the vehicle again
// and is drawn at once, not left black until the next idle tick (10 s); the
// scale panel's area it uncovers is no clip for the picture drawn after.
TEST_F(RoadProgram, PageFromTheCursorRedrawsTheMapAtOnce)
{
    std::jthread receiver;
    ASSERT_NO_FATAL_FAILURE(StandOnTheMainRoad(&receiver));
    ASSERT_NO_FATAL_FAILURE(SendKeysOneByOne({"RIGHT:down", "RIGHT:up"}));
    // The map area above the panel (rows 0-230): black pixels, the picture
    // cleared and not drawn.
    const auto black = [&] {
        Rgb565Image shot;
        if (!Shot(&shot)) {
            return shot.width * 231;
        }
        return static_cast<int>(std::count(shot.pixels.begin(), shot.pixels.begin() + shot.width * 231, 0));
    };
    ASSERT_LT(black(), 2000);
    // PAGE hands the map view the idle code at once; 5 s is well inside the
    // idle tick that would otherwise bring the next draw.
    const int followed = Traced("void CMapView::NotifyIdleTimeElapsed()");
    ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
    ASSERT_TRUE(WaitUntil([&] { return Traced("void CMapView::NotifyIdleTimeElapsed()") > followed && Settled(); }, 5s));
    EXPECT_LT(black(), 2000);
    CompareScreen("rvx_map_after_cursor", {{82, 257, 74, 28}});
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// The cursor brought while standing on the main road: a second after it
// comes to rest the tooltip at the top of the screen describes the road
// under it; the next move of the cursor removes it at once.
TEST_F(RoadProgram, TheCursorAtRestDescribesTheRoadUnderIt)
{
    std::jthread receiver;
    ASSERT_NO_FATAL_FAILURE(StandOnTheMainRoad(&receiver));
    constexpr const char* kTooltip = "void CNewRVXController::generateTooltipInfo()";
    ASSERT_EQ(Traced(kTooltip), 0);
    ASSERT_NO_FATAL_FAILURE(SendKeysOneByOne({"RIGHT:down", "RIGHT:up"}));
    ASSERT_TRUE(WaitUntil([&] { return Traced(kTooltip) > 0; }, 5s));
    ASSERT_TRUE(Settled());
    // The tooltip's text area: white over the top of the map.
    const auto white = [&] {
        Rgb565Image shot;
        if (!Shot(&shot)) {
            return 0;
        }
        int count = 0;
        for (int y = 5; y < 65; ++y) {
            for (int x = 5; x < 235; ++x) {
                count += shot.pixels[static_cast<size_t>(y * shot.width + x)] == 0xFFFF ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(white(), 11000);
    CompareScreen("rvx_map_cursor_information", {{82, 257, 74, 28}});
    // The move takes it away at once; the next rest would bring it back
    // no sooner than a second later.
    ASSERT_EQ(sandbox_SendKeys(root_, {"RIGHT:down"}), "");
    EXPECT_TRUE(WaitUntil([&] { return white() < 6000; }, 1s));
    ASSERT_EQ(sandbox_SendKeys(root_, {"RIGHT:up"}), "");
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// "GOTO MARKER" on the first of ten favourites: the popup and the list go,
// and the use-as menu stands over the map at the favourite, with nothing of
// the list left on the screen (its scroll bars, its rows under the popup).
// The other nine lie 5 km away, off the map.
TEST_F(RoadProgram, GotoMarkerLeavesTheUseAsMenuOverTheMap)
{
    const std::vector<RoadPoint> road = DriveOnTheMainRoad();
    ASSERT_EQ(road.size(), 30u);
    std::vector<roaduserfiles::MarkerEntry> entries = {{5, road[10].x + 40, road[10].y - 20, "Picnic", "by the road"}};
    for (int32_t n = 1; n < 10; ++n) {
        entries.push_back({1, road[10].x + 5000 + 100 * n, road[10].y, "MARKER0" + std::to_string(n), "far"});
    }
    const roaduserfiles::Bytes markers = roaduserfiles::MarkerList(entries);
    ASSERT_TRUE(Write("/" + std::string(SANDBOX_ROAD_MAP) + "/user/markers/markers.mrk",
                      std::string(markers.begin(), markers.end())));
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE"); })) << Output();
    // The warning closed, the satellites page (no fix) closed, GOTO, the
    // MARKER tab, into the list and onto its row, the popup and its "GOTO
    // MARKER".
    for (const char* key : {"PAGE", "PAGE", "GOTO", "LEFT", "DOWN", "DOWN", "ENTER", "ENTER"}) {
        ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
        ASSERT_TRUE(Settled()) << key;
    }
    CompareScreen("rvx_marker_use_as");
    EXPECT_TRUE(Running());
    kill(program_, SIGTERM);
    EXPECT_EQ(Ended(), 128 + SIGTERM);
}

// ---- Drives over the card's road network ----

// One second of a drive feed: its sentences and where they put the vehicle.
struct FeedSecond {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    double kmh = 0.0;  // the speed over ground in knots, as km/h
};

// The drive tool's feed read back a second at a time (each second starts
// with its RMC sentence).
std::vector<FeedSecond> readFeed(const std::string& text)
{
    std::vector<FeedSecond> seconds;
    for (size_t at = text.find("$GPRMC"); at != std::string::npos;) {
        const size_t next = text.find("$GPRMC", at + 1);
        FeedSecond second;
        second.text = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // $GPRMC,time,A,ddmm.mmmm,N,dddmm.mmmm,E,...
        std::vector<std::string> field;
        std::istringstream parts(second.text.substr(0, second.text.find('*')));
        for (std::string f; std::getline(parts, f, ',');) {
            field.push_back(f);
        }
        if (field.size() > 6) {
            const NvGeoPos geo{std::stod(field[3].substr(0, 2)) + std::stod(field[3].substr(2)) / 60.0,
                               std::stod(field[5].substr(0, 3)) + std::stod(field[5].substr(3)) / 60.0};
            NvMeterPos metres{};
            nv_DegrToMeter(&geo, &metres);
            second.x = metres.x;
            second.y = metres.y;
        }
        if (field.size() > 7) {
            second.kmh = std::stod(field[7]) * 1.852;
        }
        seconds.push_back(std::move(second));
        at = next;
    }
    return seconds;
}

class RoadDrive : public RoadProgram {
protected:
    void TearDown() override
    {
        holder_ = {};
        RoadProgram::TearDown();
    }

    // The drive k5_routefeed writes over the sandbox's network with the
    // options: no waiting at the start, none at the end.
    std::vector<FeedSecond> MakeFeed(std::vector<std::string> options)
    {
        const std::string file = Path("/drive.nmea");
        std::string command;
#ifdef K5_EMULATOR
        // A tool of a cross build runs under the emulator too.
        for (const char* word : {K5_EMULATOR}) {
            command += std::string(word) + " ";
        }
#endif
        command += std::string(K5_ROUTEFEED_TOOL) + " " + root_ + " " + file + " --wait 0 --stay 0";
        for (const std::string& option : options) {
            command += " '" + option + "'";
        }
        command += " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFeed(Read("/drive.nmea"));
    }

    // The trace log's new lines since the last look: how often the line
    // stands in them is added to its count, which is returned.
    int Followed(const std::string& line)
    {
        const std::string log = Read(kTraceLog);
        const size_t end = log.rfind('\n');
        if (end != std::string::npos && end + 1 > followed_) {
            const std::string fresh = log.substr(followed_, end + 1 - followed_);
            for (auto& [watched, count] : counts_) {
                for (size_t at = fresh.find(watched); at != std::string::npos; at = fresh.find(watched, at + 1)) {
                    ++count;
                }
            }
            followed_ = end + 1;
        }
        return counts_[line];
    }
    void Follow(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            counts_.emplace(line, 0);
        }
    }

    // The receiver repeating one second of the feed, once a second, until
    // the next Hold or Drive; paced, the satellites' sentences (from GSA on)
    // come 300 ms after the position's, as a receiver spreads them over the
    // second, so that the program takes the two notices one after the other.
    void Hold(const FeedSecond& second, bool paced = false)
    {
        holder_ = {};
        const int port = OpenSerialPort();
        const size_t split = paced ? std::min(second.text.find("$GPGSA"), second.text.size()) : second.text.size();
        holder_ = std::jthread([port, first = second.text.substr(0, split),
                                rest = second.text.substr(split)](std::stop_token stop) {
            const auto send = [port](const std::string& text) {
                return write(port, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            };
            while (!stop.stop_requested()) {
                if (!send(first)) {
                    return;
                }
                int tenths = 0;
                if (!rest.empty()) {
                    for (; tenths < 3 && !stop.stop_requested(); ++tenths) {
                        std::this_thread::sleep_for(100ms);
                    }
                    if (!send(rest)) {
                        return;
                    }
                }
                for (; tenths < 10 && !stop.stop_requested(); ++tenths) {
                    std::this_thread::sleep_for(100ms);
                }
            }
        });
    }

    // The seconds [from, to) of the feed, each once the program has taken
    // the one before as a position; then the last held. A second the
    // program passes over (its GPS reader hands on no position while the one
    // before is still being handled) is sent again, as the receiver's next
    // would come.
    void Drive(const std::vector<FeedSecond>& feed, size_t from, size_t to)
    {
        holder_ = {};
        const int port = OpenSerialPort();
        for (size_t i = from; i < to && i < feed.size(); ++i) {
            const int taken = Followed(kPosition);
            bool took = false;
            for (int tries = 0; tries < 20 && !took; ++tries) {
                ASSERT_EQ(write(port, feed[i].text.data(), feed[i].text.size()),
                          static_cast<ssize_t>(feed[i].text.size()));
                took = WaitUntil([&] { return Followed(kPosition) > taken; }, 1500ms);
            }
            ASSERT_TRUE(took) << "second " << i << (Running() ? ", running" : ", ended") << LastTraced();
        }
        Hold(feed[std::min(to, feed.size()) - 1]);
        // The held second taken twice: the program is at rest there.
        const int taken = Followed(kPosition);
        ASSERT_TRUE(WaitUntil([&] { return Followed(kPosition) >= taken + 2; }, 30s));
    }

    // The seconds [from, to) of the feed as a receiver sends them, one a
    // second whether or not the program took the one before; then the last
    // held.
    void DriveInTime(const std::vector<FeedSecond>& feed, size_t from, size_t to)
    {
        holder_ = {};
        const int port = OpenSerialPort();
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = from; i < to && i < feed.size(); ++i) {
            std::this_thread::sleep_until(start + std::chrono::seconds(i - from));
            ASSERT_EQ(write(port, feed[i].text.data(), feed[i].text.size()),
                      static_cast<ssize_t>(feed[i].text.size()));
        }
        std::this_thread::sleep_until(start + std::chrono::seconds(std::min(to, feed.size()) - from));
        Hold(feed[std::min(to, feed.size()) - 1]);
    }

    // The trace log's last lines, for a failure's message.
    std::string LastTraced() const
    {
        const std::string log = Read(kTraceLog);
        return "\n..." + log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
    }

    // Keys, each once the program has taken two positions after it (the
    // held receiver's), so that it has been handled.
    void Keys(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys) {
            const int taken = Followed(kPosition);
            ASSERT_EQ(sandbox_SendKeys(root_, {key}), "");
            ASSERT_TRUE(WaitUntil([&] { return Followed(kPosition) >= taken + 2; }, 30s)) << key << LastTraced();
        }
    }

    // The first second of the feed within `metres` map metres of the point
    // (the feed's end when none is).
    static size_t Before(const std::vector<FeedSecond>& feed, const roadmapwriter::Point& p, double metres,
                         size_t from = 0)
    {
        for (size_t i = from; i < feed.size(); ++i) {
            if (std::hypot(feed[i].x - p.x, feed[i].y - p.y) <= metres) {
                return i;
            }
        }
        return feed.size();
    }

    // What the sound device played, read back as the card's English prompt
    // parts (each wave file's bytes whole, in order); "?" where the bytes
    // are no part's, and nothing after it.
    std::vector<std::string> SpokenParts() const
    {
        std::map<std::string, std::string> waves;
        for (const auto& entry : std::filesystem::directory_iterator(Path("/mnt/SD/Audio/En/wave"))) {
            waves[entry.path().stem().string()] = sandbox_ReadFile(entry.path().string());
        }
        const std::string played = Read("/dev/dsp");
        std::vector<std::string> parts;
        for (size_t at = 0; at < played.size();) {
            std::string part = "?";
            size_t length = 0;
            for (const auto& [id, bytes] : waves) {
                if (bytes.size() > length && played.compare(at, bytes.size(), bytes) == 0) {
                    part = id;
                    length = bytes.size();
                }
            }
            parts.push_back(part);
            if (length == 0) {
                break;
            }
            at += length;
        }
        return parts;
    }

    // Whether the parts were spoken in this order (others between them).
    static bool SpokenInOrder(const std::vector<std::string>& spoken, const std::vector<std::string>& parts)
    {
        auto at = spoken.begin();
        for (const std::string& part : parts) {
            at = std::find(at, spoken.end(), part);
            if (at == spoken.end()) {
                return false;
            }
            ++at;
        }
        return true;
    }

    static const SandboxRoad& RoadNamed(const std::string& name, int32_t town)
    {
        const auto& roads = sandbox_RoadMap().roads;
        return *std::find_if(roads.begin(), roads.end(),
                             [&](const SandboxRoad& r) { return r.name == name && (town < 0 || r.town == town); });
    }

    // The program still up at the drive's end, the feed stopped, and the
    // program ended by SIGTERM.
    void EndDrive()
    {
        EXPECT_TRUE(Running());
        holder_ = {};
        kill(program_, SIGTERM);
        EXPECT_EQ(Ended(), 128 + SIGTERM);
    }

    // Started, the start warning closed, the map screen up on the first
    // second of the feed.
    void StartAt(const FeedSecond& first)
    {
        Follow({kPosition, kMapViewActive, kShowRoute, kShowRoute2, kComplete, kClearRoute});
        OpenSerialPort();
        Start();
        ASSERT_TRUE(WaitUntil([&] { return Says("auto-switching to car mode\n"); })) << Output();
        // Keys before the road network is loaded are lost under its wait
        // box: the GUI thread's line says the box is gone.
        ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE*"); }, 60s)) << Output();
        Hold(first);
        // Under load the key may come before the notice is up: it is
        // pressed again until the map screen comes.
        bool up = false;
        for (int tries = 0; tries < 3 && !up; ++tries) {
            ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
            up = WaitUntil([&] { return Followed(kMapViewActive) > 0; }, 40s);
        }
        ASSERT_TRUE(up) << "no map screen";
    }

    // Hauptstrasse 12, Bergdorf: GOTO's address tab, the country list
    // (Svizzera), the city (B, Bergdorf), the street (H, Hauptstrasse), the
    // house number (1, 2) and the use-as menu's "Destination".
    void DestinationHauptstrasse12()
    {
        Keys({"GOTO", "DOWN", "LEFT", "DOWN", "ENTER"});
        Keys({"ENTER", "ENTER", "RIGHT", "RIGHT"});
        Keys({"DOWN", "RIGHT", "RIGHT", "ENTER", "ENTER"});
        Keys({"RIGHT", "RIGHT", "UP", "UP", "ENTER", "ENTER"});
        ASSERT_TRUE(WaitUntil([&] { return Followed(kShowRoute) > 0; }, 60s)) << "no route shown";
    }

    // The last position of the car mode's current route ("x y"), "" with
    // none.
    std::string RouteEnd() const
    {
        std::istringstream lines(Read("/mnt/SD/EuropeMap/user/routes/CAR_CURR.INI"));
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                last = line;
            }
        }
        return last;
    }

    // The junction panel at the bottom of the map screen, its arrival time
    // left out.
    void ComparePanel(const std::string& name)
    {
        CompareScreen(name, {{138, 268, 50, 21}}, {0, 235, SANDBOX_SCREEN_WIDTH, 85});
    }

    // The prompt parts of the turns, the arrival and the re-route.
    static constexpr const char* kTurnRight = "1049";
    static constexpr const char* kTurnLeft = "1052";
    static constexpr const char* kArrived = "1046";
    static constexpr const char* kRouteLeft = "1092";

    static constexpr const char* kPosition = "UINT32 CNewRVXController::HandleUpdatePosition()";
    static constexpr const char* kMapViewActive = "bool CNewRVXController::SetMapViewActive()";
    static constexpr const char* kShowRoute =
        "UINT32 CMapController::ShowRoute(byte&, vector<POINT>&, int, long*, short*, POINT**, short*, POINT**)";
    static constexpr const char* kShowRoute2 =
        "UINT32 CMapController::ShowRoute2(byte&, vector<POINT>&, int, long*, short*, POINT**, short*, POINT**)";
    static constexpr const char* kComplete = "void CNewRVXController::SetRouteNavigationComplete()";
    static constexpr const char* kClearRoute = "UINT32 CMapController::ClearRoute(byte&)";

    std::jthread holder_;
    size_t followed_ = 0;
    std::map<std::string, int> counts_;
};

// A driver in Castelnuovo picks Hauptstrasse 12 in Bergdorf by address: the
// route is computed from the vehicle and drawn on the map; driving it at
// 108 km/h the junction panel announces each turn in order (right onto
// E 11, left onto E 45, right onto Landstrasse 2, the destination), and the
// arrival ends the guidance.
TEST_F(RoadDrive, AnAddressIsDrivenTurnByTurnToTheArrival)
{
    const std::vector<FeedSecond> feed = MakeFeed({"--speed", "108", "--to", "Hauptstrasse@Bergdorf:600"});
    ASSERT_GT(feed.size(), 300u);
    StartAt(feed.front());
    DestinationHauptstrasse12();
    // Twenty seconds on SP 1: the route ahead on the map under the panel.
    Drive(feed, 0, 20);
    CompareScreen("rvx_route_on_the_map", {{138, 268, 50, 21}});
    // The junctions: SP 1 meets E 11 at its end, E 45 leaves the centre for
    // the Bergdorf junction, Hauptstrasse starts in Bergdorf.
    const SandboxRoad& sp1 = RoadNamed("SP 1", -1);
    const SandboxRoad& e45 = RoadNamed("E 45", 4);
    const SandboxRoad& hauptstrasse = RoadNamed("Hauptstrasse", 4);
    struct Turn {
        roadmapwriter::Point at;
        const char* panel;
    };
    const Turn turns[] = {{sp1.points.back(), "rvx_turn_right_onto_e11"},
                          {e45.points.front(), "rvx_turn_left_onto_e45"},
                          {e45.points.back(), "rvx_turn_right_onto_landstrasse2"},
                          {hauptstrasse.points.front(), "rvx_arriving_hauptstrasse"}};
    size_t at = 20;
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.panel);
        const size_t near = Before(feed, turn.at, 250.0, at);
        ASSERT_LT(near, feed.size());
        Drive(feed, at, near + 1);
        ComparePanel(turn.panel);
        at = near + 1;
    }
    // The page key's last page while guided: the next instruction in full,
    // its arrival time left out; the page key again gives the map back.
    Keys({"PAGE"});
    CompareScreen("rvx_next_instruction_page", {{105, 220, 85, 25}});
    Keys({"PAGE"});
    EXPECT_EQ(Followed(kComplete), 0);
    Drive(feed, at, feed.size());
    EXPECT_TRUE(WaitUntil([&] { return Followed(kComplete) == 1; })) << "no arrival";
    EXPECT_TRUE(WaitUntil([&] { return Followed(kClearRoute) >= 1; })) << "the route stays on the map";
    // Spoken: turn right, turn left, turn right, and the arrival.
    const std::vector<std::string> spoken = {kTurnRight, kTurnLeft, kTurnRight, kArrived};
    EXPECT_TRUE(WaitUntil([&] { return SpokenInOrder(SpokenParts(), spoken); }))
        << testing::PrintToString(SpokenParts());
    EndDrive();
}

// The other ways to a destination while the car stands in Castelnuovo,
// each over the route computed before ("Clear Route?", ENTER): the nearest
// fuel station from the point-of-interest categories, and the address used
// before from the recent addresses. Each computes a route from the vehicle
// to the place, which the travel mode's current route keeps last.
TEST_F(RoadDrive, APointOfInterestAndARecentAddressEachBecomeTheDestination)
{
    const std::vector<FeedSecond> feed = MakeFeed({"--to", "Hauptstrasse@Bergdorf:600"});
    ASSERT_GT(feed.size(), 300u);
    StartAt(feed.front());
    DestinationHauptstrasse12();
    ASSERT_TRUE(WaitUntil([&] { return !RouteEnd().empty(); })) << "no current route";
    const std::string address = RouteEnd();
    const auto& pois = sandbox_RoadMap().pois;
    const auto fuel = std::find_if(pois.begin(), pois.end(),
                                   [](const SandboxPoi& p) { return p.name == "Distributore Castelnuovo"; });
    ASSERT_NE(fuel, pois.end());
    const std::string fuelAt = std::to_string(fuel->position.x) + " " + std::to_string(fuel->position.y);
    struct Way {
        const char* name;
        std::vector<std::string> keys;
        std::string end;
        std::vector<std::string> after;
    };
    // NEAR's categories: down into the list, forty more to the fuel
    // stations (category 40); ENTER lists the nearest, ENTER takes the
    // first, and PAGE closes the nearest points' panel after. The address
    // tab: down twice to the first recent address, ENTER and "GOTO
    // ADDRESS". Then "Destination" and "Clear Route?".
    std::vector<std::string> toFuel = {"GOTO", "RIGHT"};
    toFuel.insert(toFuel.end(), 41, "DOWN");
    toFuel.insert(toFuel.end(), {"ENTER", "ENTER"});
    const Way ways[] = {{"point of interest", toFuel, fuelAt, {"PAGE"}},
                        {"recent address", {"GOTO", "DOWN", "DOWN", "ENTER", "ENTER"}, address, {}}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const int shown = Followed(kShowRoute);
        Keys(way.keys);
        Keys({"ENTER", "ENTER"});
        EXPECT_TRUE(WaitUntil([&] { return Followed(kShowRoute) > shown; }, 60s)) << "no route shown";
        EXPECT_TRUE(WaitUntil([&] { return RouteEnd() == way.end; })) << RouteEnd();
        Keys(way.after);
    }
    EndDrive();
}

// The cursor's and the marker list's ways to a destination while the car
// stands at the Castelnuovo junction (its receiver still at 72 km/h):
// - the cursor on the vehicle: the route is computed and, the destination
//   lying within the final announcement's distance, arrived at at once; the
//   map is drawn on after the arrival;
// - a marker far from every road: "No Streets Found", no route;
// - a marker on Via Dante in Montebello: the route to it, its distance and
//   arrival in the junction panel.
TEST_F(RoadDrive, TheCursorAndAMarkerEachBecomeTheDestination)
{
    const std::vector<FeedSecond> feed = MakeFeed({"--to", "Hauptstrasse@Bergdorf:600"});
    ASSERT_GT(feed.size(), 2u);
    const SandboxRoadMap& map = sandbox_RoadMap();
    const SandboxRoad& dante = RoadNamed("Via Dante", 1);
    const roadmapwriter::Point trattoria{(dante.points.front().x + dante.points.back().x) / 2,
                                         (dante.points.front().y + dante.points.back().y) / 2};
    const roadmapwriter::Point field{map.grid.left + 1000, map.grid.bottom + 1000};
    const roaduserfiles::Bytes markers = roaduserfiles::MarkerList(
        {{1, trattoria.x, trattoria.y, "Trattoria", "Via Dante"}, {1, field.x, field.y, "Campo", "in the fields"}});
    ASSERT_TRUE(Write("/" + std::string(SANDBOX_ROAD_MAP) + "/user/markers/markers.mrk",
                      std::string(markers.begin(), markers.end())));
    constexpr const char* kTaken = "bool CNewRVXController::SetLocCase(enumFLAGTYPE)";
    Follow({kTaken});
    StartAt(feed.front());
    const std::vector<Mask> clock{{82, 257, 74, 28}};

    // The cursor at home on the vehicle, ENTER and "Destination".
    Keys({"RIGHT", "ENTER", "ENTER"});
    EXPECT_TRUE(WaitUntil([&] { return Followed(kShowRoute) > 0; }, 60s)) << "no route shown";
    EXPECT_TRUE(WaitUntil([&] { return Followed(kComplete) == 1; })) << "no arrival";
    CompareScreen("rvx_map_after_arrival_at_the_cursor", clock);

    // GOTO, the MARKER tab, into the list and down to its second row,
    // ENTER, "GOTO MARKER" and "Destination": the message, which closes by
    // itself after two seconds.
    Keys({"GOTO", "LEFT", "DOWN", "DOWN", "DOWN", "ENTER", "ENTER"});
    const int shown = Followed(kShowRoute);
    const int taken = Followed(kTaken);
    ASSERT_EQ(sandbox_SendKeys(root_, {"ENTER"}), "");
    ASSERT_TRUE(WaitUntil([&] { return Followed(kTaken) > taken; }));
    std::this_thread::sleep_for(300ms);
    CompareScreen("rvx_marker_no_streets_found", {}, {10, 145, 220, 30});
    const int told = Followed(kPosition);
    ASSERT_TRUE(WaitUntil([&] { return Followed(kPosition) >= told + 3; }, 30s));
    EXPECT_EQ(Followed(kShowRoute), shown);
    EXPECT_EQ(RouteEnd(), "");

    // The first row, "GOTO MARKER" and "Destination".
    Keys({"GOTO", "LEFT", "DOWN", "DOWN", "ENTER", "ENTER", "ENTER"});
    EXPECT_TRUE(WaitUntil([&] { return Followed(kShowRoute) > shown; }, 60s)) << "no route shown";
    const std::string markerAt = std::to_string(trattoria.x) + " " + std::to_string(trattoria.y);
    EXPECT_TRUE(WaitUntil([&] { return RouteEnd() == markerAt; })) << RouteEnd();
    ComparePanel("rvx_marker_destination_panel");
    EndDrive();
}

// The same destination, but the driver goes straight on up SP 2 at the
// Montebello junction: the program re-routes from the vehicle's position
// and heading (on through Montebello and Rivalta), guides over the new route
// (right onto SP 6 at Rivalta) and tells of the arrival.
TEST_F(RoadDrive, LeavingTheRouteReroutesAndGuidesOnToTheArrival)
{
    const std::vector<FeedSecond> feed = MakeFeed(
        {"--speed", "108", "--to", "Hauptstrasse@Bergdorf:600", "--leave-by", "SP 2@Montebello:400"});
    ASSERT_GT(feed.size(), 300u);
    StartAt(feed.front());
    DestinationHauptstrasse12();
    const SandboxRoad& sp2 = RoadNamed("SP 2", -1);
    const SandboxRoad& sp3 = RoadNamed("SP 3", -1);
    const size_t leaving = Before(feed, sp2.points.front(), 30.0);
    ASSERT_LT(leaving, feed.size());
    // Up SP 2 to Montebello's centre: the route is computed again once.
    const size_t montebello = Before(feed, sp2.points.back(), 50.0, leaving);
    Drive(feed, 0, montebello);
    EXPECT_TRUE(WaitUntil([&] { return Followed(kShowRoute2) >= 1; })) << "no re-route";
    // Five seconds on: the new route on the map, its guidance in the panel.
    Drive(feed, montebello, montebello + 5);
    CompareScreen("rvx_rerouted_at_montebello", {{138, 268, 50, 21}});
    const size_t rivalta = Before(feed, sp3.points.back(), 250.0, montebello);
    ASSERT_LT(rivalta, feed.size());
    Drive(feed, montebello + 5, rivalta + 1);
    ComparePanel("rvx_rerouted_turn_right_onto_sp6");
    Drive(feed, rivalta + 1, feed.size());
    EXPECT_TRUE(WaitUntil([&] { return Followed(kComplete) == 1; })) << "no arrival";
    // Spoken: the route left, the new route's turn right onto SP 6, and the
    // arrival.
    const std::vector<std::string> parts = {kRouteLeft, kTurnRight, kArrived};
    EXPECT_TRUE(WaitUntil([&] { return SpokenInOrder(SpokenParts(), parts); }))
        << testing::PrintToString(SpokenParts());
    EndDrive();
}

// A known drive: standing in Castelnuovo, then up SP 1 at 72 km/h (38.9
// knots in the feed) for about a minute and a half, and standing again,
// each second sent when a receiver would send it. The trip data page
// (switched on for the car mode on the information windows page), reset
// before the drive, then shows what the feed implies: the distance of the
// feed's positions in map metres, each step's whole metres as the trip
// computer counts them (2.6 km), the time moving (00:01), and the feed's
// speed as the average and the maximum (72.0 km/h, not half of it).
TEST_F(RoadDrive, TheTripDataOfAKnownDriveAreTheFeeds)
{
    roaduserfiles::SetupFile setup = roaduserfiles::SampleSetup(3);
    // The page's flags are bytes, five travel modes a group, stored as
    // little-endian words: the car mode's of the trip data (group 1) is byte
    // 5, the second of word 1.
    setup.infoWindows[1] |= 1 << 8;
    const roaduserfiles::Bytes bytes = roaduserfiles::Setup(setup);
    ASSERT_TRUE(Write(std::string("/mnt/NAND/rvx/") + SANDBOX_ROAD_SETUP, std::string(bytes.begin(), bytes.end())));
    const std::vector<FeedSecond> feed =
        MakeFeed({"--speed", "72", "--to", "SP 1@Castelnuovo:2620", "--wait", "5", "--stay", "20"});
    ASSERT_GT(feed.size(), 60u);

    // What the feed implies, away from the display's rounding so that the
    // page shows it whatever second the program passes over.
    double metres = 0.0;
    int moving = 0;
    double slowest = 1000.0;
    double fastest = 0.0;
    for (size_t i = 1; i < feed.size(); ++i) {
        if (feed[i].kmh > 0.0) {
            metres += std::hypot(feed[i].x - feed[i - 1].x, feed[i].y - feed[i - 1].y);
            ++moving;
            slowest = std::min(slowest, feed[i].kmh);
            fastest = std::max(fastest, feed[i].kmh);
        }
    }
    EXPECT_NEAR(metres, 2620.0, 20.0);
    EXPECT_GE(moving, 75);
    EXPECT_LE(moving, 105);
    EXPECT_DOUBLE_EQ(slowest, fastest);
    EXPECT_NEAR(fastest, 72.0, 0.05);

    StartAt(feed.front());
    Keys({"PAGE"});
    Keys({"ENTER"});
    DriveInTime(feed, 1, feed.size());
    CompareScreen("rvx_trip_data_after_a_known_drive");
    // Standing, the page stays as it is.
    std::this_thread::sleep_for(3s);
    CompareScreen("rvx_trip_data_after_a_known_drive");
    EndDrive();
}

// Whether the screen is the satellites page: its grey face over most of it
// (the map screen is mostly the map's colours).
bool satellitesPageShown(const Rgb565Image& shot)
{
    const auto grey = std::count(shot.pixels.begin(), shot.pixels.end(), uint16_t{0xBDD7});
    return grey > static_cast<std::ptrdiff_t>(shot.pixels.size() * 3 / 5);
}

// A field of the screen (rows from the top): its pixels, row by row.
std::vector<uint16_t> fieldOf(const Rgb565Image& shot, const ScreenArea& field)
{
    std::vector<uint16_t> pixels;
    for (int y = field.y; y < field.y + field.height; ++y) {
        const auto row = shot.pixels.begin() + static_cast<std::ptrdiff_t>(y * shot.width + field.x);
        pixels.insert(pixels.end(), row, row + field.width);
    }
    return pixels;
}

// The satellites page, switched on among the car mode's information
// windows, visited twice while the receiver stands with a 3D fix: each time
// its date and time fields show the clock set from the receiver's time and
// date, not the placeholders the page shows before the first fix. The two
// fields are left out of the picture.
TEST_F(RoadDrive, TheSatellitesPageShowsTheDateAndTimeOnEveryVisit)
{
    roaduserfiles::SetupFile withSatellites = roaduserfiles::SampleSetup(3);
    // Byte 10 of the information-windows block: the satellites (row 2) in
    // the car mode.
    withSatellites.infoWindows[2] |= 1 << 16;
    const roaduserfiles::Bytes setup = roaduserfiles::Setup(withSatellites);
    ASSERT_TRUE(Write(std::string("/mnt/NAND/rvx/") + SANDBOX_ROAD_SETUP, std::string(setup.begin(), setup.end())));
    const std::vector<FeedSecond> feed = MakeFeed({"--to", "Hauptstrasse@Bergdorf:600"});
    ASSERT_FALSE(feed.empty());
    Follow({kPosition, kMapViewActive});
    OpenSerialPort();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Says("NETWORK_LOAD_COMPLETE*"); }, 60s)) << Output();
    // No fix yet: the warning's key brings the satellites page with its
    // placeholders (the key may come before the warning is up).
    Rgb565Image noFix;
    bool shown = false;
    for (int tries = 0; tries < 3 && !shown; ++tries) {
        ASSERT_EQ(sandbox_SendKeys(root_, {"PAGE"}), "");
        shown = WaitUntil([&] { return Shot(&noFix) && satellitesPageShown(noFix); }, 10s);
    }
    ASSERT_TRUE(shown) << "no satellites page";
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Shot(&noFix));
    // The 3D fix closes the page by itself and brings the map screen.
    Hold(feed.front(), true);
    ASSERT_TRUE(WaitUntil([&] { return Followed(kMapViewActive) > 0; }, 40s)) << "no map screen";
    // The fields' insides, within their frames.
    const ScreenArea date{12, 32, 101, 19};
    const ScreenArea time{137, 32, 86, 19};
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // PAGE through the map screen's views (the first press of the
        // second visit leaves the page).
        Rgb565Image shot;
        shown = false;
        for (int presses = 0; presses < 4 && !shown; ++presses) {
            ASSERT_NO_FATAL_FAILURE(Keys({"PAGE"}));
            shown = Shot(&shot) && satellitesPageShown(shot);
        }
        ASSERT_TRUE(shown) << "no satellites page";
        ASSERT_TRUE(Settled());
        CompareScreen("rvx_satellites_page",
                      {{date.x, date.y, date.width, date.height}, {time.x, time.y, time.width, time.height}});
        ASSERT_TRUE(Shot(&shot));
        // Printed, and not the placeholders "-- --- --" and "--:--:--".
        for (const ScreenArea& field : {date, time}) {
            const std::vector<uint16_t> shown = fieldOf(shot, field);
            EXPECT_NE(std::count(shown.begin(), shown.end(), uint16_t{0x0000}), 0);
            EXPECT_TRUE(shown != fieldOf(noFix, field)) << "the placeholder at x " << field.x;
        }
    }
    EndDrive();
}

} // namespace
