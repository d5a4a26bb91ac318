// The legend bars and the list frames of the address search: static
// windows described once (the frames again for each help bar setting) and
// shown by the search windows.
#include "road/gui/SearchFrames.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_label.h"
#include "ui/win_textarea.h"

#include <array>

namespace {

using namespace listwin;

// Turns constant layouts and geometry into static window records and shows them on demand. A bar
// is filled from its layout on first use, created on its first showing and only shown after that.
// A frame is described for a help bar height, and adaptLayout describes and creates it again when
// the setting no longer matches laidOutFor. The window getters and the show calls of the frames
// both pass through adaptLayout, so merely asking for a frame can re-create it. The show calls
// then paint the frame's texts into its draw areas.
constexpr int32_t kWidth = 240;
constexpr int32_t kBarHeight = 40;
constexpr int32_t kScreenHeight = 320;
constexpr int32_t kHelpBar = 40;
constexpr int32_t kDrawingSlot = 10;
// Differs from both settings adaptLayout compares with, 0 and 1, so a frame's first use always
// leads to a layout.
constexpr uint8_t kNeverLaidOut = 0xFF;

// ---- Legend bars ----

constexpr uint8_t kKeyTable = rvxbmp::kKeyTable;
constexpr uint8_t kKeySelect = rvxbmp::kKeyUpDown;
constexpr uint8_t kKeyEnter = rvxbmp::kKeyEnter;
constexpr uint8_t kKeyExit = rvxbmp::kKeyExit;

// These sizes bound the arrays in LegendLayout and in LegendBar alike. buildBar loops up to a
// layout's counts without checking them, so a layout that needs more entries needs a larger limit
// here first.
constexpr int32_t kMaxLabels = 6;
constexpr int32_t kMaxKeys = 3;
constexpr int32_t kMaxSeparators = 3;

struct LegendLabel {
    int32_t text, x, y, width;
};
struct LegendKey {
    uint8_t image;
    int32_t x, y;
};
struct LegendLayout {
    std::array<LegendLabel, kMaxLabels> labels;
    int32_t labelCount;
    std::array<LegendKey, kMaxKeys> keys;
    int32_t keyCount;
    std::array<int32_t, kMaxSeparators> separators;
    int32_t separatorCount;
    int32_t font;
};

// Separators at 80 and 160 cut the 240 pixels into three equal cells. Texts 50 and 29 share x 100
// as two lines of one cell: 13 pixels high at y 5 and 20, they leave two pixels between them.
const LegendLayout kConfirmBar{{{{51, 30, 5, 48}, {50, 100, 5, 58}, {29, 100, 20, 58}, {47, 180, 5, 58}}},
                               4,
                               {{{kKeyExit, 10, 3}, {kKeyEnter, 82, 12}, {kKeySelect, 162, 3}}},
                               3,
                               {{80, 160}},
                               2,
                               1};
// Separators at 70, 130 and 190 make four cells, of which the first and the last carry a key. The
// third key entry stays zero and is never placed, because the count is 2.
const LegendLayout kConfirmMoveBar{
    {{{51, 25, 5, 44}, {50, 80, 5, 48}, {29, 80, 20, 48}, {213, 143, 5, 46}, {47, 200, 5, 40}}},
    5,
    {{{kKeyExit, 5, 3}, {kKeySelect, 193, 21}}},
    2,
    {{70, 130, 190}},
    3,
    1};
// The four cells are 42, 69, 84 and 45 pixels wide. The keys stand at y 21, one pixel past the
// labels that start at y 7 and are 13 high.
const LegendLayout kListBar{
    {{{51, 5, 7, 36}, {98, 45, 7, 66}, {326, 80, 22, 10}, {351, 115, 7, 79}, {29, 130, 22, 60}, {47, 201, 7, 39}}},
    6,
    {{{kKeyExit, 13, 21}, {kKeyEnter, 112, 21}, {kKeySelect, 209, 21}}},
    3,
    {{42, 111, 195}},
    3,
    0};

// One bar: its window, its widgets and their init records.
struct LegendBar {
    // Points to one of the constant layouts, which two bars may share; the buffers, widgets and
    // window below belong to the one bar.
    const LegendLayout* layout = nullptr;
    WnInit windowInit{};
    LabelInit labelInits[kMaxLabels];
    BitmapInit keyInits[kMaxKeys];
    // Two lines for each separator, hence twice the separator limit.
    LineInit lineInits[2 * kMaxSeparators];
    Widget labelWidgets[kMaxLabels];
    LabelControl labelControls[kMaxLabels];
    Widget keyWidgets[kMaxKeys];
    BitmapControl keyControls[kMaxKeys];
    Widget lineWidgets[2 * kMaxSeparators];
    LineControl lineControls[2 * kMaxSeparators];
    WinInitInfo info{};
    WD frame{};
    // Two 16-bit pixels to a word: 240 x 40 = 9600 pixels take 4800 words.
    uint32_t pixels[kWidth * kBarHeight / 2] = {};
    CWin window;
    // Two stages kept apart: built means the records are filled and the window is initialised,
    // created means that Create has succeeded. wm_LegendBar can leave a bar built but not yet
    // created.
    bool built = false;
    bool created = false;

