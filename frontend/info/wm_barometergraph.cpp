// The graph of the pressure log: six pressure steps over six hour steps
// chosen to hold the log, the curve from the oldest sample to the newest,
// and the midnights (or the start date) in dotted blue.
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "platform/ut_date.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Turns a log of half-hourly pressures into a picture inside the barometer page's graph area. It
// first finds the range of pressures and the span of local time, storing scales and origins in the
// image, then draws grid, curve and dates in that order, so later parts lie over earlier ones. The
// three drawing steps read those stored values and therefore must not run before the range steps.
// Index 0 is the newest sample and the last index the oldest, which is why the curve walks the log
// backwards. A log without valid samples is reported through the drawn flag and not as an error.
constexpr int32_t kGraphArea = 1;
constexpr int32_t kInkSlot = 10;
constexpr int32_t kLeft = 40, kBottom = 30, kWidth = 160, kHeight = 150;
// The plot spans x 40 to 200 and y 30 to 180, with y growing upwards.
constexpr int32_t kRight = kLeft + kWidth, kTop = kBottom + kHeight;
constexpr int32_t kDivisions = 6;
// 150 / 6 gives rows of exactly 25 pixels. The columns do not divide evenly and are worked out one
// by one in grid().
constexpr int32_t kRowStep = kHeight / kDivisions;
constexpr double kSampleMinutes = 30.0;
constexpr int32_t kMinutesPerDay = 1440;
constexpr uint16_t kGridColour = 0xBDF7, kTextColour = 0x0000, kCurveColour = 0x0000, kDateColour = 0x001F;
constexpr int32_t kValueFont = 4, kValueWidth = 9;
constexpr int32_t kHourFont = 4, kMinutesFont = 3;
constexpr int32_t kDateFont = 3, kDateWidth = 7;
// Both kinds of date end up at the same height, since 30 + 152 is 182, two pixels above the plot.
constexpr int32_t kDateY = 182, kMidnightLabelRise = 152;
constexpr int32_t kHourLabelX = -18, kMinutesLabelX = -2, kHourLabelY = -16;
constexpr uint8_t kSolid = 0, kDotted = 1;

// The colour stays set for what is drawn after it, so each drawing step chooses its own first.
KtxStatus ink(uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(&BarometerWD, kGraphArea, &input, &scrfull);
}

// The line type also stays in force until changed, so dates() goes back to solid lines when it is
// done.
KtxStatus pattern(uint8_t type)
{
    uint8_t lineType[3] = {type, 1, 1};
    return WN_DASetLineType(&BarometerWD, kGraphArea, lineType);
}

KtxStatus line(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine segment{x, y, dx, dy};
    return WN_DADrawLine(&BarometerWD, kGraphArea, &segment, &scrfull);
}

// Text over the graph, its background left as it is.
KtxStatus print(int32_t fontIndex, int32_t x, int32_t y, const char* text)
{
    FontSpec font{fontIndex, 1, 1, {0, 0}, 0};
    WinTransparency transparent{1, 0};
    return fe_Chain([&] { return WN_DASetTransparency(&BarometerWD, kGraphArea, &transparent); },
                    [&] { return WN_DAPrintString(&BarometerWD, kGraphArea, &font, x, y, text, &scrfull); });
}

