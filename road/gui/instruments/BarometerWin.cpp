// The barometer page: the current pressure, the forecast symbol and the
// pressure graph over the sample history with its scale, hour grid and
// day marks.
#include "road/gui/instruments/BarometerWin.h"

#include "platform/ut_date.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/core/thread_clock.h"
#include "road/gui/CWin.h"
#include "road/gui/DateArithmetic.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupPages.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_updfield.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace {

// Colours are 16-bit values with five bits of red, six of green and five of blue, which is why
// blue alone is 0x001F.
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlue = 0x001F;

// These indices follow the order of kAreas and the single kField, so reordering the widgets means
// changing them too.
constexpr int32_t kForecastArea = 0;
constexpr int32_t kGraphArea = 1;
constexpr int32_t kPressureField = 0;

// The plot inside the graph area.
constexpr int32_t kLeft = 40;
constexpr int32_t kRight = 200;
constexpr int32_t kBottom = 30;
constexpr int32_t kTop = 180;
constexpr int32_t kPlotWidth = kRight - kLeft;
constexpr int32_t kPlotHeight = kTop - kBottom;
constexpr int32_t kColumns = 6;
constexpr int32_t kRows = 6;
// 150 / 6 = 25 pixels exactly. The pressure grid steps by this while the curve uses perPixel, so a
// plot height that is not a multiple of kRows would make the two drift apart.
constexpr int32_t kRowStep = kPlotHeight / kRows;
constexpr int32_t kDateY = 182;
constexpr int32_t kDateCharWidth = 7;
constexpr int32_t kScaleCharWidth = 9;
constexpr int32_t kMinutesPerDay = 1440;

// Month 1 is text 373 and month 12 is text 384.
constexpr int32_t kTextMonthBase = 372;
constexpr uint8_t kForecastTable = rvxbmp::kForecastTable;
// Forecast codes 1 to 5 draw images 5 to 1, any other image 0.
constexpr int32_t kForecastCodes = 5;
// Images 0 to 5 are addressed, so the table must hold at least six.
static_assert(kForecastCodes < rvxbmp::kForecastCount);

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontIndex, int32_t code)
{
    return LabelInit{{x, y, width, height, 0x02000004u, kFace, kBlack}, panel_Font(fontIndex, 0), code};
}
constexpr RectangleInit box(int32_t x)
{
    return RectangleInit{{x, 0, 120, 72, 0x02000418u, kFace, kFace}, 0, {1, 1}, 0, 0, {0, 1}, 1,
                         kBlack, kGrey, kFace, kWhite};
}

const WnInit kWindow = panel_FramedWindow(240, 320, kPanelColours);
const LabelInit kLabels[3] = {label(3, 49, 110, 15, 1, 327), label(123, 49, 110, 15, 1, 328),
                              label(3, 290, 230, 20, 3, 385)};
const UpdFieldInit kField = {{5, 13, 110, 41, 0x02300001u, kFace, kBlack}, panel_Font(4, 0), WIN_UF_INTEGER, 0, 4, 0};
const DrawAreaInit kAreas[2] = {
    {{123, 5, 114, 45, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kBlack},
    {{5, 74, 230, 205, 0x01000005u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kWhite, kBlack},
};
const RectangleInit kBoxes[2] = {box(0), box(120)};

// Two 16-bit pixels share each word, which covers the full 240 by 320 window.
uint32_t pixels[240 * 320 / 2];
Widget labelWidgets[3];
LabelControl labelControls[3];
Widget fieldWidget;
UpdFieldControl fieldControl;
Widget areaWidgets[2];
DrawAreaControl areaControls[2];
Widget boxWidgets[2];
RectangleControl boxControls[2];
WinInitInfo info;

// The description holds pointers to the pixel buffer, the constant tables and the widget arrays,
// so all of these live at file level rather than on the stack.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_RECTANGLE, 2, kBoxes, boxWidgets, boxControls);
    panel_Place(&info, WK_DRAW_AREA, 2, kAreas, areaWidgets, areaControls);
    panel_Place(&info, WK_LANG_LABEL, 3, kLabels, labelWidgets, labelControls);
    panel_Place(&info, WK_UPD_FIELD, 1, &kField, &fieldWidget, &fieldControl);
    return &info;
}

BAROMETERSTATE state;

KtxStatus refresh(int32_t mode) { return WN_WinRefresh(&BarometerWD, mode, &scrfull); }

// dx and dy are the extent from the start point, not the end point.
void line(AreaSteps& paint, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine l{x, y, dx, dy};
    paint.step([&] { return WN_DADrawLine(&BarometerWD, kGraphArea, &l, &scrfull); });
}

// hhmm00 of a signed number of minutes.
int32_t minutesOffset(int32_t minutes) { return minutes / 60 * 10000 + minutes % 60 * 100; }

} // namespace

