// Window 4, the car mode's navigation page: "Path" (quickest or shortest),
// "Roads" (all or no toll roads) and "Road Speeds", which opens window 25.
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/road_bitmaps.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

namespace {

using namespace setuppage;

constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 207;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 83;
// Sent to the controller as a key when the driver agrees to a new route in wm_Win4RecalcAnswer.
constexpr int32_t kRecalculate = 518;

// Text lists: 0 "Path" and "Roads", 1 "All", 2 "No-TollRds", 3 "Road Speeds".
constexpr int32_t kLabelTexts[2] = {8, 9};
constexpr int32_t kAllText = 10;
constexpr int32_t kNoTollText = 11;
constexpr int32_t kRoadSpeedsText = 190;
constexpr int32_t kListLabels = 0;
constexpr int32_t kListRoadSpeeds = 3;
constexpr int32_t kElementPath = 0;
// Rows of list 0. These numbers also serve as focus positions 0 and 1 in moveFocus, with "Road
// Speeds" as 2.
constexpr int32_t kElementRoads = 1;
// The roads choice: 1 "All" (text list 1), 2 "No-TollRds" (text list 2).
constexpr int32_t kRoadsAll = 1;
constexpr int32_t kRoadsNoToll = 2;
// The marker box beside "Road Speeds": draw area 1, image 18 of the table
// of the route flags, wait-cursor pieces and marker box, on white.
constexpr int32_t kMarkerArea = 1;
constexpr DaBitmap kMarker{rvxbmp::kFlagTable, rvxbmp::kMarkerBox, 1, 1};

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const TextListInit kLists[4] = {TextList(10, 31, 70, 2, kLabelTexts), TextList(82, 31, 50, 1, &kAllText),
                                TextList(134, 31, 82, 1, &kNoTollText),
                                TextList(10, 10, 120, 1, &kRoadSpeedsText)};
// "Quickest"/"Shortest".
const ChoiceListInit kPathChoice = Choice(82, 52, 70, 6, 7);
const DrawAreaInit kAreas[2] = {
    {{8, 8, 224, 67, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground, kBackground,
     kBackground, kNavy},
    {{138, 11, 20, 19, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite, kNavy}};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 71, kNavy, kBackground);

uint32_t pixels[kWidth * kHeight / 2 + 1];
Widget listWidgets[4];
TextListControl listControls[4];
Widget choiceWidget;
ChoiceListControl choiceControl;
Widget areaWidgets[2];
DrawAreaControl areaControls[2];
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo info;
WD frame;
CWin page;

// The focus: list 0 with its element ("Path" or "Roads") or list 3.
int32_t focusList = kListLabels;
int32_t focusElement = kElementPath;
// Kept here because "All" and "No-TollRds" are two separate text lists, so no single control holds
// the choice. It reaches g_SetupValues only through wm_Win4ReadChoices.
int32_t roadsChoice = kRoadsAll;
// The safe speed as the page found it when it opened.
int16_t savedSafeSpeed = 0;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 2, kAreas, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    panel_Place(&info, WK_TEXT_LIST, 4, kLists, listWidgets, listControls);
    panel_Place(&info, WK_CHOICE_LIST, 1, &kPathChoice, &choiceWidget, &choiceControl);
    return &info;
}

bool onRoadSpeeds() { return focusList == kListRoadSpeeds; }

// Mode 0 shows the legend and 1 hides it, the reverse of wm_Win4ShowHide. It is placed directly
// above the page.
KtxStatus legend(int32_t mode) { return wm_SetupKeyBarShowHide(mode, kPageX, kPageY - kLegendHeight); }

// Highlights (1) or draws plain (0) the focused row's label.
KtxStatus markFocus(int32_t on)
{
    return onRoadSpeeds() ? MarkRow(&frame, kListRoadSpeeds, 0, on) : MarkRow(&frame, kListLabels, focusElement, on);
}

// Sets both lists each time, so exactly one of the two texts is asked to be selected.
KtxStatus markRoads()
{
    PanelSteps steps;
    steps.step([] { return WN_TXSelect(&frame, 1, roadsChoice == kRoadsAll ? 1 : 0, &scrfull); });
    steps.step([] { return WN_TXSelect(&frame, 2, roadsChoice == kRoadsNoToll ? 1 : 0, &scrfull); });
    return steps.result;
}

KtxStatus drawMarker()
{
    // Clears the area first, so the marker is never drawn over what was there before.
    const KtxStatus cleared = WN_DAClearAll(&frame, kMarkerArea, &scrfull);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    // The call gets a local copy, which keeps the shared constant out of its reach.
    DaBitmap marker = kMarker;
    return WN_DADrawBitmap(&frame, kMarkerArea, 2, 1, &marker, &scrfull);
}

// Brings the controls in line with g_SetupValues and the focus before the page is shown.
KtxStatus prepare()
{
    // Coming from the setup menu starts at "Path"; coming from elsewhere keeps the focus, such as
    // "Road Speeds". This relies on the current window still being the previous one, so it must
    // run before wm_Win4ShowHide sets the new one.
    if (wm_GetCurrentWindow() == WINID_SETUP_MENU) {
        focusList = kListLabels;
        focusElement = kElementPath;
    }
    roadsChoice = g_SetupValues.CarRouteLevel() == 1 ? kRoadsNoToll : kRoadsAll;
    PanelSteps steps;
    // Clears all three rows, because the focus may just have been reset while an old row was still
    // highlighted. Only then is the focused row marked.
    steps.step([] { return MarkRow(&frame, kListLabels, kElementRoads, 0); });
    steps.step([] { return MarkRow(&frame, kListLabels, kElementPath, 0); });
    steps.step([] { return MarkRow(&frame, kListRoadSpeeds, 0, 0); });
    steps.step([] { return markFocus(1); });
    steps.step([] { return WN_CLSetElem(&frame, 0, g_SetupValues.CarRouteOption() == 1 ? 1 : 0, &scrfull); });
    steps.step([] { return markRoads(); });
    return steps.result;
}

// Moves the focus: down (1) Path → Roads → Road Speeds → Path, up (-1) back.
KtxStatus moveFocus(int32_t direction)
{
    PanelSteps steps;
    // Must come before the focus variables change, since markFocus finds the row through them.
    steps.step([] { return markFocus(0); });
    const int32_t position = onRoadSpeeds() ? 2 : focusElement;
    // Adding 2 modulo 3 is one step back: up from "Path" gives (0 + 2) % 3 = 2, "Road Speeds";
    // down from there gives (2 + 1) % 3 = 0.
    const int32_t next = (position + (direction > 0 ? 1 : 2)) % 3;
    focusList = next == 2 ? kListRoadSpeeds : kListLabels;
    // The element stays valid for list 0 even while list 3 has the focus.
    focusElement = next == 2 ? kElementPath : next;
    steps.step([] { return markFocus(1); });
    return steps.result;
}

} // namespace

