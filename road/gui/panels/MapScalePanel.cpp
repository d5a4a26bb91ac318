// The map scale panel: a bar of alternating white and black segments with
// ticks and distance labels, in the lowest rows of a window at the top right
// of the map screen.
#include "road/core/CNewRVXController.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Keeps the last scale handed to wm_MapScaleDraw and turns it into a bar aimed at 110 pixels,
// ending at pixel 137 of one static window. drawBar derives the ground distance, picks a round
// tick, draws the segments and asks labelRule which ticks get a number. Drawing and opening are
// separate steps: wm_MapScaleUpdate replays the stored scale and then lets wm_MapScaleShowHide
// open or close the window, with shown and wanted as shared state. wm_MapScaleCreate has to run
// before anything is drawn or opened.
constexpr int32_t kWindowX = 85;
constexpr int32_t kWindowY = 290;
constexpr int32_t kWindowWidth = 155;
constexpr int32_t kWindowHeight = 50;
constexpr int32_t kAreaX = 5;
constexpr int32_t kAreaY = 4;
constexpr int32_t kAreaWidth = 140;
constexpr int32_t kAreaHeight = 45;
constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kColourSlot = 10;

// Bar geometry inside the drawing area.
constexpr int32_t kBarEnd = 137;
// The bar fills rows 3 to 5; ticks start in row 5 so that they touch it, and labels start at row
// 11, which is tick start plus tick height.
constexpr int32_t kBarY = 3;
constexpr int32_t kBarHeight = 3;
constexpr int32_t kTickY = 5;
constexpr int32_t kTickHeight = 6;
constexpr int32_t kLabelY = 11;
constexpr int32_t kAreaRight = 140;
constexpr int32_t kCharWidth = 7;
constexpr int64_t kBarPixels = 110;
constexpr int32_t kMiles = 1;

const WnInit kScaleWindow = panel_Window(kWindowX, kWindowY, kWindowWidth, kWindowHeight, kBackground);
const DrawAreaInit kScaleArea{{kAreaX, kAreaY, kAreaWidth, kAreaHeight, 0x01000001u, kBackground, kBlack},
                              kBackground, kBackground, kBackground, kBackground, kBackground, kBlack};
// Rows of an odd width are padded to whole words.
uint32_t scalePixels[kWindowHeight * ((kWindowWidth + 1) / 2)];
Widget scaleAreaWidget;
DrawAreaControl scaleAreaControl;
WinInitInfo scaleInfo;
WD scaleFrame;

int32_t scaleValue = 0;
int16_t scaleUnits = 0;
bool shown = false;
// The caller's wish from wm_MapScaleUpdate, kept apart from shown, which tells whether the window
// is really open.
bool wanted = true;

const WinInitInfo* describeScaleWindow()
{
    // The descriptor is static because its address is returned; it is reset first so that no
    // counts or arrays of an earlier call remain.
    scaleInfo = WinInitInfo{};
    scaleInfo.pixelArea = scalePixels;
    scaleInfo.windowInit = &kScaleWindow;
    panel_Place(&scaleInfo, WK_DRAW_AREA, 1, &kScaleArea, &scaleAreaWidget, &scaleAreaControl);
    return &scaleInfo;
}

// The drawing steps of one bar: each remembers the last result; a fatal
// one makes the later steps do nothing.
struct BarPainter {
    KtxStatus result = KTX_SUCCESS;

    bool failed() const { return ktx_IsFatal(result); }
    // Keeps the first fatal result. The WN call is the argument and has already run by then, so
    // loops test failed() themselves to stop.
    void step(KtxStatus value)
    {
        if (!failed()) {
            result = value;
        }
    }
    void colour(uint16_t c)
    {
        WinColorInput input{kColourSlot, c};
        step(WN_DASetColor(&scaleFrame, 0, &input, &scrfull));
    }
    void rectangle(int32_t x, int32_t width)
    {
        WglRect rect{x, kBarY, width, kBarHeight};
        step(WN_DADrawRectangle(&scaleFrame, 0, &rect, &scrfull));
    }
    void tick(int32_t x)
    {
        DaLine line{x, kTickY, 0, kTickHeight};
        step(WN_DADrawLine(&scaleFrame, 0, &line, &scrfull));
    }
    void label(int32_t x, const char* text)
    {
        FontSpec font{1, 1, 1, {0, 0}, 1};
        step(WN_DAPrintString(&scaleFrame, 0, &font, x, kLabelY, text, &scrfull));
    }
};

