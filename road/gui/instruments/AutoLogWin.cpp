// The daily log page: title, the day's summary, the table header and the
// stacked rows of the log's segments, with its scroll bars and keys.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/devices.h"
#include "road/core/lang_string.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/instruments/AutoLogWin.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CTripLogReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using listwin::barPart;

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kSummaryFace = 0xFF9E;

// Indexes into kAreas, so the two must keep the same order. Within the window y grows upwards: the
// title has the highest y and the summary the lowest.
constexpr int32_t kTableArea = 0;
constexpr int32_t kSummaryArea = 1;
constexpr int32_t kTitleArea = 2;
constexpr int32_t kHeaderArea = 3;
constexpr uint8_t kIconTable = rvxbmp::kLogTable;
constexpr uint8_t kFlagIcon = rvxbmp::kLogFlag;
constexpr int32_t kHorizontalRange = 48;
constexpr int32_t kHorizontalPage = 27;
constexpr int32_t kCharWidth = 9;

// Language text ids indexed by the code that the formatting functions hand back; unitText checks
// the range.
constexpr int32_t kUnitTexts[6] = {18, 114, 94, 93, 160, 89};

const WnInit kWindow = panel_FramedWindow(240, 320, kPanelColours);
const DrawAreaInit kAreas[4] = {
    {{2, 97, 221, 173, 0x02000001u, kWhite, kBlack}, kBlack, kBlack, kFace, kBlack, kWhite, kBlack},
    {{2, 2, 236, 80, 0x02000001u, kSummaryFace, kBlack}, kBlack, kBlack, kFace, kBlack, kSummaryFace, kBlack},
    {{2, 297, 237, 23, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kBlack},
    {{2, 271, 237, 20, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kBlack},
};
constexpr BitmapInit arrow(int32_t x, int32_t y, uint8_t image)
{
    return BitmapInit{{x, y, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, listwin::kArrowTable, image, {0, 0}, 1,
                      kFace};
}
const BitmapInit kArrows[4] = {arrow(227, 257, 0), arrow(227, 99, 1), arrow(6, 85, 2), arrow(227, 85, 3)};
// 0-4 the vertical bar (frame, buttons, track, thumb), 5-9 the horizontal
// one, 10 and 11 the title and header bands.
const RectangleInit kRectangles[12] = {
    barPart(223, 97, 15, 171),  barPart(223, 254, 15, 14), barPart(223, 97, 15, 14), barPart(223, 111, 15, 143),
    barPart(223, 226, 15, 28, true), barPart(2, 82, 236, 14), barPart(2, 82, 14, 14), barPart(224, 82, 14, 14),
    barPart(16, 82, 208, 14), barPart(16, 82, 28, 14, true), barPart(0, 295, 240, 25), barPart(0, 269, 240, 24),
};

uint32_t pixels[240 * 320 / 2];
Widget areaWidgets[4];
DrawAreaControl areaControls[4];
Widget arrowWidgets[4];
BitmapControl arrowControls[4];
Widget rectangleWidgets[12];
RectangleControl rectangleControls[12];
WinInitInfo info;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_RECTANGLE, 12, kRectangles, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, 4, kArrows, arrowWidgets, arrowControls);
    panel_Place(&info, WK_DRAW_AREA, 4, kAreas, areaWidgets, areaControls);
    return &info;
}

// Sets the window up once but does not create it; wm_AutoLogOpen calls Create at each opening.
CWin& handle()
{
    static CWin win;
    static bool made = false;
    if (!made) {
        made = true;
        win.Init(&AutoLogWD, describe(), 0, 0, &scrfull);
    }
    return win;
}

AUTOLOGWINDOW& W() { return wm_AutoLogWindow(); }

// Metric when there is no controller, so the drawing code needs no check of its own.
uint16_t unitsMode()
{
    CNewRVXController* controller = GetController();
    return controller ? controller->GetNavigatorUnitsMode() : UNITS_METRIC;
}

// Asked of the controller at each call, so a redraw shows the current totals; without a controller
// all fields are zero.
TRIPLOG_SUMMARY routeSummary()
{
    TRIPLOG_SUMMARY summary{};
    if (CNewRVXController* controller = GetController()) {
        controller->AttachTripLog(summary);
    }
    return summary;
}

// The unit text of a formatting's code, kept as the window's unit text.
const char* unitText(int16_t code)
{
    // One buffer serves all calls: the text must be printed or copied before the next call
    // overwrites it. It is static because the window keeps a pointer to it. A code outside 0 to 5
    // gives an empty text.
    static char text[LANG_STRING_BUFFER];
    const char* source = code >= 0 && code < 6 ? get_lang_string(kUnitTexts[code]) : "";
    std::snprintf(text, sizeof text, "%s", source);
    W().unitText = text;
    return text;
}

// A language text cut to at most the characters given.
std::string cut(int32_t textId, size_t characters) { return std::string(get_lang_string(textId)).substr(0, characters); }

// Colour 9 is set before the area is cleared with it; colour 10 is the one that later text and
// rectangles are drawn in, so callers change it again as they go.
void background(AreaSteps& paint, uint16_t colour, uint16_t drawing)
{
    paint.colour(9, colour);
    paint.colour(10, drawing);
    paint.step([&] { return WN_DAClearAll(paint.frame, paint.area, &scrfull); });
}

void transparent(AreaSteps& paint, uint16_t colour)
{
    WinTransparency transparency{1, colour};
    paint.step([&] { return WN_DASetTransparency(paint.frame, paint.area, &transparency); });
}

void icon(AreaSteps& paint, int32_t x, int32_t y, uint8_t image)
{
    DaBitmap bitmap{kIconTable, image, 1, 1};
    paint.step([&] { return WN_DADrawBitmap(paint.frame, paint.area, x, y, &bitmap, &scrfull); });
}

// A length, speed or whole number with its unit text as the table and the
// summary show them.
std::string lengthText(double metres, int16_t& code)
{
    char text[32] = "";
    fmt_LengthWithUnit(metres, unitsMode(), code, text, sizeof text);
    return text;
}
std::string speedText(float kmh, int16_t& code)
{
    char text[32] = "";
    fmt_Speed(kmh, unitsMode(), code, text, sizeof text);
    return text;
}
// Climb, descent and altitude: metres, or feet in imperial units.
long heightValue(int32_t metres)
{
    // Rounded to the nearest foot: 100 metres give 328.
    return unitsMode() == UNITS_IMPERIAL ? std::lround(metres / 0.3048) : metres;
}

// Seconds are dropped and hours do not wrap at a day: 5430 gives 01:30 and 90000 gives 25:00.
std::string hoursMinutes(int32_t seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
    return text;
}

// The summary is left out for moves within a page and for column changes, which do not alter it.
// The drawing stands between Refresh(0) and Refresh(1).
uint32_t redraw(bool summary)
{
    PanelSteps steps;
    steps.step([] { return handle().Refresh(0); });
    steps.step([] { return wm_AutoLogDrawTable(); });
    steps.step([] { return wm_AutoLogDrawHeader(); });
    if (summary) {
        steps.step([] { return wm_AutoLogDrawSummary(); });
    }
    steps.step([] { return wm_AutoLogDrawTitle(); });
    steps.step([] { return handle().Refresh(1); });
    return steps.failed() ? steps.result : 0x80000000u;
}

// Turns the content width into the bar's character steps: 18 pixels above the minimum width is
// position 2.
int32_t horizontalPosition() { return (W().contentWidth - AUTOLOG_WIDTH_MIN) / kCharWidth; }

void setUpBars()
{
    const TRIPLOG_SUMMARY summary = routeSummary();
    // At least 1, so that a log with no records still gives the bar a range. wm_AutoLogMoveUp
    // reads this count too.
    W().entryRange = {std::max(summary.recordCount, 1), 1, W().selected, 0, 0, 1};
    W().horizontalRange = {kHorizontalRange, kHorizontalPage, 0, 0, 0, 1};
    listwin::attachBars(&AutoLogWD, &W().entryBar, &W().entryRange, &W().horizontalBar, &W().horizontalRange);
}

// The position goes into the range first, because the bar is set up again from the range. The
// bar's address decides between the vertical and the horizontal layout.
void setBar(ScrollBar* bar, ScrollRange* range, int32_t position)
{
    range->first = position;
    ScrollBar_Init(bar, bar == &W().entryBar ? PAGELIST_VERTICAL_BAR : PAGELIST_HORIZONTAL_BAR, range);
}

} // namespace