int32_t textLength(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

// The samples' frame: the range of the valid ones from the first valid one
// to the last index.
bool pressureRange(PressureGraphImage* image, int32_t last)
{
    int32_t first = 0;
    // The index is checked before the flag is read, so a log with no valid sample ends the search
    // just past the last index.
    while (first <= last && image->flags[first] != 1) {
        ++first;
    }
    if (first > last) {
        return false;
    }
    double top = image->pressures[first], bottom = top;
    for (int32_t i = first; i <= last; ++i) {
        if (image->flags[i] == 1) {
            top = std::max(top, image->pressures[i]);
            bottom = std::min(bottom, image->pressures[i]);
        }
    }
    image->maximum = top;
    image->minimum = bottom;
    // The step is a whole number, at least 1, large enough for six of them to hold the range.
    // Readings from 1008.6 to 1021.3 span 1008 to 1022, and 14 / 6 rounds up to 3, giving an axis
    // from 1008 to 1026 at 0.12 per pixel. The minimum of 1 keeps a flat log from giving a scale
    // of zero, by which pixel positions are divided.
    image->step = std::max(1.0, std::ceil((std::ceil(top) - std::floor(bottom)) / kDivisions));
    image->bottom = std::floor(bottom);
    image->top = image->bottom + kDivisions * image->step;
    image->yScale = (image->top - image->bottom) / kHeight;
    return true;
}

struct TimeFrame {
    double startDate;     // packed ddmmyy of the start hour line
    int32_t startMinute;  // minutes of the oldest sample after its hour line
    int32_t shownMinutes;
};

// The span of the log back from its newest sample, in local time.
TimeFrame timeRange(PressureGraphImage* image, int32_t last, int32_t offset)
{
    // The last index counts the intervals and not the samples: index 10 means eleven samples over
    // 300 minutes.
    const int32_t span = last * static_cast<int32_t>(kSampleMinutes);
    PackedTime newest = image->time, start = image->time;
    int32_t localDays = 0, backDays = 0;
    // If the local time cannot be worked out, the log's own time is used with no change of day.
    if (ut_calclocaltime(image->time, offset, &newest, &localDays) != 1) {
        newest = image->time;
        localDays = 0;
    }
    // The span is packed as hhmmss and made negative, so 300 minutes become -50000.
    const TimeOffset back = -static_cast<TimeOffset>(span / 60 * 10000 + span % 60 * 100);
    if (ut_calctime(newest, back, &start, &backDays) != 1) {
        start = newest;
        backDays = 0;
    }
    TimeFrame frame{};
    frame.startDate = image->date;
    // Both shifts may cross midnight. If local time is a day ahead and the log reaches back over
    // one midnight, they cancel out and the date stays.
    fe_ApplyDaysToDate(&frame.startDate, localDays + backDays);
    const auto startMinutes = static_cast<int32_t>(start / 100 % 100);
    const bool onTheHour = start % 10000 == 0;
    int32_t hours = span / 60;
    // A start between two hour lines, or a span with a half hour in it, takes one more hour. A log
    // of 300 minutes starting at 09:10 needs six hours, from the 09:00 line.
    if (span % 60 != 0 || !onTheHour) {
        ++hours;
    }
    image->startHour = static_cast<int32_t>(start / 10000);
    // A single sample taken on the hour has a span of 0 hours. The step is then set to 1, because
    // 0 would make the horizontal scale zero.
    image->hourStep = hours == 0 ? 1 : static_cast<int32_t>(std::ceil(hours / static_cast<double>(kDivisions)));
    // Minutes per pixel: six steps of 60 minutes are 360, spread over the 160 pixels of the plot.
    // A step of one hour gives 2.25.
    image->xScale = image->hourStep * 360 / 160.0;
    frame.startMinute = startMinutes;
    frame.shownMinutes = kDivisions * image->hourStep * 60;
    return frame;
}

KtxStatus grid(const PressureGraphImage* image)
{
    KtxStatus result = fe_Chain([] { return pattern(kSolid); }, [] { return ink(kGridColour); });
    for (int32_t k = 0; k <= kDivisions && !ktx_IsFatal(result); ++k) {
        // Multiplying before dividing keeps the rounding from adding up, so the last line falls at
        // 40 + 160 = 200. Repeated steps of 26 pixels would stop at 196.
        const int32_t x = kLeft + k * kWidth / kDivisions;
        result = fe_Chain([k] { return line(kLeft, kBottom + k * kRowStep, kWidth, 0); },
                          [x] { return line(x, kBottom, 0, kHeight); });
    }
    // The status of the loop goes in as the first link, so that a failure there is carried on and
    // not lost.
    result = fe_Chain([&] { return result; }, [] { return ink(kTextColour); });
    // Only the odd rows get a value, and the length of the text sets its start so that it ends two
    // pixels left of the plot. Four digits start at 40 - 36 - 2 = 2.
    for (int32_t k = 1; k < kDivisions && !ktx_IsFatal(result); k += 2) {
        char text[16];
        std::snprintf(text, sizeof text, "%3.0f", image->bottom + k * image->step);
        result = print(kValueFont, kLeft - kValueWidth * textLength(text) - 2, kBottom + k * kRowStep - 7, text);
    }
    for (int32_t k = 0; k <= kDivisions && !ktx_IsFatal(result); k += 2) {
        const int32_t x = kLeft + k * kWidth / kDivisions;
        char hour[8];
        // The hours wrap at midnight: a start at 20 with a step of 2 gives 28 at the fourth line,
        // printed as 04.
        std::snprintf(hour, sizeof hour, "%02d", static_cast<int>((image->startHour + k * image->hourStep) % 24));
        result = fe_Chain([&] { return print(kHourFont, x + kHourLabelX, kBottom + kHourLabelY, hour); },
                          [&] { return print(kMinutesFont, x + kMinutesLabelX, kBottom + kHourLabelY, ":00"); });
    }
    return result;
}

KtxStatus curve(const PressureGraphImage* image, int32_t last, const TimeFrame& frame)
{
    KtxStatus result = fe_Chain([] { return pattern(kSolid); }, [] { return ink(kCurveColour); });
    int32_t previousX = 0, previousY = 0, points = 0;
    for (int32_t i = last; i >= 0 && !ktx_IsFatal(result); --i) {
        // Samples without a valid reading are passed over, so the line runs straight from the
        // valid one before the gap to the one after it.
        if (image->flags[i] != 1) {
            continue;
        }
        const double minutes = frame.startMinute + (last - i) * kSampleMinutes;
        int32_t x = 0, y = 0;
        fe_PressureGraphGetPixelPos(image, minutes, image->pressures[i], &x, &y);
        // The first point has nothing to be joined to and only sets the start of the next segment.
        if (points++ > 0) {
            result = line(previousX, previousY, x - previousX, y - previousY);
        }
        previousX = x;
        previousY = y;
    }
    // One valid sample gives no segment at all, so it is marked with a small dot.
    if (points == 1 && !ktx_IsFatal(result)) {
        DaCircle dot{previousX, previousY, 1};
        result = WN_DADrawCircle(&BarometerWD, kGraphArea, &dot, &scrfull);
    }
    return result;
}

KtxStatus dates(const PressureGraphImage* image, const TimeFrame& frame)
{
    KtxStatus result = fe_Chain([] { return pattern(kDotted); }, [] { return ink(kDateColour); });
    // Minutes from the start hour line to the next midnight: a start at 20 gives 240. A start at 0
    // gives 1440, so a midnight on the left edge itself is not marked.
    const int32_t firstMidnight = (24 - image->startHour) * 60;
    // With no midnight in view the start date is printed instead, centred on x 120, the middle of
    // the plot. Eight characters start at 120 - 28 = 92.
    if (firstMidnight > frame.shownMinutes) {
        const std::string text = fe_PressureGraphFormatDate(frame.startDate);
        return fe_Chain([&] { return result; },
                        [&] {
                            return print(kDateFont, 120 - kDateWidth * textLength(text.c_str()) / 2, kDateY,
                                         text.c_str());
                        },
                        [] { return pattern(kSolid); });
    }
    double day = frame.startDate;
    for (int32_t minutes = firstMidnight; minutes <= frame.shownMinutes && !ktx_IsFatal(result);
         minutes += kMinutesPerDay) {
        // The day moves on before its label is made, because the line at midnight opens the new
        // date.
        fe_ApplyDaysToDate(&day, 1);
        int32_t x = 0, y = 0;
        // Only x is used. The bottom pressure is passed merely as a value that lies on the axis.
        fe_PressureGraphGetPixelPos(image, minutes, image->bottom, &x, &y);
        const std::string text = fe_PressureGraphFormatDate(day);
        result = fe_Chain([&] { return line(x, kBottom, 0, kHeight); },
                          [&] {
                              return print(kDateFont, x - kDateWidth * textLength(text.c_str()) / 2,
                                           kBottom + kMidnightLabelRise, text.c_str());
                          });
    }
    return fe_Chain([&] { return result; }, [] { return pattern(kSolid); });
}

} // namespace

