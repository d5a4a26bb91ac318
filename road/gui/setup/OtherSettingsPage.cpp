// Window 8, the other settings page: battery saving, route simulation and
// the chart information list.
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/startup_config.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

#include <cstdio>

namespace {

using namespace setuppage;

// Runs a page of three rows: two on/off switches and an entry that opens the chart list. Keys
// arrive in wm_Win8ProcessKey, which moves the focus, closes the page or passes a change to
// changeRow. The flags live in the object behind wm_Win8Get and are copied to the choice lists
// after a change. Starting a simulation takes two stages, because changeSimulation only asks and
// simulationAnswer starts it or takes the flag back. The page has to be created before it is
// opened.
constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 210;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 80;
constexpr int32_t kRows = 3;
constexpr int32_t kRowBattery = 0;
constexpr int32_t kRowSimulation = 1;
constexpr int32_t kRowCharts = 2;
// Equals 28 + 128, the code of key 28 with the release bit of PC keyboard codes set.
constexpr int32_t kEnterReleased = 156;
constexpr int32_t kChoiceOn = 0;
constexpr int32_t kChoiceOff = 1;
// The setup menu entry that keeps the highlight when a simulation starts
// or ends.
constexpr int32_t kMenuEntry = 3;
constexpr int32_t kStarsInFailure = 61;

// "Battery Saving", "Simulation", "Chart Info".
constexpr int32_t kRowTexts[kRows] = {130, 90, 197};
const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const TextListInit kList = TextList(11, 11, 108, kRows, kRowTexts);
// "On"/"Off" for battery saving and simulation.
const ChoiceListInit kChoices[2] = {Choice(160, 51, 35, 20, 21), Choice(160, 31, 35, 20, 21)};
const DrawAreaInit kArea{{8, 8, 224, 64, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
                         kBackground, kBackground, kNavy};
// The arrow after "Chart Info": image 1 of the 8 x 8 arrows.
const BitmapInit kArrow{{121, 11, 10, 10, WIN_BITMAP_DEFAULT_ATTRIB, kBackground, kNavy},
                        rvxbmp::kArrowTable, rvxbmp::kArrowDown, {0, 0}, 1, kBackground};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 68, kNavy, kBackground);

// Two 16-bit pixels per word: 240 * 80 / 2 = 9600 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget listWidget;
TextListControl listControl;
Widget choiceWidgets[2];
ChoiceListControl choiceControls[2];
Widget areaWidget;
DrawAreaControl areaControl;
Widget arrowWidget;
BitmapControl arrowControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo info;
WD frame;
// Set once the window exists. Until then the public functions that update the switches leave the
// widgets alone.
bool created = false;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 1, &kArea, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    panel_Place(&info, WK_GBITMAP, 1, &kArrow, &arrowWidget, &arrowControl);
    panel_Place(&info, WK_TEXT_LIST, 1, &kList, &listWidget, &listControl);
    panel_Place(&info, WK_CHOICE_LIST, 2, kChoices, choiceWidgets, choiceControls);
    return &info;
}

COtherSettingsWin& page() { return *wm_Win8Get(); }

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Mode 0 shows the key legend and 1 hides it. It sits kLegendHeight below the page, as y grows
// upwards here.
KtxStatus legend(int32_t mode) { return wm_SetupKeyBarShowHide(mode, kPageX, kPageY - kLegendHeight); }

// A flag shown inverted: "On" (choice 0) for 1.
KtxStatus showSwitch(int32_t list, uint8_t flag)
{
    return WN_CLSetElem(&frame, list, flag == 1 ? kChoiceOn : kChoiceOff, &scrfull);
}

KtxStatus loadChoices()
{
    PanelSteps steps;
    steps.step([] { return showSwitch(kRowBattery, page().batterySaving); });
    steps.step([] { return showSwitch(kRowSimulation, page().simulation); });
    return steps.result;
}

// The setup menu hidden with its highlight on entry 3, the page closed.
KtxStatus leaveForTheMap()
{
    // The menu row is set before the menu is closed, so its highlight is already in place when it
    // opens again.
    wm_Win3Get()->row = kMenuEntry;
    PanelSteps steps;
    steps.step([] { return wm_Win8Close(); });
    steps.step([] { return wm_Win3CloseSub(); });
    return steps.result;
}

// Receives the key pressed in the question from changeSimulation. Keys other than the four handled
// leave the question open.
uint32_t simulationAnswer(int32_t key)
{
    PanelSteps steps;
    switch (key) {
    case 28:
        steps.step([] { return wm_ConfirmClose(); });
        steps.step([] { return leaveForTheMap(); });
        steps.step([] { return wm_GotoMenuClose(); });
        // These two calls are not steps: they run whatever the closing steps returned. The windows
        // are taken down first and the GUI thread is woken last, once the simulation has begun.
        GetController()->beginSimulation();
        wake_gui_thread();
        break;
    case 47:
    case 71:
    case 83:
        steps.step([] { return wm_ConfirmClose(); });
        // The page stayed open behind the question, so it only has to become current again; the
        // flag set in advance goes back to 0.
        wm_SetCurrentWindow(WINID_OTHER_SETTINGS);
        wm_Win8SimulationOff();
        break;
    default:
        break;
    }
    return steps.result;
}