// The tick labelling of the bar's length: the step in ticks and the value
// of tick k, by the first row matching the length d and the tick t; step 0
// when no row matches.
struct LabelRule {
    int32_t step = 0;
    // PER_UNIT prints t × k / u in whole kilometres or miles, PLAIN prints t × k in metres or
    // yards, and COUNT prints k itself, used where t equals u.
    enum { PER_UNIT, COUNT, PLAIN } value = PER_UNIT;
};

// The rows run from the longest distance down, so each test relies on the earlier ones having
// failed. Every tick size drawBar picks matches a row; changing its thresholds means checking this
// table too.
LabelRule labelRule(int64_t d, int64_t t, int64_t u, bool miles)
{
    if (d > 500 * u) {
        return t == 100 * u ? LabelRule{5} : LabelRule{};
    }
    if (d > 100 * u) {
        return t == 100 * u ? LabelRule{1} : t == 10 * u ? LabelRule{10} : LabelRule{};
    }
    if (d > 50 * u) {
        return t == 10 * u ? LabelRule{5} : LabelRule{};
    }
    if (d > 10 * u) {
        return t == 10 * u ? LabelRule{1} : t == u ? LabelRule{10} : LabelRule{};
    }
    if (d > 5 * u) {
        return t == u ? LabelRule{5, LabelRule::COUNT} : LabelRule{};
    }
    if (d > u) {
        if (t == u) {
            return LabelRule{1};
        }
        // Ten ticks of 100 make one kilometre, but in yards they would give 1000 / 1760 = 0;
        // twenty give 2000 / 1760 = 1.
        return t == 100 ? LabelRule{miles ? 20 : 10} : LabelRule{};
    }
    if (d > 500) {
        return t == 100 ? LabelRule{5, LabelRule::PLAIN} : LabelRule{};
    }
    if (d > 100) {
        return t == 100 ? LabelRule{1, LabelRule::PLAIN} : t == 10 ? LabelRule{10, LabelRule::PLAIN} : LabelRule{};
    }
    if (d > 50) {
        return t == 10 ? LabelRule{5, LabelRule::PLAIN} : LabelRule{};
    }
    return t == 10 ? LabelRule{1, LabelRule::PLAIN} : LabelRule{};
}

// Single-precision truncation; a value outside the 32-bit range (or NaN)
// cannot come from a 32-bit scale but is kept defined.
int64_t truncated(float value)
{
    if (!(value > -2.0e9f && value < 2.0e9f)) {
        return 0;
    }
    return static_cast<int64_t>(value);
}

KtxStatus drawBar(int32_t v, int16_t units)
{
    BarPainter paint;
    if (shown) {
        paint.step(WN_WinRefresh(&scaleFrame, 0, &scrfull));
    }
    paint.step(WN_DAClearAll(&scaleFrame, 0, &scrfull));
    paint.colour(kBlack);
    WinTransparency transparency{1, kWhite};
    paint.step(WN_DASetTransparency(&scaleFrame, 0, &transparency));
    if (paint.failed()) {
        return paint.result;
    }
    const bool miles = units == kMiles;
    // The bar stands for v × 0.025 metres, so v = 80000 gives d = 2000. For miles d becomes yards,
    // here 2170, and u is the 1760 yards of a mile.
    int64_t d = truncated(static_cast<float>(v) * 2.5f / 100.0f);
    int64_t u = 1000;
    if (miles) {
        d = truncated(static_cast<float>(d) / 0.9216f);
        u = 1760;
    }
    // Takes the largest tick that fits at least three times, with 10 as the fallback: in metres d
    // = 2000 takes t = 100 and d = 3000 takes t = 1000.
    const int64_t t = d >= 300 * u ? 100 * u : d >= 30 * u ? 10 * u : d >= 3 * u ? u : d >= 300 ? 100 : 10;
    // Adding the remainder rounds to the nearest tick: with t = 100, d = 2040 gives 2080 / 100 =
    // 20 and d = 2060 gives 2120 / 100 = 21.
    const int64_t n = (d + d % t) / t;
    // For d = 2000 a segment is 11000 / 2000 = 5 pixels, truncated, and left is 137 - 20 × 5 = 37,
    // so the last segment still ends at 137. A v below 40 gives d = 0; the 3 avoids a division by
    // zero, and n is then 0.
    const int64_t length = t * kBarPixels / (d <= 0 ? 3 : d);
    const int64_t left = kBarEnd - n * length;

    uint16_t ink = kWhite;
    paint.colour(ink);
    for (int64_t i = 0; i < n && !paint.failed(); ++i) {
        paint.rectangle(static_cast<int32_t>(left + i * length), static_cast<int32_t>(length));
        ink = ink == kWhite ? kBlack : kWhite;
        paint.colour(ink);
    }
    paint.colour(kBlack);
    paint.tick(static_cast<int32_t>(left));
    paint.colour(kBlack);
    const char* leftText = miles ? (d >= 1760 ? "0Mi" : "0yd") : (d >= 1000 ? "0Km" : "0m");
    paint.label(static_cast<int32_t>(left), leftText);
    // Width of the zero label at 7 pixels a character: two characters for "0m", three for the
    // others. The test is case-sensitive, so "0Mi" counts as three.
    int64_t labelEnd = leftText[1] == 'm' ? 14 : 21;

    const LabelRule rule = labelRule(d, t, u, miles);
    int64_t k = 0;
    int64_t x = left;
    while (!paint.failed() && k < n) {
        // Without a matching row k still advances by 1; a step of 0 would never end the loop.
        const int64_t step = rule.step ? rule.step : 1;
        k += step;
        x += step * length;
        if (k > n) {
            break;
        }
        if (!rule.step) {
            continue;
        }
        // With d = 2000 and t = 100 the step is 10, so k = 10 prints 1 at x = 87 and k = 20 prints
        // 2 at x = 137.
        const int64_t value = rule.value == LabelRule::COUNT ? k : rule.value == LabelRule::PLAIN ? t * k : t * k / u;
        char text[24];
        const int64_t chars = std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
        int64_t tickX = x;
        // A number that would pass the right edge is moved left while its tick stays: one digit at
        // 137 would end at 144, so it is printed at 133.
        int64_t labelX = tickX + kCharWidth * chars > kAreaRight ? kAreaRight - kCharWidth * chars : tickX;
        if (labelEnd + chars > labelX && (chars == 3 || chars == 4)) {
            labelX = kAreaRight;
            tickX = kAreaRight;
            x = kAreaRight;
        }
        // A label starting within 6 pixels of the previous label's end is left out together with
        // its tick.
        if (std::llabs(labelEnd - labelX) > 6) {
            paint.tick(static_cast<int32_t>(tickX));
            paint.colour(kBlack);
            paint.label(static_cast<int32_t>(labelX), text);
            labelEnd = labelX + kCharWidth * chars;
        } else {
            labelEnd = labelX;
        }
    }
    if (paint.failed()) {
        return paint.result;
    }
    if (shown) {
        paint.step(WN_WinRefresh(&scaleFrame, 1, &scrfull));
    }
    return paint.result;
}

} // namespace

