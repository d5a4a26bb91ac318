// The chart list of the other settings page: the frame (window 24) with its
// headings, the paged list of window 26 over it with the chart names, and
// the list's key legend while help bars are on.
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/startup_config.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/PagedListWin.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"

namespace {

using namespace setuppage;

constexpr int16_t kFrameX = 0;
constexpr int16_t kFrameY = 143;
constexpr int32_t kFrameWidth = 240;
constexpr int32_t kFrameHeight = 148;
constexpr int16_t kLegendX = 0;
constexpr int16_t kLegendY = 110;
constexpr int32_t kLegendWidth = 240;
constexpr int32_t kLegendHeight = 35;
constexpr int32_t kListRows = 3;
constexpr int32_t kListChars = 26;
constexpr uint8_t kKeyTable = rvxbmp::kArrowTable;

// Positions are relative to the window, and y grows upwards: "CHART" at 120 stands above "CHART
// NAME" at 99.
constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t code, int32_t font = kFont)
{
    return {{x, y, width, 16, 0x01000001u, kBackground, kNavy}, {font, 1, 1, {0, 0}, 0}, code};
}

constexpr BitmapInit keySymbol(int32_t x, uint8_t image)
{
    return BitmapInit{{x, 12, 10, 10, WIN_BITMAP_DEFAULT_ATTRIB, kBackground, kNavy}, kKeyTable, image, {0, 0}, 1,
                      kBackground};
}

// ---- Window 24: "CHART" over "CHART NAME" and the list's area ----
const WnInit kFrameWindow = panel_Window(0, 0, kFrameWidth, kFrameHeight, kBackground);
const LabelInit kHeadings[2] = {label(55, 120, 120, 201), label(10, 99, 150, 202)};
const DrawAreaInit kListArea{{8, 4, 227, 116, 0x01000001u, kBackground, kNavy}, kBackground, kBackground,
                             kBackground, kBackground, kBackground, kNavy};

// Two pixels to a word: 240 × 148 / 2 = 17760 words.
uint32_t framePixels[kFrameWidth * kFrameHeight / 2];
Widget headingWidgets[2];
LabelControl headingControls[2];
Widget listAreaWidget;
DrawAreaControl listAreaControl;
WinInitInfo frameInfo;
WD frameFrame;
CWin frameWin;
// Set by createAndOpen after a successful creation and not cleared here, so the frame is built
// once and then only hidden and shown.
bool frameCreated = false;

// ---- The key legend: "SELECT", "Exit", "Enter" over "Confirm" ----
// Each label holds its text in every language: 7 characters of font 1 in
// the first two columns, 8 of font 0 on each row of the third.
const WnInit kLegendWindow = panel_Window(0, 0, kLegendWidth, kLegendHeight, kBackground);
const LabelInit kLegendLabels[4] = {label(22, 10, 54, 47), label(96, 10, 54, 51), label(156, 18, 82, 29, 0),
                                    label(156, 2, 82, 50, 0)};
// Each symbol stands left of its label: 8 before the one at 22, 84 before the one at 96. The
// separators at 80 and 152 divide the three columns, so these numbers have to move together.
const BitmapInit kKeySymbols[2] = {keySymbol(8, rvxbmp::kArrowUp), keySymbol(84, rvxbmp::kArrowDown)};
const RectangleInit kSeparators[2] = {panel_Outline(80, 5, 1, 25, kNavy, kNavy),
                                      panel_Outline(152, 5, 1, 25, kNavy, kNavy)};

uint32_t legendPixels[kLegendWidth * kLegendHeight / 2 + 1];
Widget legendLabelWidgets[4];
LabelControl legendLabelControls[4];
Widget keyWidgets[2];
BitmapControl keyControls[2];
Widget separatorWidgets[2];
RectangleControl separatorControls[2];
WinInitInfo legendInfo;
WD legendFrame;
CWin legendWin;
bool legendCreated = false;

