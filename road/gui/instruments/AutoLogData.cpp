// The daily log window's list: the entries of the trip log's lines, their
// stacked heights, the pages read from the log, and the selection moving
// over them.
#include "road/gui/CurrentWindow.h"
#include "road/gui/instruments/AutoLogWin.h"
#include "road/gui/setup/SetupPages.h"
#include "road/userdata/CTripLogReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The one state of the log window: the functions here change it and the drawing code reads it
// through wm_AutoLogWindow.
AUTOLOGWINDOW window;

// The heights are running sums, so a row spans heightBefore to heightTo: rows of 34, 19 and 35
// give 34, 53 and 88, and row 1 lies between 34 and 53.
int32_t heightBefore(int32_t row) { return row <= 0 ? 0 : window.heights[static_cast<size_t>(row - 1)]; }
int32_t heightTo(int32_t row) { return row < 0 ? 0 : window.heights[static_cast<size_t>(row)]; }
int32_t count() { return static_cast<int32_t>(window.entries.size()); }

} // namespace

AUTOLOGWINDOW& wm_AutoLogWindow() { return window; }

void wm_AutoLogHeights()
{
    window.heights.clear();
    int32_t sum = 0;
    for (const AUTOLOGENTRY& entry : window.entries) {
        sum += wm_AutoLogRowHeight(entry);
        window.heights.push_back(sum);
    }
    window.totalHeight = sum;
}

// Replaces the page by the next or previous one and returns 1, or returns 0 with the entries kept.
// It clears the heights, so callers must run wm_AutoLogHeights before using them.
int32_t wm_AutoLogLoadPage(int32_t direction)
{
    const bool loaded = !window.entries.empty();
    int32_t read = 0;
    if (window.reader) {
        TRIPLOG_LINE* slots = window.lines;
        if (direction > 0) {
            uint32_t first = 0;
            if (loaded) {
                // From the last line of a full page reading goes on after it; from a short page
                // the same lines are read again, in case the log has grown.
                first = (window.position + 1) % AUTOLOG_PAGE_LINES == 0 ? slots[AUTOLOG_PAGE_LINES - 1].index + 1
                                                                         : slots[0].index;
            }
            read = std::max(window.reader->ReadLinesForward(slots, first, AUTOLOG_PAGE_LINES), 0);
            // The short page read again with nothing new: at position 3 four lines come back, 3 +
            // 1, so there is no move. A fifth line would count as a new page.
            if (loaded && read != 0 && read != AUTOLOG_PAGE_LINES &&
                read == window.position % AUTOLOG_PAGE_LINES + 1) {
                read = 0;
            }
        } else if (loaded && slots[0].index != 0) {
            read = std::max(window.reader->ReadLinesBackward(slots, slots[0].index, AUTOLOG_PAGE_LINES), 0);
        }
    }
    if (read == 0) {
        return 0;
    }
    window.entries.clear();
    window.heights.clear();
    for (int32_t i = 0; i < read && i < AUTOLOG_LINE_SLOTS; ++i) {
        window.entries.push_back(wm_AutoLogEntry(window.lines[i].text));
    }
    return 1;
}

int32_t wm_AutoLogLoad()
{
    char path[TRIPLOG_PATH_CHARS + 1] = "";
    TRIPLOG_MakeFileName(path, ".log");
    delete window.reader;
    window.reader = new CTripLogReader(path);
    window.closed = 0;
    for (TRIPLOG_LINE& line : window.lines) {
        line = TRIPLOG_LINE{};
        line.index = static_cast<uint32_t>(-1);
    }
    window.entries.clear();
    window.heights.clear();
    wm_AutoLogLoadPage(1);
    wm_AutoLogHeights();
    window.selected = 0;
    window.viewOffset = window.visibleHeight;
    window.contentWidth = AUTOLOG_WIDTH_MIN;
    window.position = 0;
    window.columnPage = 1;
    if (window.totalHeight > 0) {
        return 1;
    }
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    delete window.reader;
    window.reader = nullptr;
    // Tells wm_AutoLogClose that the reader is already released.
    window.closed = 1;
    return 0;
}