uint32_t wm_Win4Create()
{
    page.Init(&frame, describe(), kPageX, kPageY, &scrfull);
    return page.Create();
}

// Mode 1 shows the page and 0 hides it; another mode does nothing. Hiding leaves the current
// window to the caller.
uint32_t wm_Win4ShowHide(int32_t mode)
{
    PanelSteps steps;
    if (mode == 1) {
        steps.step([] { return prepare(); });
        steps.step([] { return page.ShowAt(kPageX, kPageY); });
        wm_SetCurrentWindow(WINID_CAR_NAVIGATION);
        if (g_SetupDisplay.HelpBars() == 1) {
            steps.step([] { return legend(0); });
        }
        // Taken at every opening, as the value wm_Win4Confirm puts back.
        savedSafeSpeed = wm_Win4State()->safeSpeed;
        steps.step([] { return drawMarker(); });
    } else if (mode == 0) {
        steps.step([] { return page.IsShown() ? page.Hide() : KTX_SUCCESS; });
        steps.step([] { return legend(1); });
    }
    return steps.result;
}

// Copies the page's choices into g_SetupValues only. The setup record is not written here, which
// is what lets wm_Win4Confirm compare the two and wm_Win4Revert go back.
void wm_Win4ReadChoices()
{
    g_SetupValues.SetCarRouteOption(ChoiceOf(&frame, 0) != 0 ? 1 : 0);
    g_SetupValues.SetCarRouteLevel(roadsChoice == kRoadsNoToll ? 1 : 0);
    g_SetupValues.SetSafeSpeed(wm_Win4State()->safeSpeed);
}