const WinInitInfo* describeFrame()
{
    // Clears the description the window was built from, so this runs only through createAndOpen,
    // on the way to creating the window.
    frameInfo = WinInitInfo{};
    frameInfo.pixelArea = framePixels;
    frameInfo.windowInit = &kFrameWindow;
    panel_Place(&frameInfo, WK_DRAW_AREA, 1, &kListArea, &listAreaWidget, &listAreaControl);
    panel_Place(&frameInfo, WK_LANG_LABEL, 2, kHeadings, headingWidgets, headingControls);
    return &frameInfo;
}

const WinInitInfo* describeLegend()
{
    legendInfo = WinInitInfo{};
    legendInfo.pixelArea = legendPixels;
    legendInfo.windowInit = &kLegendWindow;
    panel_Place(&legendInfo, WK_RECTANGLE, 2, kSeparators, separatorWidgets, separatorControls);
    panel_Place(&legendInfo, WK_GBITMAP, 2, kKeySymbols, keyWidgets, keyControls);
    panel_Place(&legendInfo, WK_LANG_LABEL, 4, kLegendLabels, legendLabelWidgets, legendLabelControls);
    return &legendInfo;
}

// Created once, then opened at (x, y).
KtxStatus createAndOpen(CWin& win, bool& created, WD* frame, const WinInitInfo* (*describe)(), int16_t x, int16_t y)
{
    // Frame and legend share this path, each with its own flag. The description is passed as a
    // function so that it is built only when needed.
    if (!created) {
        win.Init(frame, describe(), x, y, &scrfull);
        const KtxStatus result = win.Create();
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Set only after success, so a failed creation is tried again at the next opening.
        created = true;
    }
    // Also runs for a window that already exists, which is how a hidden one comes back.
    return win.ShowAt(x, y);
}

// The chart choice handler of the chart configuration behind window 26.
uint32_t chooseChart(int32_t item, int32_t key, int32_t*)
{
    // select_chart_from_list wants a flag by pointer. It starts as 1 for the open list, and what
    // it holds afterwards is dropped; the handler's own third argument is not used.
    uint8_t listShown = 1;
    return select_chart_from_list(item, key, &listShown);
}

} // namespace

// Opens from back to front: the frame, then the list of window 26 over it, then the legend if help
// bars are on.
uint32_t wm_ChartListOpen()
{
    PanelSteps steps;
    steps.step([] { return createAndOpen(frameWin, frameCreated, &frameFrame, describeFrame, kFrameX, kFrameY); });
    // Screen coordinates, one pixel inside the frame's list area: 0 + 8 + 1 = 9 and 143 + 4 + 1 =
    // 148. Three rows share the height of 90, 30 each. If the frame or its area moves, this must
    // follow.
    const WglRect rows{9, 148, 226, 90};
    steps.step([&rows] { return wm_Win26Build(&rows, kListRows, kListChars, &g_ChartList, chooseChart); });
    // The chart list is made current before window 26 opens, and whatever the steps above
    // returned.
    wm_SetCurrentWindow(WINID_CHART_LIST);
    wm_Win26Open();
    if (g_SetupDisplay.HelpBars() == 1) {
        steps.step([] {
            return createAndOpen(legendWin, legendCreated, &legendFrame, describeLegend, kLegendX, kLegendY);
        });
    }
    return steps.result;
}

// Succeeds without doing anything when the legend is not shown, so a caller need not know whether
// help bars were on.
uint32_t wm_ChartListLegendClose() { return legendWin.IsShown() ? legendWin.Hide() : KTX_SUCCESS; }

// Closes the frame only; the legend has its own call above. The window stays created for the next
// opening.
uint32_t wm_ChartListFrameClose() { return frameWin.IsShown() ? frameWin.Hide() : KTX_SUCCESS; }

// Goes by the frame alone; the legend may be absent while the list is open.
bool wm_ChartListIsShown() { return frameWin.IsShown(); }