// Flips the flag first and takes it back if the simulation cannot start. With the flag at 0 and
// navigator state 0, it becomes 1, message 200 appears, and it returns to 0. With a positive state
// it stays 1 while the question is open.
KtxStatus changeSimulation()
{
    COtherSettingsWin& other = page();
    other.simulation = other.simulation == 1 ? 0 : 1;
    PanelSteps steps;
    const int32_t mode = wm_GetSetupMode();
    // The simulation is offered for the car and walking modes only; in the others the flag ends at
    // 0 whatever it was.
    if (mode != TRAVEL_MODE_CAR && mode != TRAVEL_MODE_WALKING) {
        steps.step([] { return wm_MsgBoxShowText(238, 10, 150, 220, 1); });
        // The flag was 1 before the flip, so this press ends a simulation: page and menus are
        // closed, the map becomes current, and the controller is told last.
        other.simulation = 0;
    } else if (other.simulation == 0) {
        steps.step([] { return leaveForTheMap(); });
        steps.step([] { return wm_GotoMenuClose(); });
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        GetController()->endSimulation();
    } else if (GetController()->GetNavigatorState() <= 0) {
        steps.step([] { return wm_MsgBoxShowText(200, 40, 150, 160, 1); });
        other.simulation = 0;
    } else {
        const MSGBOXREQUEST question{2, {96, 72, 0, 0, 0}, 200};
        wm_ConfirmSetCallback(simulationAnswer);
        steps.step([&question] { return wm_ConfirmShowRequest(&question); });
    }
    // Reached on each path, so the switch shows the final flag and not the flipped one.
    steps.step([] { return showSwitch(kRowSimulation, page().simulation); });
    return steps.result;
}

KtxStatus openCharts()
{
    // A count of zero and a negative result are treated alike: a note on standard output and a
    // message box in place of the list.
    if (list_available_charts() <= 0) {
        const std::string stars(kStarsInFailure, '*');
        std::printf("%s\nFailed\n%s\n", stars.c_str(), stars.c_str());
        const MSGBOXREQUEST box{2, {138, 63, 0, 0, 0}, 160};
        return wm_MsgBoxShowRequest(&box, 1);
    }
    return wm_ChartListOpen();
}

// The direction matters only for the chart row, which opens on a positive step. A switch has two
// states, so either direction flips it.
KtxStatus changeRow(int32_t step)
{
    COtherSettingsWin& other = page();
    switch (other.row) {
    case kRowBattery: {
        other.batterySaving = other.batterySaving == 1 ? 0 : 1;
        const KtxStatus shown = showSwitch(kRowBattery, other.batterySaving);
        if (ktx_IsFatal(shown)) {
            return shown;
        }
        // Switching on opens window 37, while switching off is sent to the power manager at once.
        // The result of that request is returned as the status.
        return other.batterySaving == 1 ? wm_Win37Open() : Send_Pwrmgt_Command_Off();
    }
    case kRowSimulation:
        return changeSimulation();
    case kRowCharts:
        return step > 0 ? openCharts() : KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus close()
{
    GetUserDataManager()->GetSetupInfo()->Save();
    PanelSteps steps;
    // The menu is opened before the page is closed, and wm_Win8Close saves the setup once more.
    steps.step([] { return wm_Win3Open(); });
    steps.step([] { return wm_Win8Close(); });
    return steps.result;
}

} // namespace

void wm_Win8Init() { page().Init(&frame, describe(), kPageX, kPageY, &scrfull); }

uint32_t wm_Win8Create()
{
    wm_Win8Init();
    const KtxStatus result = page().Create();
    if (ktx_IsFatal(result)) {
        return result;
    }
    created = true;
    PanelSteps steps;
    // Runs from the last row to the first, so the other marks are cleared before row 0 is
    // highlighted.
    for (int32_t row = kRows - 1; row >= 0; --row) {
        steps.step([row] { return MarkRow(&frame, 0, row, row == 0 ? 1 : 0); });
    }
    steps.step([] { return loadChoices(); });
    return steps.result;
}

// Leaves the focus alone: creation and wm_Win8Close have both left the highlight on row 0.
uint32_t wm_Win8Open()
{
    PanelSteps steps;
    steps.step([] { return page().Show(); });
    if (helpBars()) {
        steps.step([] { return legend(0); });
    }
    wm_SetCurrentWindow(WINID_OTHER_SETTINGS);
    return steps.result;
}

uint32_t wm_Win8Close()
{
    GetUserDataManager()->GetSetupInfo()->Save();
    PanelSteps steps;
    for (int32_t row = kRows - 1; row >= 0; --row) {
        steps.step([row] { return MarkRow(&frame, 0, row, row == 0 ? 1 : 0); });
    }
    page().row = 0;
    // Hidden without asking for the help bar setting, unlike in wm_Win8Open, which shows the
    // legend only with help bars on.
    steps.step([] { return legend(1); });
    // The page may be closed while it is not on screen, so it is hidden only if shown.
    steps.step([] { return page().IsShown() ? page().Hide() : KTX_SUCCESS; });
    return steps.result;
}

uint32_t wm_Win8ProcessKey(int32_t key)
{
    COtherSettingsWin& other = page();
    switch (key) {
    case 72:
    case 80:
        return StepRow(&frame, &other.row, kRows, key);
    case 75:
    case 77:
        return changeRow(key == 77 ? 1 : -1);
    // The chart row reacts to the release of the key and ignores its press, while on the two
    // switch rows the press closes the page.
    case kEnterReleased:
        return other.row == kRowCharts ? changeRow(1) : KTX_SUCCESS;
    case 28:
        return other.row == kRowCharts ? KTX_SUCCESS : close();
    case 47:
        return close();
    default:
        return KTX_SUCCESS;
    }
}

// The flag is cleared even before the window exists; loadChoices then shows it at creation.
uint32_t wm_Win8SimulationOff()
{
    page().simulation = 0;
    return created ? showSwitch(kRowSimulation, 0) : KTX_SUCCESS;
}

uint32_t wm_Win8Refresh() { return created ? loadChoices() : KTX_SUCCESS; }

bool wm_Win8IsShown() { return page().IsShown(); }
