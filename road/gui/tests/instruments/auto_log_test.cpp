// The daily log window (48) on the real toolkit over a trip log written
// here in the log's own line format: the entries of the lines (a name
// with commas, an empty name), the row heights, paging ten lines at a time
// both ways and picking up lines added to the log, the column pages, the
// start times moved by the time offset, the view opening the window only
// for a day with rows, and the page looked at as a picture.
#include "cmake/k5_test_output_dir.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/instruments/AutoLogWin.h"
#include "road/gui/tests/instruments/instrument_calls.h"
#include "road/gui/tests/instruments/instrument_test.h"
#include "road/gui/wm_windows.h"
#include "road/views/RoadViews.h"
#include "road/userdata/CTripLogReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the daily log window over a real file: TrackLine and WriteLog produce the log,
// wm_AutoLogLoad reads a page from it, and wm_AutoLogProcessKey moves the selection or the column
// page. The window holds up to ten entries; position counts through the whole log, while selected
// is an index into the loaded page. This state sits in the one shared wm_AutoLogWindow(), so the
// fixture clears its entries first and closes it at the end. Loading has to come before opening.
constexpr int32_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

// A track line as the trip log writes it.
std::string TrackLine(const std::string& name, int kind, long metres, int h, int m, int s, long seconds, double avg,
                      double max, char flag)
{
    // snprintf cuts a line that does not fit TRIPLOG_LINE_SIZE, which would lose the last fields
    // and the line end, so names passed here must stay short. The number after the name, 1000 +
    // kind, differs from the kind, so mixing up the two fields is noticed.
    char text[TRIPLOG_LINE_SIZE];
    std::snprintf(text, sizeof text, "%s,%ld,%d,%ld,%02d:%02d:%02d,%ld,%3.2lf,%3.2lf,%c\n", name.c_str(), 1000L + kind,
                  kind, metres, h, m, s, seconds, avg, max, flag);
    return text;
}

class AutoLog : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        ResetInstruments();
        wm_AutoLogWindow().entries.clear();
        // A log of the test's own: the tests run side by side.
        Instruments().tripLogStem = std::string(k5_TestOutputDir()) + "/auto-log-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                    std::to_string(getpid());
        // The path must stay the stem plus .log, the name under which the window looks for the
        // file.
        path_ = Instruments().tripLogStem + ".log";
        std::filesystem::remove(path_);
        ud_Calls().travelMode = 5;
    }
    void TearDown() override
    {
        // Closing comes first, since the window may still hold its reader on the file about to be
        // removed.
        wm_AutoLogClose();
        std::filesystem::remove(path_);
        InstrumentTest::TearDown();
    }
    // The log's 13 head lines and the track lines.
    void WriteLog(const std::vector<std::string>& lines) const
    {
        std::FILE* file = std::fopen(path_.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // Ten named lines here and three dashed ones below, so the rows start at the fourteenth
        // line. Opening with "w" replaces an earlier log, so a second call does not add to the
        // first.
        const char* head[] = {"Date:14Dec2026", "Travel:5400", "Wait:600", "Distance:12345", "Average:8",
                              "Maximum:21", "Records:26", "Altitude:1650", "Ascent:420", "Descent:380"};
        for (const char* line : head) {
            std::fprintf(file, "%s\n", line);
        }
        std::fprintf(file, "----\n----\n----\n");
        for (const std::string& line : lines) {
            std::fputs(line.c_str(), file);
        }
        std::fclose(file);
    }
    void Append(const std::string& line) const
    {
        std::FILE* file = std::fopen(path_.c_str(), "a");
        ASSERT_NE(file, nullptr);
        std::fputs(line.c_str(), file);
        std::fclose(file);
    }
    // The number in the name is the line's index in the log, which lets the tests read a position
    // from a name. It also serves as the minute of the start time, so a count above 60 would write
    // minutes past 59.
    static std::vector<std::string> Roads(int count)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(TrackLine("Road " + std::to_string(i), i % 5, 100 * i, 9, i, 0, 60, 4.5, 9.0, 'A'));
        }
        return lines;
    }
    static const AUTOLOGWINDOW& W() { return wm_AutoLogWindow(); }
    static std::string Selected() { return W().entries[static_cast<size_t>(W().selected)].name; }
    static uint32_t Open()
    {
        if (wm_AutoLogLoad() != 1) {
            return 0;
        }
        return wm_AutoLogOpen();
    }

    std::string path_;
};