std::string wm_AutoLogStartText(const std::string& start)
{
    int hours = 0, minutes = 0, seconds = 0;
    if (wm_Win6GetTimeSetting() == 1 || std::sscanf(start.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) {
        return start;
    }
    // Wrapped into the day: a start near midnight moved by the offset.
    constexpr int kDay = 24 * 60;
    // The second modulo handles negative sums: 0:10 with an offset of -60 gives -50, then 1390,
    // which is 23:10.
    const int total = ((hours * 60 + minutes + wm_Win6GetTimeOffset()) % kDay + kDay) % kDay;
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%2d:%2d", total / 60, total % 60, seconds);
    return text;
}

uint32_t wm_AutoLogColumnLeft()
{
    // The column page stays within 1 to 5, and the width that places the horizontal bar moves with
    // it.
    if (window.columnPage >= 2) {
        --window.columnPage;
        window.contentWidth = std::max(window.contentWidth - AUTOLOG_WIDTH_STEP, AUTOLOG_WIDTH_MIN);
    }
    return 0x80000000u;
}

uint32_t wm_AutoLogColumnRight()
{
    if (window.columnPage <= 4) {
        ++window.columnPage;
        window.contentWidth = std::min(window.contentWidth + AUTOLOG_WIDTH_STEP, AUTOLOG_WIDTH_MAX);
    }
    return 0x80000000u;
}

// The moves of the selection; the window redraws after them (AutoLogWin.cpp).
int32_t wm_AutoLogMoveUp()
{
    const int32_t V = window.visibleHeight;
    if (window.selected > 0) {
        const int32_t s = --window.selected;
        int32_t& O = window.viewOffset;
        if (window.totalHeight > V && heightBefore(s) < O - V) {
            // The view shows the heights from O - V to O. A row ending exactly at its top edge
            // turns a whole view back, so with V 100 and O 200 a row ending at 100 sets O to 100;
            // a row cut by the edge is just brought in whole.
            O = heightTo(s) == O - V ? std::max(O - V, V) : heightBefore(s) + V;
        }
        --window.position;
        return 1;
    }
    if (wm_AutoLogLoadPage(-1) == 0) {
        return 0;
    }
    wm_AutoLogHeights();
    window.selected = count() - 1;
    window.viewOffset = std::max(window.totalHeight, V);
    if (window.entryRange.count > AUTOLOG_PAGE_LINES) {
        --window.position;
    }
    return 2;
}

int32_t wm_AutoLogMoveDown()
{
    const int32_t V = window.visibleHeight;
    int32_t& O = window.viewOffset;
    if (window.selected < count() - 1) {
        const int32_t s = ++window.selected;
        if (window.totalHeight > V && O < heightTo(s)) {
            // The mirror of moving up: a row starting at the lower edge turns a whole view on,
            // capped at the total height; a cut row is aligned to that edge.
            O = heightBefore(s) == O ? std::min(O + V, window.totalHeight) : heightTo(s);
        }
        ++window.position;
        return 1;
    }
    if (wm_AutoLogLoadPage(1) == 0) {
        return 0;
    }
    wm_AutoLogHeights();
    ++window.position;
    // 0 on a fresh page, but the next row when a short page was read again with more lines.
    const int32_t s = window.selected = window.position % AUTOLOG_PAGE_LINES;
    if (s >= count()) {
        window.selected = count() - 1;
    }
    if (s == 0 || heightBefore(s) == O) {
        // Steps in whole views until the row fits: with V 100 a row ending at 240 gives O = 300. V
        // must be positive for the loop to end.
        O = V;
        while (heightTo(window.selected) > O) {
            O += V;
        }
    } else {
        O = std::max(heightTo(window.selected), V);
    }
    return 2;
}