WD BarometerWD;

BAROMETERSTATE& wm_BarometerState() { return state; }

// Sets oldest to -1, which wm_BarometerHasSamples rejects, and marks each sample invalid, so
// neither the index nor the flags can let an old value through.
void wm_BarometerResetHistory()
{
    state.history.oldest = -1;
    for (int32_t i = 0; i < BAROMETER_SAMPLES; ++i) {
        state.history.pressure[i] = 0.0f;
        state.history.flags[i] = BAROMETER_INVALID_FLAG;
    }
}

// The first call clears the state, then initialises and creates the window; later calls return the
// same window with its state kept.
CWin* wm_BarometerGet()
{
    static CWin window;
    static bool made = false;
    if (!made) {
        made = true;
        state = BAROMETERSTATE{};
        wm_BarometerResetHistory();
        window.Init(&BarometerWD, describe(), 0, 0, &scrfull);
        window.Create();
    }
    return &window;
}

// Both parts carry the sign of the offset: 330 minutes give 53000, and -90 minutes give -13000.
int32_t wm_BarometerLocalOffset()
{
    return minutesOffset(wm_Win6GetTimeOffset());
}

// Also serves as the range check on oldest, which comes unchecked from the record. The time axis
// and the curve use it without testing it again, so they must run only after this returned true.
bool wm_BarometerHasSamples()
{
    const int32_t k = state.history.oldest;
    if (k < 0 || k >= BAROMETER_SAMPLES) {
        return false;
    }
    for (int32_t i = 0; i <= k; ++i) {
        if (state.history.flags[i] == 1) {
            return true;
        }
    }
    return false;
}

uint32_t wm_BarometerShow(CWin* window, const BAROMETERRECORD* record)
{
    const uint32_t drawn = wm_BarometerDraw(window, record);
    return ktx_IsFatal(drawn) ? drawn : window->Show();
}

// Takes over the record, then draws the pressure field, the forecast and the graph. Success is
// reported as 0x80000000, otherwise the result kept by the steps is returned.
uint32_t wm_BarometerDraw(CWin*, const BAROMETERRECORD* record)
{
    wm_BarometerResetHistory();
    if (record->logValid != 0) {
        // The copy takes the first bytes of the record as they are, so the record must begin with
        // the members of BAROMETERHISTORY in the same order and sizes.
        std::memcpy(&state.history, record, sizeof state.history);
        state.newData = 2;
        // Anything but 1 makes wm_BarometerDrawGraph draw again, even when the time offset has not
        // changed.
        state.drawn = 2;
    }
    state.pressureNow = record->pressureNow;
    state.forecast = record->weather;
    state.further = record->baroAltitude;
    if (CNewRVXController* controller = GetController()) {
        state.sensorMode = controller->GetSensorMode();
    }
    PanelSteps steps;
    steps.step([] { return refresh(0); });
    steps.step([&] {
        if (record->pressureValid != 1) {
            return WN_UFBadValue(&BarometerWD, kPressureField, &scrfull);
        }
        WinValue value{};
        value.integer = record->pressureNow;
        return WN_UFUpdate(&BarometerWD, kPressureField, &value, &scrfull);
    });
    steps.step([] { return wm_BarometerDrawForecast(); });
    steps.step([] { return refresh(1); });
    steps.step([] { return wm_BarometerDrawGraph(); });
    state.ticks = thread_clock().Ticks();
    return steps.failed() ? steps.result : 0x80000000u;
}