uint32_t wm_MapScaleCreate() { return WN_WinCreate(&scaleFrame, describeScaleWindow()); }

// 0 opens and 1 closes; other values do nothing. Opening needs the map view, the map screen as
// current window and wanted set. shown changes only when the window call was not fatal, so a
// failed call can be tried again.
uint32_t wm_MapScaleShowHide(int32_t hide)
{
    if (hide == 0) {
        CNewRVXController* controller = GetController();
        if (!shown && wanted && controller && controller->getMapViewState() &&
            wm_GetCurrentWindow() == WINID_MAP_SCREEN) {
            const KtxStatus result = WN_WinOpen(&scaleFrame, kWindowX, kWindowY, &scrfull);
            if (!ktx_IsFatal(result)) {
                shown = true;
            }
            return result;
        }
    } else if (hide == 1 && shown) {
        const KtxStatus result = WN_WinClose(&scaleFrame, kWindowX, kWindowY, &scrfull);
        if (!ktx_IsFatal(result)) {
            shown = false;
        }
        return result;
    }
    return KTX_SUCCESS;
}

// Does nothing, not even change wanted, until the map view is on and a scale has been stored. The
// bar is drawn before the window opens, so it appears with its content.
uint32_t wm_MapScaleUpdate(int32_t show)
{
    CNewRVXController* controller = GetController();
    if (!(controller && controller->getMapViewState()) || (scaleValue == 0 && scaleUnits == 0)) {
        return 0;
    }
    wanted = show != 0;
    if (!wanted) {
        return wm_MapScaleShowHide(1);
    }
    const uint32_t drawn = wm_MapScaleDraw(scaleValue, scaleUnits);
    return ktx_IsFatal(drawn) ? drawn : wm_MapScaleShowHide(0);
}

uint32_t wm_MapScaleDraw(int32_t scale, int32_t units)
{
    // Stored before the test, so that a scale arriving while the panel is unwanted is there for
    // the next wm_MapScaleUpdate.
    scaleValue = scale;
    scaleUnits = static_cast<int16_t>(units);
    if (!wanted || scale <= 0) {
        return KTX_SUCCESS;
    }
    return drawBar(scaleValue, scaleUnits);
}

int32_t wm_MapScaleValue() { return scaleValue; }

// wm_NavNoDestPanelShow refuses to open its panel while this is true.
bool wm_IsMarkerListOpen() { return wm_MarkerListIsDirty(); }