WD AutoLogWD;

uint32_t wm_AutoLogDrawTitle()
{
    AreaSteps paint(&AutoLogWD, kTitleArea);
    background(paint, kFace, kBlack);
    transparent(paint, kFace);
    paint.print(2, 15, 3, get_lang_string(265));
    TRIPLOG_SUMMARY summary = routeSummary();
    // strnlen keeps the copy inside the array even if the date fills it without a terminator.
    // Newlines are then removed so that the date prints as one line.
    std::string date(summary.date, strnlen(summary.date, sizeof summary.date));
    date.erase(std::remove(date.begin(), date.end(), '\n'), date.end());
    paint.print(2, 120, 3, date.c_str());
    return paint.done();
}

uint32_t wm_AutoLogDrawSummary()
{
    const TRIPLOG_SUMMARY s = routeSummary();
    const bool feet = unitsMode() == UNITS_IMPERIAL;
    AreaSteps paint(&AutoLogWD, kSummaryArea);
    background(paint, kSummaryFace, kBlack);
    transparent(paint, kSummaryFace);
    paint.print(2, 10, 63, get_lang_string(266));
    struct Row {
        int32_t text;
        size_t characters;
        int32_t labelX, y, valueX;
    };
    const Row rows[8] = {{267, 5, 6, 48, 50},    {268, 6, 6, 32, 50},    {269, 4, 6, 16, 50},
                         {277, 5, 6, 0, 50},     {278, 7, 108, 48, 168}, {275, 9, 108, 32, 178},
                         {276, 9, 108, 16, 178}, {274, 10, 108, 0, 183}};
    for (const Row& row : rows) {
        paint.print(1, row.labelX, row.y, cut(row.text, row.characters).c_str());
    }
    const char* heightUnit = feet ? "ft" : get_lang_string(94);
    // Copied because more language texts are fetched before its last use, so nothing depends on
    // how long the returned pointer stays valid.
    const std::string heightUnitText = heightUnit;
    int16_t code = 0;
    std::string text = lengthText(s.distance, code);
    paint.print(1, 50, 48, text.c_str());
    // Uses the code the distance was just formatted with; the speeds below overwrite the same
    // variable.
    paint.print(1, 85, 48, unitText(code));
    paint.print(1, 50, 32, hoursMinutes(s.travelTime).c_str());
    paint.print(1, 90, 32, get_lang_string(283));
    paint.print(1, 50, 16, hoursMinutes(s.waitTime).c_str());
    paint.print(1, 90, 16, get_lang_string(283));
    char number[24];
    std::snprintf(number, sizeof number, "%ld", heightValue(s.ascent));
    paint.print(1, 50, 0, number);
    paint.print(1, 85, 0, heightUnitText.c_str());
    std::snprintf(number, sizeof number, "%ld", heightValue(s.descent));
    paint.print(1, 168, 48, number);
    paint.print(1, 203, 48, heightUnitText.c_str());
    text = speedText(s.averageSpeed, code);
    paint.print(1, 178, 32, (text + unitText(code)).c_str());
    text = speedText(s.maximumSpeed, code);
    paint.print(1, 178, 16, (text + unitText(code)).c_str());
    std::snprintf(number, sizeof number, "%ld", heightValue(s.maximumAltitude));
    paint.print(1, 183, 0, number);
    paint.print(1, 218, 0, heightUnitText.c_str());
    return paint.done();
}