// Counts the images down as the codes go up: code 2 draws image 5 + 1 - 2 = 4, and a code of 0 or
// 6 draws image 0.
uint32_t wm_BarometerDrawForecast()
{
    AreaSteps paint(&BarometerWD, kForecastArea);
    paint.step([] { return WN_DASetGMode(&BarometerWD, kForecastArea, 0, &scrfull); });
    const int32_t code = state.forecast;
    DaBitmap bitmap{kForecastTable,
                    static_cast<uint8_t>(code >= 1 && code <= kForecastCodes ? kForecastCodes + 1 - code : 0), 1, 1};
    paint.step([&] { return WN_DADrawBitmap(&BarometerWD, kForecastArea, 40, 3, &bitmap, &scrfull); });
    return paint.done();
}

// Does nothing until a valid log has been copied, and returns early when the graph on screen
// already fits the data and the offset, so repeated calls cost little.
uint32_t wm_BarometerDrawGraph()
{
    if (state.newData != 2) {
        return 0x80000000u;
    }
    const int32_t offset = wm_BarometerLocalOffset();
    // The hour labels and day marks are in local time, so a changed offset calls for a new drawing
    // even with the same samples.
    if (state.drawn == 1 && offset == state.drawnOffset) {
        return 0x80000000u;
    }
    state.drawnOffset = offset;
    AreaSteps paint(&BarometerWD, kGraphArea);
    if (!wm_BarometerHasSamples()) {
        paint.step([] { return WN_DAClearAll(&BarometerWD, kGraphArea, &scrfull); });
        if (!paint.failed()) {
            state.drawn = 1;
        }
        return paint.done();
    }
    // The scale and the time axis must be set before the pieces are drawn, because
    // wm_BarometerPoint reads bottom, perPixel and minutesPerPixel from the state.
    wm_BarometerScale();
    wm_BarometerTimeAxis(offset);
    paint.step([] { return refresh(0); });
    paint.clear(kWhite);
    paint.step([] { return wm_BarometerPressureGrid(); });
    paint.step([] { return wm_BarometerHourGrid(); });
    paint.step([] { return wm_BarometerCurve(); });
    paint.step([] { return wm_BarometerDayMarks(); });
    paint.step([] { return refresh(1); });
    if (!paint.failed()) {
        state.drawn = 1;
    }
    return paint.done();
}

// Needs at least one valid sample; without one, smallest and largest keep their previous values.
void wm_BarometerScale()
{
    bool any = false;
    for (int32_t i = 0; i <= state.history.oldest && i < BAROMETER_SAMPLES; ++i) {
        if (state.history.flags[i] != 1) {
            continue;
        }
        const float p = state.history.pressure[i];
        state.largest = any ? std::max(state.largest, p) : p;
        state.smallest = any ? std::min(state.smallest, p) : p;
        any = true;
    }
    // The bottom is a whole number and each of the six rows spans a whole step of at least 1.
    // Samples from 1010.4 to 1020.3 give bottom 1010, step ceil(11 / 6) = 2, top 1022 and 12 / 150
    // = 0.08 per pixel. The minimum step keeps perPixel above zero when all samples are equal.
    state.bottom = std::floor(state.smallest);
    state.step = std::max(1.0, std::ceil((std::ceil(state.largest) - state.bottom) / kRows));
    state.top = state.bottom + kRows * state.step;
    state.perPixel = static_cast<float>((state.top - state.bottom) / kPlotHeight);
}

