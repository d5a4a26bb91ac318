// Window 5, the display page: day or night, chart rotation, presentation,
// help bars and the on-screen keyboard.
#include "road/core/app/gui_thread.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_choicelist.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"
#include "ui/win_textlist.h"

namespace {

using namespace setuppage;

constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 170;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 120;
constexpr int32_t kRows = 5;
// The row labels' narrower font: "Chart Rotation" ends before the first switch.
constexpr int32_t kLabelFont = 0;
// Key code sent to the controller after an apply that changed one of the four choice settings.
constexpr int32_t kDisplayChanged = 402;

// Rows: "Mode", "Chart Rotation", "Presentation", "Help Bars", "Keyboard".
constexpr int32_t kRowTexts[kRows] = {34, 35, 36, 17, 189};
constexpr int32_t kRowKeyboard = 4;
constexpr int32_t kRowHelpBars = 3;
// The keyboard items "ABC", "QWERTY", "Off" (text lists 1-3) and their
// keyboard types 5-7.
constexpr int32_t kKeyboards = 3;
constexpr int32_t kFirstKeyboard = 5;
constexpr int32_t kKeyboardTexts[kKeyboards] = {224, 225, 21};
constexpr int32_t kKeyboardX[kKeyboards] = {98, 130, 191};
constexpr int32_t kKeyboardWidth[kKeyboards] = {30, 58, 30};

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
// List 0 holds the five row labels and is the one markRow highlights. Lists 1 to 3 hold one
// keyboard item each, so that one item of the row can be selected by itself; markKeyboard counts
// on this order.
const TextListInit kLists[1 + kKeyboards] = {
    TextList(10, 10, 99, kRows, kRowTexts, kLabelFont), TextList(kKeyboardX[0], 10, kKeyboardWidth[0], 1, &kKeyboardTexts[0], kFont),
    TextList(kKeyboardX[1], 10, kKeyboardWidth[1], 1, &kKeyboardTexts[1], kFont),
    TextList(kKeyboardX[2], 10, kKeyboardWidth[2], 1, &kKeyboardTexts[2], kFont)};
// "Day"/"Night", "On"/"Off", "EU"/"U.S.", "On"/"Off".
const ChoiceListInit kChoices[4] = {Choice(109, 90, 56, 30, 31), Choice(169, 70, 30, 20, 21),
                                    Choice(153, 50, 38, 32, 33), Choice(153, 30, 38, 20, 21)};
const DrawAreaInit kArea{{9, 9, 222, 102, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
                         kBackground, kBackground, kNavy};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 108, kNavy, kBackground);

// Two 16-bit pixels share a word: 240 x 120 / 2 = 14400 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget listWidgets[1 + kKeyboards];
TextListControl listControls[1 + kKeyboards];
Widget choiceWidgets[4];
ChoiceListControl choiceControls[4];
Widget areaWidget;
DrawAreaControl areaControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo info;
WD frame;
CWin page;
// The highlighted row.
uint16_t row = 0;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 1, &kArea, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    panel_Place(&info, WK_TEXT_LIST, 1 + kKeyboards, kLists, listWidgets, listControls);
    panel_Place(&info, WK_CHOICE_LIST, 4, kChoices, choiceWidgets, choiceControls);
    return &info;
}

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Mode 0 shows the key legend and 1 hides it, like the mode of wm_Win5ShowHide. It sits one legend
// height before the page's own y.
KtxStatus legend(int32_t mode) { return wm_SetupKeyBarShowHide(mode, kPageX, kPageY - kLegendHeight); }

KtxStatus markRow(int32_t index, int32_t on) { return MarkRow(&frame, 0, index, on); }

// Selects the item of the given type and clears the other two: type 6 selects list 2, "QWERTY". A
// type outside 5 to 7 leaves none selected.
KtxStatus markKeyboard(int32_t type)
{
    PanelSteps steps;
    for (int32_t i = 0; i < kKeyboards; ++i) {
        steps.step([i, type] { return WN_TXSelect(&frame, 1 + i, kFirstKeyboard + i == type ? 1 : 0, &scrfull); });
    }
    return steps.result;
}

int32_t choiceOf(int32_t list) { return ChoiceOf(&frame, list); }

// The display settings a choice list shows, in its order.
int32_t choicesFromSetup(int32_t list)
{
    // The reverse of the mapping in wm_Win5Apply; change both together. Chart rotation 1 gives
    // element 0, "On", while night 1 gives element 1, "Night".
    switch (list) {
    case 0:
        return g_SetupDisplay.Night() == 1 ? 1 : 0;
    case 1:
        return g_SetupDisplay.ChartRotation() == 1 ? 0 : 1;
    case 2:
        return g_SetupDisplay.Presentation() == 1 ? 1 : 0;
    default:
        return g_SetupDisplay.HelpBars() == 1 ? 0 : 1;
    }
}

} // namespace

uint32_t wm_Win5Create()
{
    page.Init(&frame, describe(), kPageX, kPageY, &scrfull);
    return page.Create();
}

