// The nearest-POI panel: the selected point's two texts and its distance
// in a 240 × 60 window at the bottom of the map screen.
#include "road/core/UnitFormat.h"
#include "road/core/lang_string.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"

#include <cmath>
#include <cstdio>

namespace {

// Prints a point's two texts and its distance into three framed text areas of one static window.
// wm_NearPoiPanelCreate builds the window once and must run before it is opened or updated.
// wm_NearPoiPanelUpdate then fills the areas whether or not the panel is shown, while
// wm_NearPoiPanelShow only opens and closes it at the stored position. distanceText chooses both
// number and unit code, and wm_NearPoiUnitText turns that code into a language text.
constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 60;
constexpr uint32_t kAreaAttributes = 0x02200011u;

// Indexes into kAreas, so the order must match it: the second text comes first, at y 5, and the
// first text is at y 30.
enum Area : int32_t { kSecondTextArea, kFirstTextArea, kDistanceArea };
constexpr int32_t kTextX = 4;
constexpr int32_t kTextY = 2;
constexpr int32_t kUnitX = 42;

// These codes also index the text table in wm_NearPoiUnitText and must stay 0 to 3 in this order.
constexpr int16_t kKm = 0;
constexpr int16_t kMiles = 1;
constexpr int16_t kMetres = 2;
constexpr int16_t kYards = 3;
constexpr double kYardsPerMile = 1760.0;

constexpr RectangleInit frame(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return panel_FrameRectangle(x, y, width, height, 0x02000414u, 0x0000, {0xFFFF, 0x8410, 0x8410, 0x8410});
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const TextAreaInit kAreas[] = {panel_TextArea(10, 5, 222, 20, kAreaAttributes),
                               panel_TextArea(10, 30, 150, 20, kAreaAttributes),
                               panel_TextArea(167, 30, 65, 20, kAreaAttributes)};
const LabelInit kKmLabel{{200, 30, 35, 15, 0x02300004u, 0xBDD7, 0x0000}, {2, 0x04, 0x04, {0, 0}, 2}, 18};
// Each frame lies one pixel outside its text area: the area at (10, 5), 222 × 20, gets the frame
// at (9, 4), 224 × 22.
const RectangleInit kFrames[] = {frame(9, 4, 224, 22), frame(9, 29, 152, 22), frame(166, 29, 67, 22)};

// Two 16-bit pixels a word, 7200 words for the window.
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidgets[3];
TextAreaControl areaControls[3];
Widget labelWidget;
LabelControl labelControl;
Widget frameWidgets[3];
RectangleControl frameControls[3];
WinInitInfo NearPoiPanelInfo;
WD NearPoiPanelWD;
uint8_t NearPoiPanelShown = 0;
int32_t NearPoiPanelPos[2] = {0, 0};

const WinInitInfo* describe()
{
    NearPoiPanelInfo = WinInitInfo{};
    NearPoiPanelInfo.pixelArea = pixels;
    NearPoiPanelInfo.windowInit = &kWindow;
    panel_Place(&NearPoiPanelInfo, WK_TEXT_AREA, 3, kAreas, areaWidgets, areaControls);
    panel_Place(&NearPoiPanelInfo, WK_LANG_LABEL, 1, &kKmLabel, &labelWidget, &labelControl);
    panel_Place(&NearPoiPanelInfo, WK_RECTANGLE, 3, kFrames, frameWidgets, frameControls);
    return &NearPoiPanelInfo;
}

// Whole units truncated; a value outside the 32-bit range (or NaN) cannot
// be a distance on a map and prints as 0.
int32_t whole(double value) { return std::isfinite(value) && std::fabs(value) < 2.0e9 ? static_cast<int32_t>(value) : 0; }

// The distance text and its unit code.
int16_t distanceText(float distance, int32_t units, char* text, size_t size)
{
    double value = distance;
    if (units == 1) {
        fmt_ConvertUnits(value, kMetres, kYards);
        // Compared after the conversion, so the limit is in yards: 2640 yards are printed as "1.5"
        // miles.
        if (value < kYardsPerMile) {
            std::snprintf(text, size, "%d", whole(value));
            return kYards;
        }
        std::snprintf(text, size, "%1.1f", value / kYardsPerMile);
        return kMiles;
    }
    if (value < 1000.0) {
        std::snprintf(text, size, "%d", whole(value));
        return kMetres;
    }
    std::snprintf(text, size, "%1.1f", value / 1000.0);
    return kKm;
}

} // namespace

uint32_t wm_NearPoiPanelCreate() { return WN_WinCreate(&NearPoiPanelWD, describe()); }

// 0 opens a closed panel and 1 closes an open one; anything else returns success without a window
// call. Unlike the no-destination panel, the window is not created again here.
uint32_t wm_NearPoiPanelShow(int32_t hide)
{
    KtxStatus result = kSuccess;
    if (hide == 0 && !NearPoiPanelShown) {
        // The window is drawn afresh when it opens.
        NearPoiPanelWD.owner = 0;
        result = WN_WinOpen(&NearPoiPanelWD, NearPoiPanelPos[0], NearPoiPanelPos[1], &scrfull);
        NearPoiPanelShown = 1;
    } else if (hide == 1 && NearPoiPanelShown) {
        result = WN_WinClose(&NearPoiPanelWD, NearPoiPanelPos[0], NearPoiPanelPos[1], &scrfull);
        NearPoiPanelShown = 0;
    }
    return result;
}

// Each area is cleared before its text is printed, because the previous text would otherwise
// remain beneath it. The first fatal result ends the sequence and is returned, leaving the later
// areas as they were.
uint32_t wm_NearPoiPanelUpdate(const char* first, const char* second, float distance, int32_t units)
{
    const FontSpec font = panel_Font(2, 0);
    KtxStatus result = panel_ClearText(&NearPoiPanelWD, kSecondTextArea);
    if (!ktx_IsFatal(result)) {
        result = panel_Print(&NearPoiPanelWD, kSecondTextArea, font, kTextX, kTextY, second);
    }
    if (!ktx_IsFatal(result)) {
        result = panel_ClearText(&NearPoiPanelWD, kFirstTextArea);
    }
    if (!ktx_IsFatal(result)) {
        result = panel_Print(&NearPoiPanelWD, kFirstTextArea, font, kTextX, kTextY, first);
    }
    if (!ktx_IsFatal(result)) {
        result = panel_ClearText(&NearPoiPanelWD, kDistanceArea);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    char text[32];
    const int16_t code = distanceText(distance, units, text, sizeof text);
    result = panel_Print(&NearPoiPanelWD, kDistanceArea, font, kTextX, kTextY, text);
    if (ktx_IsFatal(result)) {
        return result;
    }
    char unit[32];
    wm_NearPoiUnitText(code, unit, sizeof unit);
    // The unit shares the distance area with the number, 38 pixels to its right, so the area must
    // not be cleared between the two prints.
    return panel_Print(&NearPoiPanelWD, kDistanceArea, font, kUnitX, kTextY, unit);
}

// A code outside 0 to 3 gives an empty text, and a text longer than the buffer is cut and still
// terminated.
void wm_NearPoiUnitText(int16_t code, char* text, int32_t size)
{
    static const int32_t texts[] = {18, 114, 94, 93};
    // Tested before the cast below, where a negative size would become a huge unsigned one.
    if (size <= 0) {
        return;
    }
    const char* unit = code >= kKm && code <= kYards ? get_lang_string(texts[code]) : "";
    std::snprintf(text, static_cast<size_t>(size), "%s", unit);
}

// Takes effect at the next open or close call; a window already open stays where it is.
void wm_NearPoiPanelSetPos(int32_t x, int32_t y)
{
    NearPoiPanelPos[0] = x;
    NearPoiPanelPos[1] = y;
}

void wm_NearPoiPanelGetPos(int32_t* x, int32_t* y)
{
    *x = NearPoiPanelPos[0];
    *y = NearPoiPanelPos[1];
}

bool wm_NearPoiPanelIsShown() { return NearPoiPanelShown != 0; }