// Works out the local time and date of the oldest sample by going back from the newest, then
// chooses whole hours per column so that six columns cover the span.
void wm_BarometerTimeAxis(int32_t offset)
{
    const int32_t k = state.history.oldest;
    const int32_t back = k * BAROMETER_SAMPLE_MINUTES;
    PackedTime local = state.history.time;
    int32_t carryLocal = 0;
    // If the conversion does not return 1, the stored time is used as it is, with no day carried.
    if (ut_calclocaltime(state.history.time, offset, &local, &carryLocal) != 1) {
        local = state.history.time;
        carryLocal = 0;
    }
    PackedTime first = local;
    int32_t carryBack = 0;
    // The distance back is passed as negative hhmm00: 139 intervals are 4170 minutes, or -693000.
    if (ut_calctime(local, -minutesOffset(back), &first, &carryBack) != 1) {
        first = local;
        carryBack = 0;
    }
    state.firstHour = static_cast<int32_t>(first / 10000);
    state.firstMinute = static_cast<int32_t>(first / 100 % 100);
    state.firstDate = state.history.date;
    // Moving to local time and going back to the oldest sample can each change the day, so both
    // carries are applied to the date together.
    date_AddDays(&state.firstDate, carryLocal + carryBack);
    int32_t hours = back / 60;
    if (state.firstMinute != 0 || back % 60 != 0) {
        ++hours;
    }
    state.hoursSpanned = hours;
    const int32_t d = hours == 0 ? 1 : hours;
    // Rounds up so that the columns never fall short of the span. With 139 intervals, 69.5 hours
    // count as 70, a column is (70 + 5) / 6 = 12 hours, and a pixel is 12 * 360 / 160 = 27
    // minutes. The 360 is six columns of 60 minutes. A span of 0 was raised to 1 to keep the
    // divisor in wm_BarometerPoint above zero.
    state.hoursPerColumn = (d + kColumns - 1) / kColumns;
    state.minutesPerPixel = state.hoursPerColumn * 360.0 / kPlotWidth;
}

// Maps a pressure and the minutes since the left edge to a pixel. With bottom 1010, 0.08 per pixel
// and 27 minutes per pixel, 1016 at 1560 minutes lands on x 97, y 105.
GrPoint wm_BarometerPoint(double pressure, double minutes)
{
    const double x = kLeft + minutes / state.minutesPerPixel;
    const double y = kBottom + (pressure - state.bottom) / state.perPixel;
    // Only the upper ends are limited. The lower ends hold because callers pass no pressure under
    // bottom and no negative minutes.
    return GrPoint{static_cast<int32_t>(std::min(x, static_cast<double>(kRight))),
                   static_cast<int32_t>(std::min(y, static_cast<double>(kTop)))};
}

uint32_t wm_BarometerPressureGrid()
{
    AreaSteps paint(&BarometerWD, kGraphArea);
    for (int32_t i = 0; i <= kRows; ++i) {
        const int32_t y = kBottom + kRowStep * i;
        paint.colour(10, kFace);
        line(paint, kLeft, y, kPlotWidth, 0);
        // Only rows 1, 3 and 5 are labelled, for example 1012, 1016 and 1020 with bottom 1010 and
        // step 2.
        if (i % 2 == 1) {
            char text[16];
            std::snprintf(text, sizeof text, "%3.0f", state.bottom + i * state.step);
            const auto length = static_cast<int32_t>(std::strlen(text));
            paint.colour(10, kBlack);
            // Right-aligns the text against the plot: four characters take 36 pixels and so start
            // at x 2.
            paint.print(2, kLeft - kScaleCharWidth * length - 2, y - 7, text);
        }
    }
    return paint.done();
}

uint32_t wm_BarometerHourGrid()
{
    AreaSteps paint(&BarometerWD, kGraphArea);
    for (int32_t i = 0; i <= kColumns; ++i) {
        // 160 pixels do not divide evenly by six, so each x comes from the curve's own mapping
        // instead of a fixed step. The lines fall on 40, 66, 93, 120, 146, 173 and 200.
        const int32_t x = wm_BarometerPoint(state.bottom, i * state.hoursPerColumn * 60.0).x;
        paint.colour(10, kFace);
        line(paint, x, kBottom, 0, kPlotHeight);
        if (i % 2 == 0) {
            char hour[16];
            // The modulo wraps labels past midnight: from hour 22 with 12-hour columns, the labels
            // read 22, 22, 22 and 22, as every second column is a full day on.
            std::snprintf(hour, sizeof hour, "%02d", (state.firstHour + i * state.hoursPerColumn) % 24);
            paint.colour(10, kBlack);
            paint.print(2, x - 18, 14, hour);
            paint.print(1, x - 2, 14, ":00");
        }
    }
    return paint.done();
}