// Reloads every choice from g_SetupDisplay, so choices changed but not applied are lost here. All
// rows are cleared before the current one is marked, which leaves a single highlight.
uint32_t wm_Win5Prepare()
{
    PanelSteps steps;
    for (int32_t i = 0; i < kRows; ++i) {
        steps.step([i] { return markRow(i, 0); });
    }
    steps.step([] { return markRow(row, 1); });
    for (int32_t list = 0; list < 4; ++list) {
        steps.step([list] { return WN_CLSetElem(&frame, list, choicesFromSetup(list), &scrfull); });
    }
    steps.step([] { return markKeyboard(g_SetupDisplay.KeyboardType()); });
    return steps.result;
}

uint32_t wm_Win5ShowHide(int32_t mode)
{
    PanelSteps steps;
    if (mode == 0) {
        steps.step([] { return wm_Win5Prepare(); });
        steps.step([] { return page.ShowAt(kPageX, kPageY); });
        if (helpBars()) {
            steps.step([] { return legend(0); });
        }
    } else if (mode == 1) {
        steps.step([] { return page.IsShown() ? page.Hide() : KTX_SUCCESS; });
        // Showing asks for the help bars setting but hiding does not: the setting may have been
        // switched off since the legend appeared.
        steps.step([] { return legend(1); });
    }
    return steps.result;
}

// Reads the choices back into g_SetupDisplay, puts them into the setup record and saves it. The
// keyboard type is already in g_SetupDisplay, as the arrow keys write it there directly.
uint32_t wm_Win5Apply()
{
    // A copy from before the setters run; the comparisons below need the old values.
    const SetupDisplay before = g_SetupDisplay;
    g_SetupDisplay.SetNight(choiceOf(0) == 1 ? 1 : 0);
    // The backlight is applied again only when day and night were swapped; its stored level stays
    // as it is.
    if (g_SetupDisplay.Night() != before.Night()) {
        wm_ApplyBacklight(g_SetupDisplay.Backlight());
    }
    g_SetupDisplay.SetChartRotation(choiceOf(1) != 1 ? 1 : 0);
    g_SetupDisplay.SetPresentation(choiceOf(2) != 0 ? 1 : 0);
    g_SetupDisplay.SetHelpBars(choiceOf(3) != 1 ? 1 : 0);
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    // The display block has to be taken into the record before the save, or the file would get the
    // old settings.
    setup->TakeDisplayBlock();
    setup->Save();
    // The keyboard type is left out, so changing the keyboard alone sends no key 402.
    const bool changed = g_SetupDisplay.Night() != before.Night() ||
                         g_SetupDisplay.ChartRotation() != before.ChartRotation() ||
                         g_SetupDisplay.Presentation() != before.Presentation() ||
                         g_SetupDisplay.HelpBars() != before.HelpBars();
    return changed ? dispatch_key_to_controller(kDisplayChanged) : KTX_SUCCESS;
}

// Keys 72 and 80 move the highlight, 75 and 77 change the highlighted row, 28 and 47 apply and go
// back to the menu. Other keys succeed without effect.
uint32_t wm_Win5ProcessKey(int32_t key)
{
    switch (key) {
    case 72:
    case 80:
        return StepRow(&frame, &row, kRows, key);
    case 75:
    case 77: {
        if (row == kRowKeyboard) {
            // One step back is two steps forward modulo 3, which keeps the index from going
            // negative: from "ABC" (0), key 75 gives (0 + 2) % 3 = 2, "Off", type 7.
            const int32_t step = key == 77 ? 1 : kKeyboards - 1;
            int32_t index = g_SetupDisplay.KeyboardType() - kFirstKeyboard;
            // A stored type outside 5 to 7 starts again at the first keyboard.
            index = index >= 0 && index < kKeyboards ? (index + step) % kKeyboards : 0;
            g_SetupDisplay.SetKeyboardType(kFirstKeyboard + index);
            return markKeyboard(g_SetupDisplay.KeyboardType());
        }
        // With two elements both arrow keys do the same: they flip the choice. The setting itself
        // changes only in wm_Win5Apply.
        const int32_t flipped = choiceOf(row) == 0 ? 1 : 0;
        const KtxStatus result = WN_CLSetElem(&frame, row, flipped, &scrfull);
        if (ktx_IsFatal(result) || row != kRowHelpBars) {
            return result;
        }
        // The legend follows the help bars row at once, before the setting is applied: element 0,
        // "On", shows it.
        return legend(flipped == 0 ? 0 : 1);
    }
    case 28:
    case 47: {
        PanelSteps steps;
        steps.step([] { return wm_Win5Apply(); });
        steps.step([] { return wm_Win3Open(); });
        // The next opening starts on the first row, because wm_Win5Prepare marks whatever row is
        // kept here.
        row = 0;
        steps.step([] { return wm_Win5ShowHide(1); });
        return steps.result;
    }
    default:
        return KTX_SUCCESS;
    }
}

int32_t wm_Win5Row() { return row; }

CWin* wm_Win5Get() { return &page; }