uint32_t wm_AutoLogDrawHeader()
{
    const bool imperial = unitsMode() == UNITS_IMPERIAL;
    AreaSteps paint(&AutoLogWD, kHeaderArea);
    background(paint, kFace, kBlack);
    transparent(paint, kNavy);
    paint.step([] { return WN_DASetGMode(&AutoLogWD, kHeaderArea, 0, &scrfull); });
    paint.print(2, 35, 2, cut(99, 4).c_str());
    auto unit = [&](int32_t text, size_t characters, int32_t x) {
        const std::string shown = cut(text, characters);
        // Static because the window keeps a pointer to this text after the function returns.
        static char kept[LANG_STRING_BUFFER];
        std::snprintf(kept, sizeof kept, "%s", shown.c_str());
        W().unitText = kept;
        paint.print(1, x, 2, kept);
    };
    // The cases must match the switch in wm_AutoLogDrawTable, or a heading would stand over
    // another column's values. The default is column page 5, the start time.
    switch (W().columnPage) {
    case 1:
        paint.print(2, 150, 2, cut(271, 6).c_str());
        unit(imperial ? 93 : 94, 2, 210);
        break;
    case 2:
        paint.print(2, 160, 2, get_lang_string(272));
        break;
    case 3:
    case 4:
        paint.print(2, 120, 2, get_lang_string(W().columnPage == 3 ? 275 : 276));
        unit(imperial ? 89 : 160, 4, 202);
        break;
    default:
        paint.print(2, 160, 2, cut(270, 5).c_str());
        break;
    }
    return paint.done();
}

