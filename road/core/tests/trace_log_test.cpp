// The trace and GPS logs: switched by the log settings, numbered in their
// folders from "./charts.ini", and the trace stream closed under traces
// from another thread.
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "road/core/trace_log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSignature = "void CNewRVXController::DeleteViews()";

// The working directory and the sandbox root in a fresh folder, the logs
// closed and switched off around each test.
class Logs : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(dir_.path());
        setenv("K5_ROOT", dir_.path().c_str(), 1);
    }
    void TearDown() override
    {
        g_bTraceLog = 1;
        g_bGpsLog = 1;
        close_logs();
        g_bTraceLog = 0;
        g_bGpsLog = 0;
        unsetenv("K5_ROOT");
        fs::current_path(previous_);
    }
    void Charts(const std::string& text) { core_WriteFile(dir_ / "charts.ini", text); }
    std::string Path(const std::string& name) const { return dir_ / name; }
    // The files of a folder of the sandbox, by name.
    std::vector<std::string> Files(const std::string& folder) const
    {
        std::vector<std::string> names;
        if (fs::is_directory(Path(folder))) {
            for (const auto& entry : fs::directory_iterator(Path(folder))) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    CoreTempDir dir_;
    fs::path previous_;
};

TEST_F(Logs, SwitchedOffTheyCreateNothing)
{
    Charts("[TRACELOG]\nPath=logs\n[GPSLOG]\nPath=logs\n");
    fs::create_directory(Path("logs"));
    open_trace_log();
    open_gps_log();
    trace_function(kSignature);
    g_GpsLog.WriteLine("$GPGGA");
    EXPECT_TRUE(Files("logs").empty());
    EXPECT_FALSE(fs::exists(Path("mnt")));
}

TEST_F(Logs, EachRunTakesTheFirstFreeNumber)
{
    Charts("[TRACELOG]\nPath=logs\n[GPSLOG]\nPath=logs\n");
    core_WriteFile(Path("logs/rvxlog1.txt"), "one");
    core_WriteFile(Path("logs/rvxlog2.txt"), "two");
    core_WriteFile(Path("logs/GpsLog_1.log"), "one");
    g_bTraceLog = 1;
    g_bGpsLog = 1;
    open_trace_log();
    open_gps_log();
    trace_function(kSignature);
    trace_function("CMapView::Update(enumWHATCHANGED)");
    g_GpsLog.WriteLine("$GPGGA,120000,4530.0000,N,01015.0000,E,1,08,1.0,100.0,M,,,,*00");
    EXPECT_EQ(Files("logs"), (std::vector<std::string>{"GpsLog_1.log", "GpsLog_2.log", "rvxlog1.txt",
                                                        "rvxlog2.txt", "rvxlog3.txt"}));
    // Each line flushed as it is written.
    EXPECT_EQ(core_ReadFile(Path("logs/rvxlog3.txt")),
              std::string(kSignature) + " \nCMapView::Update(enumWHATCHANGED) \n");
    EXPECT_EQ(core_ReadFile(Path("logs/GpsLog_2.log")),
              "$GPGGA,120000,4530.0000,N,01015.0000,E,1,08,1.0,100.0,M,,,,*00\n");
    EXPECT_EQ(core_ReadFile(Path("logs/rvxlog1.txt")), "one");
    close_logs();
    trace_function("after the close");
    g_GpsLog.WriteLine("after the close");
    EXPECT_EQ(core_ReadFile(Path("logs/rvxlog3.txt")),
              std::string(kSignature) + " \nCMapView::Update(enumWHATCHANGED) \n");
    EXPECT_EQ(Files("logs").size(), 5u);
}

TEST_F(Logs, TheFolderComesFromChartsIni)
{
    const struct {
        const char* charts;     // null: no charts.ini
        const char* file;       // the first trace log, in the sandbox
    } cases[] = {
        {"[TRACELOG]\nPath=\n", "mnt/SD/LogFiles/rvxlog1.txt"},
        {nullptr, "mnt/SD/LogFiles/rvxlog1.txt"},
        {"[GPSLOG]\nPath=gps\n", "mnt/SD/LogFiles/rvxlog1.txt"},
        {"[TRACELOG]\nPath=/mnt/SD/traces\n", "mnt/SD/traces/rvxlog1.txt"},
        {"[TRACELOG]\nPath=traces/\n", "traces/rvxlog1.txt"},
    };
    g_bTraceLog = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charts ? c.charts : "no charts.ini");
        fs::remove(Path("charts.ini"));
        if (c.charts) {
            Charts(c.charts);
        }
        for (const char* folder : {"mnt/SD/LogFiles", "mnt/SD/traces", "traces"}) {
            fs::remove_all(Path(folder));
            fs::create_directories(Path(folder));
        }
        open_trace_log();
        trace_function(kSignature);
        close_logs();
        EXPECT_EQ(core_ReadFile(Path(c.file)), std::string(kSignature) + " \n");
    }
}

TEST_F(Logs, WithEveryNumberTakenTracingStaysSilent)
{
    for (int n = 1; n <= 999; ++n) {
        core_WriteFile(Path("logs/rvxlog" + std::to_string(n) + ".txt"), "");
    }
    // Nor is a missing folder made.
    Charts("[TRACELOG]\nPath=logs\n[GPSLOG]\nPath=missing\n");
    g_bTraceLog = 1;
    g_bGpsLog = 1;
    open_trace_log();
    open_gps_log();
    trace_function(kSignature);
    g_GpsLog.WriteLine("$GPGGA");
    EXPECT_EQ(Files("logs").size(), 999u);
    EXPECT_FALSE(fs::exists(Path("logs/rvxlog1000.txt")));
    EXPECT_EQ(core_ReadFile(Path("logs/rvxlog999.txt")), "");
    EXPECT_FALSE(fs::exists(Path("missing")));
}

// Another thread traces on while the logs close: every line in the file is
// whole and nothing is written after the close.
TEST_F(Logs, TracesFromAnotherThreadDuringTheClose)
{
    Charts("[TRACELOG]\nPath=logs\n");
    fs::create_directory(Path("logs"));
    g_bTraceLog = 1;
    open_trace_log();
    std::atomic<bool> closed{false};
    std::atomic<int> traced{0};
    std::thread tracer([&] {
        // Tracing goes on for as many lines after the close as before it.
        int afterClose = 0;
        while (afterClose < 2000) {
            trace_function(kSignature);
            ++traced;
            afterClose += closed ? 1 : 0;
        }
    });
    while (traced < 2000) {
        std::this_thread::yield();
    }
    close_logs();
    const std::string atClose = core_ReadFile(Path("logs/rvxlog1.txt"));
    closed = true;
    tracer.join();
    EXPECT_EQ(core_ReadFile(Path("logs/rvxlog1.txt")), atClose);
    std::istringstream lines(atClose);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line, std::string(kSignature) + " ");
        ++count;
    }
    EXPECT_GE(count, 2000);
    EXPECT_EQ(atClose.back(), '\n');
}

} // namespace