    explicit LegendBar(const LegendLayout* l) : layout(l) {}
};

// A separator: a grey line with a white one beside it.
LineInit separatorLine(int32_t x, uint16_t colour)
{
    // Width 0 and height 40 - 6 = 34 from y 3 make a vertical line that stops three pixels short
    // of both edges of the bar.
    return LineInit{{x, 3, 0, kBarHeight - 6, 0x06000000u, colour, colour}, {0x00, 0x01, 0x01, 0x00}};
}

CWin* buildBar(LegendBar& bar)
{
    // The records are filled a single time. info holds the addresses of the bar's own pixels and
    // windowInit, so a bar must not be copied or moved once it has been built.
    if (bar.built) {
        return &bar.window;
    }
    const LegendLayout& layout = *bar.layout;
    bar.windowInit = panel_Window(0, 0, kWidth, kBarHeight, kPanel);
    for (int32_t i = 0; i < layout.labelCount; ++i) {
        const LegendLabel& l = layout.labels[static_cast<size_t>(i)];
        bar.labelInits[i] =
            LabelInit{{l.x, l.y, l.width, 13, 0x01000001u, kPanel, kBlack}, {layout.font, 1, 1, {0, 0}, 0}, l.text};
    }
    for (int32_t i = 0; i < layout.keyCount; ++i) {
        const LegendKey& k = layout.keys[static_cast<size_t>(i)];
        bar.keyInits[i] = BitmapInit{{k.x, k.y, 16, 16, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kKeyTable,
                                     k.image, {1, 1}, 0, kPanel};
    }
    for (int32_t i = 0; i < layout.separatorCount; ++i) {
        const int32_t x = layout.separators[static_cast<size_t>(i)];
        // Separator i fills entries 2i and 2i + 1, the white line one pixel to the right of the
        // grey one: the separator at 80 gives grey at 80 and white at 81.
        bar.lineInits[2 * i] = separatorLine(x, kGrey);
        bar.lineInits[2 * i + 1] = separatorLine(x + 1, kWhite);
    }
    bar.info = WinInitInfo{};
    bar.info.pixelArea = bar.pixels;
    bar.info.windowInit = &bar.windowInit;
    // The layout's counts are passed on, not the array sizes, so the unused entries at the end of
    // the arrays do not become widgets.
    panel_Place(&bar.info, WK_LANG_LABEL, layout.labelCount, bar.labelInits, bar.labelWidgets, bar.labelControls);
    panel_Place(&bar.info, WK_GBITMAP, layout.keyCount, bar.keyInits, bar.keyWidgets, bar.keyControls);
    panel_Place(&bar.info, WK_LINE, 2 * layout.separatorCount, bar.lineInits, bar.lineWidgets, bar.lineControls);
    bar.window.Init(&bar.frame, &bar.info, 0, 0, &scrfull);
    bar.built = true;
    return &bar.window;
}

// Indexed by enumLEGENDBAR, so the order here must follow the enum. The first and the last entry
// share a layout but are separate windows with their own pixels and their own created state.
LegendBar bars[LEGENDBAR_COUNT] = {LegendBar(&kListBar), LegendBar(&kConfirmMoveBar), LegendBar(&kConfirmBar),
                                   LegendBar(&kListBar)};

LegendBar& barOf(int32_t which)
{
    // An index of -1 or 4 falls back to entry 0, so callers always get a bar and need no null
    // check.
    return bars[which >= 0 && which < LEGENDBAR_COUNT ? which : LEGENDBAR_LIST];
}

// Created on first showing, then shown with the graphics rebuilt.
uint32_t showReset(int32_t which)
{
    LegendBar& bar = barOf(which);
    CWin* window = buildBar(bar);
    bar.frame.owner = 0;
    // The flag is set only after Create has succeeded, so a failed creation is tried again at the
    // next showing.
    if (!bar.created) {
        const KtxStatus created = window->Create();
        if (ktx_IsFatal(created)) {
            return created;
        }
        bar.created = true;
    }
    return window->Show();
}

bool helpBarsOn() { return g_SetupDisplay.HelpBars() == 1; }

// ---- List frames ----

// The parts both frames share: the window, a list area, a draw area (1),
// one vertical bar and the frame's outline.
struct ListFrame {
    // The init records that describeCityFrame and describeStreetFrame rewrite for each layout. The
    // label and the text area are used by the street frame alone, and the third draw area by the
    // city frame alone.
    WnInit windowInit;
    DrawAreaInit areaInits[3];
    Widget areaWidgets[3];
    DrawAreaControl areaControls[3];
    // Entries 0 to 4 are the scroll bar's parts from describeBar; entry 5 is the outline, which
    // the describing function adds itself.
    RectangleInit rectangleInits[6];
    Widget rectangleWidgets[6];
    RectangleControl rectangleControls[6];
    BitmapInit arrowInits[2];
    Widget arrowWidgets[2];
    BitmapControl arrowControls[2];
    LabelInit labelInit;
    Widget labelWidget;
    LabelControl labelControl;
    TextAreaInit textInit;
    Widget textWidget;
    TextAreaControl textControl;
    WinInitInfo info;
    WD frame;
    // Sized for the full 320 rows, so the same buffer serves the frame with the help bar, when it
    // is only 280 rows high.
    uint32_t pixels[kWidth * kScreenHeight / 2];
    CWin window;
    // The help bar setting, 0 or 1, of the last layout whose creation succeeded.
    uint8_t laidOutFor = kNeverLaidOut;
};

ListFrame cityFrame;
ListFrame streetFrame;

constexpr int32_t kBarX = 220;
constexpr int32_t kBarWidth = 15;

// The scroll bar beside a list, from y 20 to top: frame (over the track),
// upper and lower button, track and thumb (at the track's upper end), with
// their arrows.
void describeBar(ListFrame& f, int32_t top)
{
    constexpr int32_t kBottom = 20;
    constexpr int32_t kButton = 14;
    // With top 240 the track starts at 20 + 14 = 34 and is 240 - 20 - 28 = 192 high, so it ends at
    // 226 where the upper button begins. With top 200 it shrinks to 152.
    f.rectangleInits[0] = barPart(kBarX, kBottom + kButton, kBarWidth, top - kBottom - 2 * kButton);
    f.rectangleInits[1] = barPart(kBarX, top - kButton, kBarWidth, kButton);
    f.rectangleInits[2] = barPart(kBarX, kBottom, kBarWidth, kButton);
    f.rectangleInits[3] = barPart(kBarX, kBottom + kButton, kBarWidth, top - kBottom - 2 * kButton);
    // Three button heights below top: for top 240 the thumb covers 198 to 226 and touches the
    // upper button.
    f.rectangleInits[4] = barPart(kBarX, top - 3 * kButton, kBarWidth, 2 * kButton, true);
    f.arrowInits[0] = arrow(kBarX + 2, top - kButton + 2, 0);
    f.arrowInits[1] = arrow(kBarX + 2, kBottom + 2, 1);
}

void placeFrame(ListFrame& f, int32_t areas, bool label, bool text)
{
    // Cleared before the widgets are placed again, so that nothing of the previous layout is left
    // in the record.
    f.info = WinInitInfo{};
    f.info.pixelArea = f.pixels;
    f.info.windowInit = &f.windowInit;
    panel_Place(&f.info, WK_DRAW_AREA, areas, f.areaInits, f.areaWidgets, f.areaControls);
    panel_Place(&f.info, WK_RECTANGLE, 6, f.rectangleInits, f.rectangleWidgets, f.rectangleControls);
    panel_Place(&f.info, WK_GBITMAP, 2, f.arrowInits, f.arrowWidgets, f.arrowControls);
    if (label) {
        panel_Place(&f.info, WK_LANG_LABEL, 1, &f.labelInit, &f.labelWidget, &f.labelControl);
    }
    if (text) {
        panel_Place(&f.info, WK_TEXT_AREA, 1, &f.textInit, &f.textWidget, &f.textControl);
    }
}

// h: 0, or the help bar's 40 pixels taken off the top; y counts from the
// bottom of the frame.
void describeCityFrame(int32_t h)
{
    ListFrame& f = cityFrame;
    f.windowInit = panel_Window(0, h, kWidth, kScreenHeight - h, kPanel);
    // The lower edge stays at y 20 and the height gives up h, from 220 to 180 with the help bar.
    // The parts above subtract h from y instead, which keeps their distance from the top edge of
    // the shorter frame.
    f.areaInits[0] = listArea(5, 20, 215, 220 - h, kWhite);
    f.areaInits[1] = listArea(64, 265 - h, 112, 20, kWhite);
    f.areaInits[2] = listArea(6, 293 - h, 77, 18, kPanel);
    describeBar(f, 240 - h);
    // One pixel outside the list on the left, below and above: the list spans y 20 to 240, the
    // outline 19 to 241.
    f.rectangleInits[5] = panel_Outline(4, 19, 232, 222 - h, kBlack, kPanel);
    placeFrame(f, 3, false, false);
}

void describeStreetFrame(int32_t h)
{
    ListFrame& f = streetFrame;
    f.windowInit = panel_Window(0, h, kWidth, kScreenHeight - h, kPanel);
    f.labelInit = LabelInit{{10, 247 - h, 83, 18, 0x01000001u, kPanel, kBlack}, {2, 1, 1, {0, 0}, 0}, 203};
    // Twenty pixels lower at the top than the city list, so the bar below gets 220 - h as its top;
    // the two values have to change together.
    f.areaInits[0] = listArea(5, 20, 215, 200 - h, kWhite);
    f.areaInits[1] = listArea(64, 222 - h, 112, 20, kWhite);
    f.textInit = panel_TextArea(7, 280 - h, 225, 25, 0x01000001u);
    describeBar(f, 220 - h);
    f.rectangleInits[5] = panel_Outline(4, 19, 232, 202 - h, kBlack, kPanel);
    placeFrame(f, 2, true, true);
}

// Lays the frame out anew when the help bar setting changed since (or it
// was never laid out); true when it was re-created.
bool adaptLayout(ListFrame& f, void (*describe)(int32_t), KtxStatus& result)
{
    // describe writes to a fixed frame, cityFrame or streetFrame, while the code below initialises
    // f. The two arguments must therefore name the same frame.
    const uint8_t setting = helpBarsOn() ? 1 : 0;
    if (f.laidOutFor == setting) {
        result = KTX_SUCCESS;
        return false;
    }
    const int32_t h = setting ? kHelpBar : 0;
    describe(h);
    // The first layout initialises the window here already, so that IsShown below is asked of a
    // window that has its frame.
    if (f.laidOutFor == kNeverLaidOut) {
        f.window.Init(&f.frame, &f.info, 0, static_cast<int16_t>(h), &scrfull);
    }
    // A shown frame gives its place up before it is made again.
    if (f.window.IsShown()) {
        result = f.window.Hide();
        if (ktx_IsFatal(result)) {
            return false;
        }
    }
    f.window.Init(&f.frame, &f.info, 0, static_cast<int16_t>(h), &scrfull);
    result = f.window.Create();
    if (ktx_IsFatal(result)) {
        return false;
    }
    // Recorded last: after a failed Hide or Create the old value stays, and the next call goes
    // through the layout again.
    f.laidOutFor = setting;
    return true;
}

int32_t cityTitleText()
{
    const int32_t mode = wm_GetSetupMode();
    // Read as a chain: mode 6 gives 273, modes 5 and 7 give 307, and whatever is left gives 205.
    return mode == 6 ? 273 : mode == 5 || mode == 7 ? 307 : 205;
}

// Cleared with white left undrawn, in dark blue.
void clearForText(AreaSteps& paint)
{
    paint.clear(kWhite);
    paint.colour(kDrawingSlot, kNavy);
}

// Laid out for the setting, shown with its graphics rebuilt, then its
// texts drawn from a cleared draw area inside a refresh bracket.
uint32_t showFrame(ListFrame& f, void (*describe)(int32_t), int32_t area, void (*texts)(ListFrame&, AreaSteps&))
{
    f.frame.owner = 0;
    PanelSteps steps;
    // The true or false answer is not needed here, since the frame is shown in either case; a
    // failure arrives through steps.result.
    adaptLayout(f, describe, steps.result);
    steps.step([&] { return f.window.Show(); });
    steps.step([&] { return f.window.Refresh(0); });
    if (steps.failed()) {
        return steps.result;
    }
    AreaSteps paint(&f.frame, area);
    clearForText(paint);
    texts(f, paint);
    // Called even when painting failed, so that the refresh switched off above is switched on
    // again.
    const KtxStatus on = f.window.Refresh(1);
    // A painting error takes precedence over one from the refresh, and a status that is not fatal
    // is reported as plain success.
    return paint.failed() ? paint.result : ktx_IsFatal(on) ? on : KTX_SUCCESS;
}

} // namespace

// Builds the bar but does not create or show it, which is enough for a caller that only wants the
// window to hide it.
CWin* wm_LegendBar(int32_t bar) { return buildBar(barOf(bar)); }

uint32_t wm_ShowReset() { return showReset(LEGENDBAR_LIST); }

uint32_t wm_ShowReset2() { return showReset(LEGENDBAR_CONFIRM_MOVE); }

uint32_t wm_ShowReset3() { return showReset(LEGENDBAR_CONFIRM); }

uint32_t wm_Win36ShowReset() { return showReset(LEGENDBAR_LIST2); }

CWin* wm_ListWin()
{
    // The layout status stays local and the caller gets the window in any case. If the setting has
    // changed, a shown frame is hidden and created anew here, and the caller has to show it again.
    KtxStatus result = KTX_SUCCESS;
    adaptLayout(cityFrame, describeCityFrame, result);
    return &cityFrame.window;
}

CWin* wm_ListWin2()
{
    KtxStatus result = KTX_SUCCESS;
    adaptLayout(streetFrame, describeStreetFrame, result);
    return &streetFrame.window;
}

uint32_t wm_ListWinShow()
{
    // Draw area 2 is the title area near the top of the city frame; the text is looked up at each
    // showing, so a changed travel mode takes effect then.
    return showFrame(cityFrame, describeCityFrame, 2, [](ListFrame&, AreaSteps& paint) {
        paint.print(2, 0, 0, get_lang_string(cityTitleText()));
    });
}

uint32_t wm_ListWinShow2()
{
    return showFrame(streetFrame, describeStreetFrame, 1, [](ListFrame& f, AreaSteps& paint) {
        // The word goes into draw area 1, the city name into the frame's text area 0. That text
        // area is cleared first, or a shorter name would leave the end of a longer one standing.
        paint.print(2, 3, 3, "NEW");
        paint.step([&] { return panel_ClearText(&f.frame, 0); });
        paint.step([&] { return panel_Print(&f.frame, 0, panel_Font(2, 1), 5, 5, wm_SelectedCityName().c_str()); });
    });
}

// Returned by reference so that one window can write the name and others read it: the street frame
// prints it here, and window 18 copies it into its header.
std::string& wm_SelectedCityName()
{
    // Never destroyed: no string object of static duration in the unit, so
    // that linking the string's destructor never pulls the unit in.
    static std::string* const name = new std::string;
    return *name;
}