// Draws the rows that meet the view, from the top down. The view is the stretch of stacked heights
// from O - V to O, and y is the upper edge of the row being drawn, so each row starts where the
// one before ended.
uint32_t wm_AutoLogDrawTable()
{
    AUTOLOGWINDOW& w = W();
    if (w.entries.empty()) {
        return 0x80000000u;
    }
    const int32_t n = static_cast<int32_t>(w.entries.size());
    const int32_t V = w.visibleHeight;
    const int32_t O = w.viewOffset;
    auto B = [&](int32_t i) { return w.heights[static_cast<size_t>(i)]; };
    AreaSteps paint(&AutoLogWD, kTableArea);
    background(paint, kWhite, kBlack);
    transparent(paint, kNavy);
    paint.step([] { return WN_DASetGMode(&AutoLogWD, kTableArea, 0, &scrfull); });
    int32_t first = 0;
    // Skips rows ending at or above the view's top edge. Stopping at n - 1 leaves at least one row
    // to draw.
    while (first < n - 1 && B(first) <= O - V) {
        ++first;
    }
    int32_t last = first;
    // Goes on to the row that reaches the view's lower edge, or to the last row when the page is
    // shorter than the view.
    while (last < n - 1 && B(last) < O) {
        ++last;
    }
    // When a row ends exactly at O the rows are aligned to the bottom and the first may be cut at
    // the top. With V 60, O 105 and rows of 35, first is 1 and y is 105 - 35 = 70, so row 1 loses
    // its upper 10 pixels and row 2 ends at 0. Otherwise the first row starts whole at the top.
    int32_t y = B(last) == O ? O - (first == 0 ? 0 : B(first - 1)) : V;
    for (int32_t j = first; j <= last && !paint.failed(); ++j) {
        const AUTOLOGENTRY& e = w.entries[static_cast<size_t>(j)];
        const auto length = static_cast<int32_t>(e.name.size());
        const int32_t lines = (length + AUTOLOG_NAME_PIECE - 1) / AUTOLOG_NAME_PIECE;
        const int32_t h = (lines - 1) * 16 + 19;
        // Rows with flag '3' get no flag icon, so they need no room for a second icon below the
        // kind's.
        const bool flagged = e.flag == '3';
        // k is the height of the icon cell and sets where the next row starts; m is the height of
        // the stripe and the selection. A one-line name has h = 19: with flag '3' the next row
        // starts 19 lower, without it 35 lower, which leaves room for both icons.
        const int32_t k = flagged ? h - 1 : (h < 35 ? 34 : h - 1);
        const int32_t m = flagged ? h : (h <= 34 ? 34 : h);
        const int32_t bottom = y - k - 1;
        paint.colour(10, kFace);
        paint.rectangle(1, bottom, 15, k);
        // Every second row of the page is shaded. The row's index decides, not its place on the
        // screen, so the stripes move with the rows when the view scrolls.
        if (j % 2 == 1 && y > 1) {
            paint.rectangle(17, y - m - 1, 204, m);
        }
        transparent(paint, kGrey);
        // An empty kind becomes -1 and draws no icon; atoi would make it 0, which is an icon of
        // its own.
        const int kind = e.kind.empty() ? -1 : std::atoi(e.kind.c_str());
        if (kind >= 0 && kind <= 2) {
            icon(paint, 4, y - 16, static_cast<uint8_t>(kind));
        } else if (kind == 3 || kind == 4) {
            icon(paint, 2, y - 18, static_cast<uint8_t>(kind));
        }
        if (!flagged) {
            icon(paint, 4, bottom + 4, kFlagIcon);
        }
        uint16_t ink = kBlack;
        // Painted after the stripe and before the text, so that it covers the one and lies under
        // the other.
        if (j == w.selected && y > 3) {
            paint.colour(10, kNavy);
            paint.rectangle(17, y - m, 203, m);
            ink = kYellow;
        }
        // The rectangles used the same colour slot, so the ink must be set again before printing.
        paint.colour(10, ink);
        int32_t ty = y;
        // An empty name still takes one pass, because the column's value is printed with the first
        // piece. Further pieces continue the name 16 pixels lower each.
        for (int32_t piece = 0; piece * AUTOLOG_NAME_PIECE < std::max(length, 1); ++piece) {
            ty -= 16;
            // Name lines that would fall below the area are left out.
            if (ty > 1) {
                paint.print(1, 17, ty, e.name.substr(static_cast<size_t>(piece * AUTOLOG_NAME_PIECE),
                                                     AUTOLOG_NAME_PIECE).c_str());
            }
            if (piece != 0) {
                continue;
            }
            int16_t code = 0;
            std::string value;
            // The numbers come as the log's text; an empty field reads as 0 and is shown as a zero
            // value.
            switch (w.columnPage) {
            case 1:
                value = lengthText(std::atof(e.length.c_str()), code);
                value += unitText(code);
                break;
            case 2: {
                const int32_t seconds = std::atoi(e.duration.c_str());
                char text[32];
                std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
                value = text;
                break;
            }
            case 3:
            case 4:
                value = speedText(static_cast<float>(std::atof((w.columnPage == 3 ? e.average : e.maximum).c_str())),
                                  code);
                value += unitText(code);
                break;
            default:
                value = wm_AutoLogStartText(e.start);
                break;
            }
            paint.print(1, 160, ty, value.c_str());
        }
        y = bottom;
    }
    return paint.done();
}