// Divides by the stored scales and cuts to whole pixels. With 2.25 minutes and 0.12 of pressure
// per pixel above 1008, minute 180 and pressure 1015 land at x 120 and y 88. Points past the right
// or top edge are held on it; the lower edges are not checked, so minutes and pressure must not
// lie below the origin.
void fe_PressureGraphGetPixelPos(const PressureGraphImage* image, double minutes, double pressure, int32_t* x,
                                 int32_t* y)
{
    *x = std::min(kRight, static_cast<int32_t>(kLeft + minutes / image->xScale));
    *y = std::min(kTop, static_cast<int32_t>(kBottom + (pressure - image->bottom) / image->yScale));
}

std::string fe_PressureGraphFormatDate(double date)
{
    char text[16] = {};
    fe_DateToString(date, text);
    return text;
}

KtxStatus wm_barometer::drawGraph(PressureGraphImage* image, int32_t timeOffset, bool* drawn)
{
    *drawn = false;
    // The index stays within the image, whatever the log gave.
    const int32_t last = std::min(image->lastIndex, FE_PRESSURE_SAMPLES - 1);
    // Returns success with the drawn flag still false, which tells the page to clear the area and
    // raise its warning.
    if (last < 0 || !pressureRange(image, last)) {
        return KTX_SUCCESS;
    }
    // Writes the hour step and the horizontal scale into the image, as pressureRange did for the
    // vertical one, so it must come before the drawing below.
    const TimeFrame frame = timeRange(image, last, timeOffset);
    const KtxStatus result = fe_Chain([] { return WN_DAClearAll(&BarometerWD, kGraphArea, &scrfull); },
                                      [&] { return grid(image); }, [&] { return curve(image, last, frame); },
                                      [&] { return dates(image, frame); });
    *drawn = !ktx_IsFatal(result);
    return result;
}
