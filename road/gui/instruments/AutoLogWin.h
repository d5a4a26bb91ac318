// The daily log window (48) of the outdoor travel modes: the day's trip
// summary and the trip log's segments in a table of stacked rows, read
// from the log ten lines at a time. The view loads the day's log
// (wm_AutoLogLoad) and opens the window when it holds rows; the key handler
// is wm_AutoLogProcessKey (wm_windows.h).
#pragma once

#include "road/gui/InstrumentWindows.h"
#include "road/gui/PageList.h"
#include "road/userdata/TripLog.h"
#include "ui/wex_sbar.h"

#include <cstdint>
#include <string>
#include <vector>

class CTripLogReader;

// One segment of the log, as the table shows it.
struct AUTOLOGENTRY {
    std::string name;
    std::string kind;          // icon kind 0..4
    std::string length;        // metres
    std::string start;         // hh:mm:ss
    std::string duration;      // seconds
    std::string average;       // km/h
    std::string maximum;       // km/h
    char flag = 0;             // '3': no minimum height, no flag icon
};

constexpr int32_t AUTOLOG_PAGE_LINES = 10;
constexpr int32_t AUTOLOG_LINE_SLOTS = 50;
constexpr int32_t AUTOLOG_VISIBLE_HEIGHT = 173;
constexpr int32_t AUTOLOG_NAME_PIECE = 18;
constexpr int32_t AUTOLOG_WIDTH_MIN = 240;
constexpr int32_t AUTOLOG_WIDTH_MAX = 435;
constexpr int32_t AUTOLOG_WIDTH_STEP = 53;

struct AUTOLOGWINDOW {
    std::vector<AUTOLOGENTRY> entries;
    std::vector<int32_t> heights;      // heights[i]: rows 0..i stacked
    int32_t totalHeight = 0;
    CTripLogReader* reader = nullptr;
    TRIPLOG_LINE lines[AUTOLOG_LINE_SLOTS] = {};
    ScrollRange entryRange{};
    ScrollRange horizontalRange{};
    ScrollBar entryBar{};
    ScrollBar horizontalBar{};
    int32_t selected = 0;
    int32_t position = 0;              // the selected entry's line in the log
    int32_t columnPage = 1;            // 1..5
    int32_t viewOffset = AUTOLOG_VISIBLE_HEIGHT;
    int32_t contentWidth = AUTOLOG_WIDTH_MIN;
    const char* unitText = "";
    int32_t closed = 0;
    int32_t shown = 0;
    int32_t visibleHeight = AUTOLOG_VISIBLE_HEIGHT;
};
AUTOLOGWINDOW& wm_AutoLogWindow();
extern WD AutoLogWD;

// A track line ("%s,%ld,%d,%ld,%02d:%02d:%02d,%ld,%3.2lf,%3.2lf,%c\n"):
// the eight fixed fields from the end, the name whatever lies before them,
// commas and an empty name included; fields of at most 49 characters.
AUTOLOGENTRY wm_AutoLogEntry(const char* line);
// The row's height in the stack: 16 pixels a line of 18 characters plus 3,
// at least 34 unless flagged '3'.
int32_t wm_AutoLogRowHeight(const AUTOLOGENTRY& entry);
void wm_AutoLogHeights();
// wm_AutoLogLoad (InstrumentWindows.h): 1 with rows, else 0 with the
// reader released and the map screen current.
// direction +1 or -1: 1 when lines were read (the entries replaced).
int32_t wm_AutoLogLoadPage(int32_t direction);
// The start time as shown: as stored, or with the time offset's minutes,
// wrapped into a day.
std::string wm_AutoLogStartText(const std::string& start);
uint32_t wm_AutoLogDrawTitle();
uint32_t wm_AutoLogDrawSummary();
uint32_t wm_AutoLogDrawHeader();
uint32_t wm_AutoLogDrawTable();
// The selection one row up or down, the view and the page following: 0
// nothing moved, 1 moved inside the page, 2 onto another page.
int32_t wm_AutoLogMoveUp();
int32_t wm_AutoLogMoveDown();
uint32_t wm_AutoLogPreviousEntry();
uint32_t wm_AutoLogNextEntry();
uint32_t wm_AutoLogColumnLeft();
uint32_t wm_AutoLogColumnRight();