// Shows the entries that wm_AutoLogLoad has put in the window; it reads no log lines itself. The
// bars are attached to the frame once it is created and before it is shown.
uint32_t wm_AutoLogOpen()
{
    AUTOLOGWINDOW& w = W();
    CWin& win = handle();
    PanelSteps steps;
    steps.step([&] { return win.Create(); });
    if (steps.failed()) {
        return steps.result;
    }
    setUpBars();
    AutoLogWD.owner = 0;
    steps.step([&] { return win.Show(); });
    if (steps.failed()) {
        return steps.result;
    }
    // Set before the drawing, so that wm_AutoLogClose still hides the window and frees the reader
    // if the drawing fails.
    w.shown = 1;
    const uint32_t drawn = redraw(true);
    wm_SetCurrentWindow(WINID_AUTO_LOG);
    return drawn;
}

// Does nothing when the window is not shown, so a second call is harmless. A fatal result of
// hiding is returned only after the reader is released and the map screen is current.
uint32_t wm_AutoLogClose()
{
    AUTOLOGWINDOW& w = W();
    if (!w.shown) {
        return 0x80000000u;
    }
    const KtxStatus hidden = handle().Hide();
    static const int kKeys[] = {78, 74, 77, 75, 72, 80, 28, 45, 45, 49, 50, 22, 23, -1};
    keypad_set_keymap(60, 300, kKeys);
    // The reader belongs to the window state; the closed mark keeps it from being released again.
    if (!w.closed) {
        delete w.reader;
        w.reader = nullptr;
        w.closed = 1;
    }
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    w.shown = 0;
    return ktx_IsFatal(hidden) ? hidden : 0x80000000u;
}

uint32_t wm_AutoLogPreviousEntry()
{
    const int32_t moved = wm_AutoLogMoveUp();
    if (moved == 0) {
        return 0x80000000u;
    }
    // 2 means another page was loaded, so the horizontal bar and the summary are renewed too; 1 is
    // a move within the page.
    if (moved == 2) {
        setBar(&W().horizontalBar, &W().horizontalRange, horizontalPosition());
    }
    setBar(&W().entryBar, &W().entryRange, W().position);
    return redraw(moved == 2);
}

uint32_t wm_AutoLogNextEntry()
{
    const int32_t moved = wm_AutoLogMoveDown();
    if (moved == 0) {
        return 0x80000000u;
    }
    if (moved == 2) {
        setBar(&W().horizontalBar, &W().horizontalRange, horizontalPosition());
        // Takes the record count afresh, as the log may have grown. It must come before the next
        // setBar, which puts the entry bar at the position in the whole log instead of the row on
        // the page.
        setUpBars();
    }
    setBar(&W().entryBar, &W().entryRange, W().position);
    return redraw(moved == 2);
}

// The selection and column keys are handled here; the page and view keys go to the controller and
// do nothing without one.
uint32_t wm_AutoLogProcessKey(int32_t key)
{
    CNewRVXController* controller = GetController();
    switch (key) {
    case 47:
    case 83:
        return controller ? controller->PagePressedHandler() : 0x80000000u;
    case 71:
        return controller ? controller->ResetActiveView() : 0x80000000u;
    case 72:
        return wm_AutoLogPreviousEntry();
    case 80:
        return wm_AutoLogNextEntry();
    case 75:
    case 77:
        key == 75 ? wm_AutoLogColumnLeft() : wm_AutoLogColumnRight();
        // The bar follows the content width that the column move has just changed, so it is set
        // after the move and before the redraw.
        setBar(&W().horizontalBar, &W().horizontalRange, horizontalPosition());
        return redraw(false);
    default:
        return 0x80000000u;
    }
}