// Runs from the oldest sample to the newest, which is left to right. Invalid samples are skipped
// but keep their place in time, so a line bridges the gap between the valid neighbours.
uint32_t wm_BarometerCurve()
{
    AreaSteps paint(&BarometerWD, kGraphArea);
    paint.colour(10, kBlack);
    const int32_t k = state.history.oldest;
    GrPoint previous{};
    int32_t points = 0;
    for (int32_t i = k; i >= 0; --i) {
        if (state.history.flags[i] != 1) {
            continue;
        }
        const GrPoint p = wm_BarometerPoint(state.history.pressure[i], (k - i) * BAROMETER_SAMPLE_MINUTES);
        if (points > 0) {
            line(paint, previous.x, previous.y, p.x - previous.x, p.y - previous.y);
        }
        previous = p;
        ++points;
    }
    // A single valid sample has no line to draw, so it is shown as a dot.
    if (points == 1) {
        DaCircle dot{previous.x, previous.y, 1};
        paint.step([&] { return WN_DADrawCircle(&BarometerWD, kGraphArea, &dot, &scrfull); });
    }
    return paint.done();
}

// Draws a dashed line and a date at each midnight inside the span, at most one per day of the
// axis.
uint32_t wm_BarometerDayMarks()
{
    AreaSteps paint(&BarometerWD, kGraphArea);
    paint.colour(10, kBlue);
    paint.step([] {
        uint8_t dashed[3] = {2, 1, 1};
        return WN_DASetLineType(&BarometerWD, kGraphArea, dashed);
    });
    // Minutes from the left edge to the first midnight. Starting at hour 22 gives 120, and the
    // date moves on a day; starting at hour 0 puts the mark on the left edge with the first date
    // itself. Over 70 hours from 22, the marks fall at 120, 1560 and 3000 minutes.
    int32_t minute = state.firstHour == 0 ? 0 : (24 - state.firstHour) * 60;
    double date = state.firstDate;
    if (state.firstHour != 0) {
        date_AddDays(&date, 1);
    }
    char text[16];
    bool marked = false;
    for (; minute <= state.hoursSpanned * 60; minute += kMinutesPerDay) {
        const int32_t x = wm_BarometerPoint(state.bottom, minute).x;
        line(paint, x, kBottom, 0, kPlotHeight);
        wm_BarometerDateText(date, text, sizeof text);
        // Centres the date on the line: seven characters start 7 * 7 / 2 = 24 pixels to its left.
        paint.print(1, x - kDateCharWidth * static_cast<int32_t>(std::strlen(text)) / 2, kDateY, text);
        date_AddDays(&date, 1);
        marked = true;
    }
    // When the span holds no midnight, the date is centred on the middle of the plot, x = (40 +
    // 200) / 2 = 120, so the graph still shows its day.
    if (!marked) {
        wm_BarometerDateText(state.firstDate, text, sizeof text);
        paint.print(1, 120 - kDateCharWidth * static_cast<int32_t>(std::strlen(text)) / 2, kDateY, text);
    }
    // The grids and the curve set no line type of their own, so the dashes must not be left on for
    // the next drawing.
    paint.step([] {
        uint8_t solid[3] = {0, 1, 1};
        return WN_DASetLineType(&BarometerWD, kGraphArea, solid);
    });
    return paint.done();
}

// Splits the number by division: 50326 gives day 5, month 3 and year 26. The blank after a
// one-digit day keeps the head at five characters with a three-letter name, and the padding to
// five holds the year in place when the name is shorter or the month is outside 1 to 12.
void wm_BarometerDateText(double date, char* text, size_t size)
{
    const auto value = static_cast<int32_t>(date);
    const int32_t day = value / 10000;
    const int32_t month = value / 100 % 100;
    const int32_t year = value % 100;
    const char* name = month >= 1 && month <= 12 ? get_lang_string(kTextMonthBase + month) : "";
    char head[16];
    std::snprintf(head, sizeof head, day < 10 ? "%d %.3s" : "%d%.3s", day, name);
    std::snprintf(text, size, "%-5.5s%02d", head, year);
}