TEST(AutoLogEntries, FieldsFromTheEndOfTheLine)
{
    struct Row {
        std::string line;
        std::string name, kind, length, start, duration, average, maximum;
        char flag;
    };
    // Eight fields follow the name and are split off from the end, so the commas in "Via Roma, 12"
    // and "a,,b" stay in the name. A name of 60 characters is cut to 49. The short line gives what
    // it has: Lone as the name, 1 passed over, 2 as the kind, the rest empty and the flag 0.
    const std::string long60(60, 'x');
    const Row rows[] = {
        {TrackLine("Sentiero Alto", 2, 1250, 8, 15, 30, 900, 5.0, 7.25, 'A'), "Sentiero Alto", "2", "1250", "08:15:30",
         "900", "5.00", "7.25", 'A'},
        {TrackLine("Via Roma, 12", 1, 80, 23, 50, 0, 40, 3.5, 4.0, '3'), "Via Roma, 12", "1", "80", "23:50:00", "40",
         "3.50", "4.00", '3'},
        {TrackLine("", 0, 10, 0, 10, 0, 5, 1.0, 2.0, 'A'), "", "0", "10", "00:10:00", "5", "1.00", "2.00", 'A'},
        {TrackLine("a,,b", 4, 1, 1, 2, 3, 4, 0.5, 0.75, 'Z'), "a,,b", "4", "1", "01:02:03", "4", "0.50", "0.75", 'Z'},
        {long60 + ",1,2,3,04:05:06,7,8.00,9.00,A\n", std::string(49, 'x'), "2", "3", "04:05:06", "7", "8.00", "9.00",
         'A'},
        {"Lone,1,2\n", "Lone", "2", "", "", "", "", "", 0},
    };
    for (const Row& row : rows) {
        const AUTOLOGENTRY e = wm_AutoLogEntry(row.line.c_str());
        EXPECT_EQ(e.name, row.name) << row.line;
        EXPECT_EQ(e.kind, row.kind) << row.line;
        EXPECT_EQ(e.length, row.length) << row.line;
        EXPECT_EQ(e.start, row.start) << row.line;
        EXPECT_EQ(e.duration, row.duration) << row.line;
        EXPECT_EQ(e.average, row.average) << row.line;
        EXPECT_EQ(e.maximum, row.maximum) << row.line;
        EXPECT_EQ(e.flag, row.flag) << row.line;
    }
}

TEST(AutoLogEntries, RowHeightsByNameLength)
{
    struct Row {
        size_t characters;
        char flag;
        int32_t height;
    };
    // The heights fit 16 pixels for each started run of 18 characters, plus 3: 18 characters give
    // 19, 19 to 36 give 35, and 37 give 51. Flag A raises anything lower to 34, which is why 18
    // characters take 34 with A but 19 with 3, and why an empty name still gets a row of 34.
    const Row rows[] = {{18, 'A', 34}, {18, '3', 19}, {19, 'A', 35}, {36, 'A', 35}, {37, '3', 51}, {0, 'A', 34},
                        {0, '3', 3}};
    for (const Row& row : rows) {
        AUTOLOGENTRY e;
        e.name.assign(row.characters, 'n');
        e.flag = row.flag;
        EXPECT_EQ(wm_AutoLogRowHeight(e), row.height) << row.characters << " " << row.flag;
    }
}

