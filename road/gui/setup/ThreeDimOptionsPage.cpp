// Window 44, the 3D view's options: "Photo", "Names" and "POI", each On or
// Off, kept as one word of the setup file.
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_choicelist.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

namespace {

using namespace setuppage;

constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 210;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 80;
constexpr int32_t kRows = 3;
// The position in this table is also the index of the row's choice list and the argument of
// option(), so the three orders must agree.
constexpr int32_t kRowTexts[kRows] = {239, 230, 231};

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const DrawAreaInit kArea{{8, 8, 150, 64, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
                         kBackground, kBackground, kNavy};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 68, kNavy, kBackground);
const ChoiceListInit kChoices[kRows] = {Choice(160, 50, 35, 20, 21), Choice(160, 30, 35, 20, 21),
                                        Choice(160, 10, 35, 20, 21)};

// Two 16-bit pixels share a word, so 240 x 80 pixels take 9600 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidget;
DrawAreaControl areaControl;
Widget frameWidget;
RectangleControl frameControl;
Widget choiceWidgets[kRows];
ChoiceListControl choiceControls[kRows];
WinInitInfo info;
WD frame;
// Null until wm_Win44Init has run. The functions that need the window test it first and report
// success without doing anything.
CWin* page = nullptr;
int32_t row = 0;

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Mode 0 is passed on opening and 1 on closing. The legend's position is 210 - 35 = 175.
KtxStatus legend(int32_t mode) { return wm_SetupKeyBarShowHide(mode, kPageX, kPageY - kLegendHeight); }

// Returns the address of the option's own byte, so a caller can change it in place. Indices other
// than 0 and 1 lead to the third option.
uint8_t* option(int32_t index)
{
    ThreeDimOptions* options = wm_Win44Options();
    return index == 0 ? &options->photo : index == 1 ? &options->names : &options->poi;
}

// The entry number runs against the value: an option of 1 selects entry 0, anything else entry 1.
KtxStatus showOption(int32_t index)
{
    return page != nullptr ? WN_CLSetElem(&frame, index, *option(index) == 1 ? 0 : 1, &scrfull) : KTX_SUCCESS;
}

void saveSetup() { GetUserDataManager()->GetSetupInfo()->Save(); }

} // namespace

// The description keeps pointers to its parts, which is why they are file-level objects and not
// locals. `page` is set last, once the window has been initialised.
void wm_Win44Init(CWin* window)
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 1, &kArea, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    panel_Place(&info, WK_CHOICE_LIST, kRows, kChoices, choiceWidgets, choiceControls);
    window->Init(&frame, &info, kPageX, kPageY, &scrfull);
    page = window;
}

int32_t wm_Win44Row() { return row; }

uint32_t wm_Win44ShowOptions()
{
    PanelSteps steps;
    for (int32_t index = 0; index < kRows; ++index) {
        steps.step([index] { return showOption(index); });
    }
    return steps.result;
}

uint32_t wm_Win44Draw()
{
    AreaSteps paint(&frame, 0);
    // Refresh is off while the rows are cleared and redrawn, and the matching call with 1 follows
    // after the last row.
    paint.step([] { return WN_WinRefresh(&frame, 0, &scrfull); });
    paint.colour(9, kWhite);
    paint.colour(10, kNavy);
    paint.clear(kNavy);
    paint.step([] { return WN_DASetGMode(&frame, 0, 0, &scrfull); });
    panel_DrawRows(paint, PanelRows{kRowTexts, kRows, 3, 42, 20, 145, 20}, row, -1);
    paint.step([] { return WN_WinRefresh(&frame, 1, &scrfull); });
    return paint.done();
}

uint32_t wm_Win44Open()
{
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    // The graphics-built flag that wm_SetupSubShow also clears before it shows a page.
    frame.owner = 0;
    PanelSteps steps;
    // The choice lists as loaded: the setup file may be read before the
    // window exists.
    steps.step([] { return wm_Win44ShowOptions(); });
    steps.step([] { return page->Show(); });
    steps.step([] { return page->Refresh(0); });
    // The row goes back to the first one on each opening, and has to be set before wm_Win44Draw,
    // which highlights it.
    row = 0;
    steps.step([] { return wm_Win44Draw(); });
    // After a failed step the legend is not shown either.
    if (steps.failed()) {
        return steps.result;
    }
    steps.step([] { return page->Refresh(1); });
    // Leaves refresh off again; wm_Win44ProcessKey turns it on at the end of each key.
    steps.step([] { return page->Refresh(0); });
    if (helpBars()) {
        steps.step([] { return legend(0); });
    }
    return steps.result;
}

uint32_t wm_Win44Close()
{
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    frame.owner = 0;
    // Saved before hiding, so the options reach the setup record even if hiding fails.
    saveSetup();
    PanelSteps steps;
    steps.step([] { return page->IsShown() ? page->Hide() : KTX_SUCCESS; });
    if (helpBars()) {
        steps.step([] { return legend(1); });
    }
    return steps.result;
}

uint32_t wm_Win44SelectPrevious()
{
    // Row 0 is handled apart because row - 1 would give -1; it wraps to 2.
    row = row == 0 ? kRows - 1 : row - 1;
    return wm_Win44Draw();
}

uint32_t wm_Win44SelectNext()
{
    row = (row + 1) % kRows;
    return wm_Win44Draw();
}

uint32_t wm_Win44ToggleOption()
{
    // Uses the same test as showOption: a value other than 1 counts as off and so becomes 1. The
    // shared options change at once, while the file waits for wm_Win44Commit or wm_Win44Close.
    uint8_t* value = option(row);
    *value = *value != 1 ? 1 : 0;
    return showOption(row);
}

uint32_t wm_Win44Commit()
{
    saveSetup();
    // The menu opens before this page closes. If that fails fatally, the page stays open, with the
    // options already saved.
    const uint32_t opened = wm_Win3Open();
    if (ktx_IsFatal(opened)) {
        return opened;
    }
    return wm_Win44Close();
}

uint32_t wm_Win44ProcessKey(int32_t key)
{
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    // Refresh stays off while the key is handled. The handlers' results are dropped, and the
    // caller gets only that of the final refresh.
    page->Refresh(0);
    switch (key) {
    case 28:
    case 47:
        wm_Win44Commit();
        break;
    case 72:
        wm_Win44SelectPrevious();
        break;
    case 80:
        wm_Win44SelectNext();
        break;
    // Left and right do the same, as an option has just two values.
    case 75:
    case 77:
        wm_Win44ToggleOption();
        break;
    default:
        break;
    }
    return page->Refresh(1);
}