// On "Road Speeds" it opens window 25 and applies at once. On the other rows it returns to the
// setup menu and may first ask about a new route.
uint32_t wm_Win4Confirm()
{
    // Puts back the speed found at opening, before wm_Win4ReadChoices copies that field into
    // g_SetupValues.
    wm_Win4State()->safeSpeed = savedSafeSpeed;
    if (onRoadSpeeds()) {
        const uint32_t result = wm_Win25ShowHide(1);
        wm_Win4ReadChoices();
        wm_ApplyRoadNetwork();
        return result;
    }
    PanelSteps steps;
    steps.step([] { return wm_Win3Open(); });
    steps.step([] { return wm_Win4ShowHide(0); });
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    // Has to run before the comparison below, which sets the new choices in g_SetupValues against
    // the setup record.
    wm_Win4ReadChoices();
    // The question is asked only when the navigator's state is above 0 and a choice really
    // changed; otherwise the choices are applied straight away.
    if (GetController()->GetNavigatorState() > 0 &&
        GetUserDataManager()->GetSetupInfo()->IsDifferent(g_SetupValues) != 0) {
        const MSGBOXREQUEST box{2, {175, 72, 0, 0, 0}, 170};
        // Registered before the box is shown, so that its answer arrives at wm_Win4RecalcAnswer.
        wm_ConfirmSetCallback(wm_Win4RecalcAnswer);
        steps.step([&box] { return wm_ConfirmShowRequest(&box); });
    } else {
        wm_ApplyRoadNetwork();
    }
    return steps.result;
}

// The box closes first, whatever the key. Key 28 agrees and 47, 71 or 83 refuse; another key does
// no more than close the box.
uint32_t wm_Win4RecalcAnswer(int32_t key)
{
    PanelSteps steps;
    steps.step([] { return wm_ConfirmClose(); });
    switch (key) {
    case 28:
        steps.step([] { return wm_Win4ShowHide(0); });
        steps.step([] { return wm_Win3CloseSub(); });
        steps.step([] { return wm_Win3Unselect(); });
        steps.step([] { return wm_GotoMenuClose(); });
        // The new choices are applied before the recalculation is requested, and by then the page
        // and the menus have been told to close.
        wm_ApplyRoadNetwork();
        steps.step([] { return dispatch_key_to_controller(kRecalculate); });
        break;
    case 47:
    case 71:
    case 83:
        steps.step([] { return wm_Win4ShowHide(0); });
        // Refusing takes the choices back as well: the old route stays, and so do the settings it
        // belongs to.
        wm_Win4Revert();
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        break;
    default:
        break;
    }
    return steps.result;
}

// Refills g_SetupValues from the setup record, then gives the router those values, so page values,
// router and record agree again.
void wm_Win4Revert()
{
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    setup->CopyValues(&g_SetupValues);
    setup->ApplyToRouter(GetController()->getRoadNetworkID(), g_SetupValues);
    setup->Save();
}

uint32_t wm_Win4ProcessKey(int32_t key)
{
    switch (key) {
    case 72:
    case 80:
        return moveFocus(key == 80 ? 1 : -1);
    case 75:
    case 77:
        // "Road Speeds" has no value to switch: right opens window 25 as Enter does, and left does
        // nothing.
        if (onRoadSpeeds()) {
            return key == 77 ? wm_Win4Confirm() : KTX_SUCCESS;
        }
        if (focusElement == kElementPath) {
            // Changes the control only; the new path choice is read back from it by
            // wm_Win4ReadChoices.
            return WN_CLSetElem(&frame, 0, ChoiceOf(&frame, 0) == 0 ? 1 : 0, &scrfull);
        }
        roadsChoice = roadsChoice == kRoadsAll ? kRoadsNoToll : kRoadsAll;
        return markRoads();
    case 28:
        return wm_Win4Confirm();
    case 47:
        // From "Road Speeds" this key goes back to the menu without reading or applying the
        // choices. From the other two rows it confirms them like key 28.
        if (onRoadSpeeds()) {
            PanelSteps steps;
            steps.step([] { return wm_Win3Open(); });
            steps.step([] { return wm_Win4ShowHide(0); });
            return steps.result;
        }
        return wm_Win4Confirm();
    default:
        return KTX_SUCCESS;
    }
}

CWin* wm_Win4Get() { return &page; }