TEST_F(AutoLog, StartTimesMovedByTheOffsetStayInTheDay)
{
    struct Row {
        int16_t setting, offset;
        const char* stored;
        const char* shown;
    };
    // The offset is in minutes and wraps within the day: 23:50 + 30 is minute 1460, less 1440 is
    // 0:20; 0:10 - 30 is -20, plus 1440 is 23:40. Moved times are padded with blanks instead of
    // zeros. With setting 1 the stored text passes unchanged.
    const Row rows[] = {{0, 30, "23:50:00", " 0:20: 0"},
                        {0, -30, "00:10:00", "23:40: 0"},
                        {0, 90, "08:15:07", " 9:45: 7"},
                        {1, 30, "23:50:00", "23:50:00"}};
    for (const Row& row : rows) {
        Instruments().timeSetting = row.setting;
        Instruments().timeOffset = row.offset;
        EXPECT_EQ(wm_AutoLogStartText(row.stored), row.shown) << row.stored << " " << row.offset;
    }
}

TEST_F(AutoLog, PagesOfTenBothWaysAndLinesAddedLater)
{
    WriteLog(Roads(25));
    ASSERT_EQ(Open(), 0x80000000u);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_AUTO_LOG);
    ASSERT_EQ(W().entries.size(), 10u);
    EXPECT_EQ(Selected(), "Road 0");
    ASSERT_EQ(wm_AutoLogProcessKey(kUp), 0x80000000u);
    EXPECT_EQ(Selected(), "Road 0") << "nothing before the first line";
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(wm_AutoLogProcessKey(kDown), 0x80000000u);
    }
    EXPECT_EQ(Selected(), "Road 9");
    EXPECT_EQ(W().position, 9);
    ASSERT_EQ(wm_AutoLogProcessKey(kDown), 0x80000000u);
    ASSERT_EQ(W().entries.size(), 10u);
    EXPECT_EQ(W().entries[0].name, "Road 10");
    EXPECT_EQ(Selected(), "Road 10");
    EXPECT_EQ(W().position, 10);
    for (int i = 0; i < 14; ++i) {
        ASSERT_EQ(wm_AutoLogProcessKey(kDown), 0x80000000u);
    }
    ASSERT_EQ(W().entries.size(), 5u) << "the last page: lines 20-24";
    EXPECT_EQ(Selected(), "Road 24");
    EXPECT_EQ(W().position, 24);
    ASSERT_EQ(wm_AutoLogProcessKey(kDown), 0x80000000u);
    EXPECT_EQ(Selected(), "Road 24") << "the end of the log";
    EXPECT_EQ(W().entries.size(), 5u);
    // DOWN at the end reads the log again, so a line appended while the window is open joins the
    // page and is selected at once.
    Append(TrackLine("Road 25", 0, 1, 10, 0, 0, 5, 1, 1, 'A'));
    ASSERT_EQ(wm_AutoLogProcessKey(kDown), 0x80000000u);
    EXPECT_EQ(W().entries.size(), 6u) << "the page picks up the line added";
    EXPECT_EQ(Selected(), "Road 25");
    EXPECT_EQ(W().position, 25);
    // Five steps go from 25 to 20; the sixth changes the page and lands on 19.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(wm_AutoLogProcessKey(kUp), 0x80000000u);
    }
    ASSERT_EQ(W().entries.size(), 10u);
    EXPECT_EQ(W().entries[0].name, "Road 10");
    EXPECT_EQ(Selected(), "Road 19") << "back onto the previous page's last line";
    EXPECT_EQ(W().position, 19);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(wm_AutoLogProcessKey(kUp), 0x80000000u);
    }
    EXPECT_EQ(W().entries[0].name, "Road 0");
    EXPECT_EQ(Selected(), "Road 9");
    EXPECT_EQ(W().position, 9);
    EXPECT_GE(W().viewOffset, AUTOLOG_VISIBLE_HEIGHT);
    EXPECT_LE(W().viewOffset, W().totalHeight);
}

