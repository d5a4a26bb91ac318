// Window 7, "Windows": which information windows the map screen cycles
// through in the current travel mode.
#include "road/core/app/road_neighbours.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/SetupPages.h"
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
constexpr int16_t kPageY = 190;
constexpr int16_t kLegendY = 155;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 100;
constexpr int32_t kRows = 4;
constexpr int32_t kTextOn = 20;
constexpr int32_t kTextOff = 21;
constexpr int32_t kRowTexts[kRows] = {185, 199, 193, 182};  // Navigation, Trip Window, Satellites, Route Info
constexpr int32_t kChoiceOn = 0;
constexpr int32_t kChoiceOff = 1;

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const TextListInit kList = TextList(10, 11, 148, kRows, kRowTexts);
// "On"/"Off" beside row i.
constexpr ChoiceListInit choice(int32_t i) { return Choice(163, 71 - 20 * i, 35, kTextOn, kTextOff); }
// One switch per row at y 71, 51, 31 and 11. The list number equals the row and also the group
// number passed to wm_Win7Flag.
const ChoiceListInit kChoices[kRows] = {choice(0), choice(1), choice(2), choice(3)};
const DrawAreaInit kArea{{8, 8, 224, 84, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
                         kBackground, kBackground, kNavy};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 88, kNavy, kBackground);

// Two 16-bit pixels share a word: 240 x 100 / 2 = 12000 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget listWidget;
TextListControl listControl;
Widget choiceWidgets[kRows];
ChoiceListControl choiceControls[kRows];
Widget areaWidget;
DrawAreaControl areaControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo info;
WD frame;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 1, &kArea, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    panel_Place(&info, WK_TEXT_LIST, 1, &kList, &listWidget, &listControl);
    panel_Place(&info, WK_CHOICE_LIST, kRows, kChoices, choiceWidgets, choiceControls);
    return &info;
}

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Draws the switch from the flag itself, so the screen follows the stored value. A group without a
// flag in the current travel mode, or a flag other than 1, shows "Off".
KtxStatus showFlag(int32_t group)
{
    const uint8_t* flag = wm_Win7Flag(group, g_nTravelMode);
    const int32_t choice = flag != nullptr && *flag == 1 ? kChoiceOn : kChoiceOff;
    return WN_CLSetElem(&frame, group, choice, &scrfull);
}

} // namespace

void wm_Win7Init() { wm_Win7Get()->Init(&frame, describe(), kPageX, kPageY, &scrfull); }

uint32_t wm_Win7Create()
{
    wm_Win7Init();
    return wm_Win7Get()->Create();
}

// Loads the switches for the travel mode in force now, then shows the page with the first row
// marked. The flags are read at each opening because the mode may have changed since the last one.
uint32_t wm_Win7Open()
{
    CInfoWindowsWin& page = *wm_Win7Get();
    // Has to agree with the row marked below, since the arrow keys work from page.row and not from
    // the list.
    page.row = 0;
    PanelSteps steps;
    for (int32_t group = 0; group < kRows; ++group) {
        steps.step([group] { return showFlag(group); });
    }
    steps.step([] { return MarkRow(&frame, 0, 0, 1); });
    steps.step([&page] { return page.Show(); });
    if (helpBars()) {
        steps.step([] { return wm_SetupKeyBarShowHide(0, kPageX, kLegendY); });
    }
    wm_SetCurrentWindow(WINID_INFO_WINDOWS);
    return steps.result;
}

uint32_t wm_Win7ProcessKey(int32_t key)
{
    CInfoWindowsWin& page = *wm_Win7Get();
    switch (key) {
    case 72:
    case 80: {
        // Adding 3 modulo 4 moves one row back without a negative value: from row 0, key 72 gives
        // 3, and key 80 from row 3 gives 0.
        page.row = static_cast<uint16_t>((page.row + (key == 72 ? kRows - 1 : 1)) % kRows);
        return MarkRow(&frame, 0, page.row, 1);
    }
    case 75:
    case 77: {
        // Points at the live flag, so a change counts at once for readers such as
        // wm_IsInfoWindowOn; there is no separate apply step.
        uint8_t* flag = wm_Win7Flag(page.row, g_nTravelMode);
        // The current travel mode has no such window, so the key leaves the row as it is.
        if (flag == nullptr) {
            return KTX_SUCCESS;
        }
        *flag = *flag == 1 ? 0 : 1;
        // Called after the flag has changed, because showFlag reads the flag and takes no value.
        return showFlag(page.row);
    }
    case 28:
    case 47: {
        // The arrow keys change flags in memory only; leaving the page is what saves the setup
        // record.
        GetUserDataManager()->GetSetupInfo()->Save();
        PanelSteps steps;
        steps.step([] { return wm_Win3Open(); });
        steps.step([&page] { return page.Hide(); });
        // The same condition as in wm_Win7Open, and this page does not alter it, so a legend shown
        // there is hidden here.
        if (helpBars()) {
            steps.step([] { return wm_SetupKeyBarShowHide(1, kPageX, kLegendY); });
        }
        return steps.result;
    }
    default:
        return KTX_SUCCESS;
    }
}