TEST_F(AutoLog, ColumnPagesTheHorizontalPositionAndTheControllersKeys)
{
    WriteLog(Roads(3));
    ASSERT_EQ(Open(), 0x80000000u);
    ASSERT_EQ(wm_AutoLogProcessKey(kLeft), 0x80000000u);
    EXPECT_EQ(W().columnPage, 1) << "LEFT on the first page";
    // Each RIGHT adds 53 to the width, giving 293, 346 and 399; the fourth would make 452 but
    // stops at 435. The position grows by 6 and stops at 21 in the same way, and the fifth RIGHT
    // changes nothing.
    const int32_t widths[] = {293, 346, 399, 435, 435};
    const int32_t positions[] = {5, 11, 17, 21, 21};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(wm_AutoLogProcessKey(kRight), 0x80000000u);
        EXPECT_EQ(W().contentWidth, widths[i]) << i;
        EXPECT_EQ(W().horizontalRange.first, positions[i]) << i;
    }
    EXPECT_EQ(W().columnPage, 5) << "RIGHT on the last page";
    ASSERT_EQ(wm_AutoLogProcessKey(kLeft), 0x80000000u);
    EXPECT_EQ(W().columnPage, 4);
    // One step back from the limit is 435 - 53 = 382, not the 399 that page 4 had on the way
    // right.
    EXPECT_EQ(W().contentWidth, 382);
    // PAGE and the further key go to the controller's PAGE handling, GOTO
    // resets the active view; other keys do nothing.
    for (int32_t key : {47, 83, 71, 28, 45}) {
        ASSERT_EQ(wm_AutoLogProcessKey(key), 0x80000000u) << key;
    }
    EXPECT_EQ(Instruments().controllerCalls,
              (std::vector<std::string>{"PagePressedHandler", "PagePressedHandler", "ResetActiveView"}));
    EXPECT_EQ(W().columnPage, 4);
}

TEST_F(AutoLog, TheViewOpensTheWindowOnlyForADayWithRows)
{
    CAutoLogView view;
    view.Initialise(nullptr, nullptr);
    view.SetActiveStatus(true);
    EXPECT_FALSE(view.GetActiveStatus()) << "no log today";
    EXPECT_EQ(W().shown, 0);
    // A refused opening must also give up its reader, or the log would stay held by a window that
    // is not shown.
    EXPECT_EQ(W().reader, nullptr);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    WriteLog({});
    view.SetActiveStatus(true);
    EXPECT_FALSE(view.GetActiveStatus()) << "a log without rows";
    WriteLog(Roads(2));
    view.SetActiveStatus(true);
    EXPECT_TRUE(view.GetActiveStatus());
    EXPECT_EQ(W().shown, 1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_AUTO_LOG);
    view.SetActiveStatus(false);
    EXPECT_EQ(W().shown, 0);
    EXPECT_EQ(W().reader, nullptr);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    // The log has rows again, so the travel mode alone keeps the window closed.
    ud_Calls().travelMode = 3;
    WriteLog(Roads(2));
    view.SetActiveStatus(true);
    EXPECT_EQ(W().shown, 0) << "car mode keeps no daily log";
}

TEST_F(AutoLog, ThePageAsDrawn)
{
    WriteLog({TrackLine("Sentiero delle Creste Alte", 2, 1250, 8, 15, 30, 900, 5.0, 7.25, 'A'),
              TrackLine("Via Roma, 12", 1, 80, 9, 5, 0, 40, 3.5, 4.0, '3'), TrackLine("", 0, 10, 9, 6, 0, 5, 1.0, 2.0, 'A'),
              TrackLine("Pista Nera", 4, 3100, 9, 30, 0, 600, 18.6, 42.0, 'A')});
    ASSERT_EQ(Open(), 0x80000000u);
    // Moves the selection to the second row, so that the picture holds a selected row among
    // unselected ones.
    ASSERT_EQ(wm_AutoLogProcessKey(kDown), 0x80000000u);
    // Rows from the top of the table (y 173 in the area at 2, 97): 35, 19,
    // 35 and 35 pixels; the selected second row on the navy bar, the fourth
    // on the odd rows' band.
    EXPECT_EQ(Fb(2 + 150, 97 + 128), 0x0010);
    EXPECT_EQ(Fb(2 + 150, 97 + 60), 0xBDD7);
    EXPECT_EQ(Fb(2 + 150, 97 + 100), 0xFFFF);
    ExpectReference(Cut(0, 0, 240, 320), "daily_log");
}

} // namespace
