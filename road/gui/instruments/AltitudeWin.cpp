/*
 * Lets the user enter an altitude in a small box and hands the confirmed number to the controller
 * in metres. wm_Win56Open reads the controller's value, converts it for the units in use, fills
 * the number field and remembers both numbers and the window that was current. wm_Win56ProcessKey
 * passes the editing keys to the field until a confirming key leads to wm_Win56Commit, which
 * converts back, sends the value and restores that window. The field calls address the box through
 * Win56WD, which wm_Win56Get sets up, so the box must be fetched before it is opened.
 */
#include "road/gui/instruments/AltitudeWin.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ModeBars.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textfield.h"

#include <cstdlib>

namespace {

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;

// Both are 0 because a widget's index counts within its own kind: the first text field and the
// first text label.
constexpr int32_t kField = 0;
constexpr int32_t kUnitLabel = 0;
constexpr int32_t kCodeMetres = 72;
constexpr int32_t kCodeFeet = 73;

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontIndex, int32_t code)
{
    return LabelInit{{x, y, width, height, 0x02000004u, kFace, kBlack}, panel_Font(fontIndex, 0), code};
}

// ---- The entry box ----
const WnInit kBoxWindow = panel_FramedWindow(135, 53, kPanelColours);
const RectangleInit kFrame = {{28, 4, 79, 27, 0x02000418u, kWhite, kWhite}, 0, {1, 1}, 0, 0, {0, 1}, 1,
                              kBlack, kGrey, kFace, kWhite};
const TextFieldInit kNumber = {{30, 6, 75, 23, WIN_TF_DEFAULT_ATTRIB, kWhite, kBlack}, panel_Font(3, 0), 0, WIN_TF_INTEGER, 5,
                               0, kNavy, kWhite};
const LabelInit kUnit = label(108, 6, 20, 23, 2, kCodeMetres);
const LabelInit kTitle = label(3, 31, 129, 18, 2, 345);

uint32_t boxPixels[136 * 53 / 2];  // rows of an even number of pixels
Widget frameWidget;
RectangleControl frameControl;
Widget numberWidget;
TextFieldControl numberControl;
Widget unitWidget;
LabelControl unitControl;
Widget titleWidget;
LabelControl titleControl;
WinInitInfo boxInfo;

// ---- The key help beside it ----
const WnInit kHelpWindow = panel_FramedWindow(135, 35, kPanelColours);
const LabelInit kHelpLabels[5] = {label(91, 3, 40, 12, 0, 47), label(49, 16, 40, 12, 0, 29),
                                  label(44, 3, 44, 12, 0, 50), label(7, 16, 36, 12, 0, 257),
                                  label(7, 3, 36, 12, 0, 282)};
// The up-down and left-right keys of the key table.
const BitmapInit kHelpKeys[2] = {
    {{96, 15, 16, 16, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, rvxbmp::kKeyTable, rvxbmp::kKeyUpDown, {1, 1}, 0,
     kFace},
    {{112, 15, 16, 16, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, rvxbmp::kKeyTable, rvxbmp::kKeyLeftRight, {1, 1}, 0,
     kFace},
};
const LineInit kSeparators[2] = {{{45, 2, 0, 31, 0x06000000u, kGrey, kWhite}, {0x00, 0x01, 0x01, 0x00}},
                                 {{90, 2, 0, 31, 0x06000000u, kGrey, kWhite}, {0x00, 0x01, 0x01, 0x00}}};
uint32_t helpPixels[136 * 35 / 2];
Widget helpLabelWidgets[5];
LabelControl helpLabelControls[5];
Widget helpKeyWidgets[2];
BitmapControl helpKeyControls[2];
Widget separatorWidgets[2];
LineControl separatorControls[2];
WinInitInfo helpInfo;
WD helpFrame;

bool imperial() { return wm_Win6GetDistanceUnits() == 1; }

} // namespace

WD Win56WD;

// The cast drops the fraction: 100 metres give 325.52 and show as 325.
int32_t wm_AltitudeToFeet(int32_t metres)
{
    return static_cast<int32_t>(static_cast<float>(metres) * 3.0f / 0.9216f);
}

// Not an exact inverse of wm_AltitudeToFeet, since both truncate: 325 comes back as 99.84 and so
// as 99, not 100.
int32_t wm_AltitudeToMetres(int32_t feet)
{
    return static_cast<int32_t>(static_cast<float>(feet) * 0.9216f / 3.0f);
}

// Builds the box once from static tables and storage; later calls return the same object, so its
// remembered values last from opening to commit.
CAltitudeWin* wm_Win56Get()
{
    static CAltitudeWin box;
    static bool made = false;
    if (!made) {
        made = true;
        boxInfo = WinInitInfo{};
        boxInfo.pixelArea = boxPixels;
        boxInfo.windowInit = &kBoxWindow;
        panel_Place(&boxInfo, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
        panel_Place(&boxInfo, WK_TEXT_FIELD, 1, &kNumber, &numberWidget, &numberControl);
        panel_Place(&boxInfo, WK_TEXT_LABEL, 1, &kUnit, &unitWidget, &unitControl);
        panel_Place(&boxInfo, WK_LANG_LABEL, 1, &kTitle, &titleWidget, &titleControl);
        box.Init(&Win56WD, &boxInfo, 52, 156, &scrfull);
        box.Create();
    }
    return &box;
}

CWin* wm_Win56HelpGet()
{
    static CWin help;
    static bool made = false;
    if (!made) {
        made = true;
        helpInfo = WinInitInfo{};
        helpInfo.pixelArea = helpPixels;
        helpInfo.windowInit = &kHelpWindow;
        panel_Place(&helpInfo, WK_LANG_LABEL, 5, kHelpLabels, helpLabelWidgets, helpLabelControls);
        panel_Place(&helpInfo, WK_GBITMAP, 2, kHelpKeys, helpKeyWidgets, helpKeyControls);
        panel_Place(&helpInfo, WK_LINE, 2, kSeparators, separatorWidgets, separatorControls);
        help.Init(&helpFrame, &helpInfo, 52, 121, &scrfull);
        help.Create();
    }
    return &help;
}

// Without a controller the box opens at 0. The metres are kept beside the shown number because the
// shown one cannot be turned back exactly.
uint32_t wm_Win56Open(CAltitudeWin* box)
{
    int32_t metres = 0;
    if (CNewRVXController* controller = GetController()) {
        controller->GetSensorValue(&metres);
    }
    const bool feet = imperial();
    box->openedMetres = metres;
    box->openedShown = feet ? wm_AltitudeToFeet(metres) : metres;
    PanelSteps steps;
    steps.step([&] { return WN_TLSetTextCode(&Win56WD, kUnitLabel, feet ? kCodeFeet : kCodeMetres, &scrfull); });
    steps.step([] {
        // The limits apply to the number as shown, whatever its unit: with imperial units the
        // maximum of 10000 is feet, about 3072 metres.
        WinLimits limits{static_cast<double>(ALTITUDE_MAXIMUM), 0.0};
        return WN_TFSetLimitValue(&Win56WD, kField, &limits, &scrfull);
    });
    steps.step([] { return WN_TFSelect(&Win56WD, kField, 0, &scrfull); });
    steps.step([&] {
        WinValue value{};
        value.integer = box->openedShown;
        return WN_TFSetValue(&Win56WD, kField, &value, &scrfull);
    });
    steps.step([] { return WN_TFSetElem(&Win56WD, kField, 0, &scrfull); });
    steps.step([] { return WN_TFSelect(&Win56WD, kField, 1, &scrfull); });
    steps.step([&] { return box->Show(); });
    if (g_SetupDisplay.HelpBars()) {
        steps.step([] { return wm_Win56HelpGet()->Show(); });
    }
    if (steps.failed()) {
        return steps.result;
    }
    // Must be read before the box becomes current, or the commit would return to the box itself. A
    // failed opening leaves before this and keeps the current window.
    box->previousWindow = wm_GetCurrentWindow();
    wm_SetCurrentWindow(WINID_ALTITUDE);
    return 0x80000000u;
}

// An unedited number goes back as the metres it was opened with, so that
// leaving the box does not move the board's altitude by the conversions'
// truncation.
uint32_t wm_Win56Commit(CAltitudeWin* box)
{
    char text[WIN_TF_TEXT_CHARS + 1] = {};
    const KtxStatus confirmed = WN_TFKbdConfirm(&Win56WD, kField, text, sizeof text, &scrfull);
    // A fatal answer leaves the box open and sends nothing to the controller.
    if (ktx_IsFatal(confirmed)) {
        return confirmed;
    }
    int32_t value = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    if (value == box->openedShown) {
        // Opened at 100 metres and shown as 325 feet, an untouched field sends 100 here, where
        // converting would send 99.
        value = box->openedMetres;
    } else if (imperial()) {
        value = wm_AltitudeToMetres(value);
    }
    if (CNewRVXController* controller = GetController()) {
        controller->SetSensorMode(value);
    }
    wm_SetCurrentWindow(box->previousWindow);
    wm_SetupModeColour();
    box->Hide();
    wm_Win56HelpGet()->Hide();
    // Set a second time so that the previous window is current on return, whatever the colour
    // setup and the hiding did in between.
    wm_SetCurrentWindow(box->previousWindow);
    return 0x80000000u;
}

// Keys outside the cases leave the field as it is and still count as handled. The two Refresh
// calls enclose the change, and a fatal result from the field or the commit is passed to the
// caller.
uint32_t wm_Win56ProcessKey(int32_t key)
{
    CAltitudeWin* box = wm_Win56Get();
    box->Refresh(0);
    KeyAnswer answer{};
    KtxStatus result = KTX_SUCCESS;
    switch (key) {
    case 28:
    case 47:
    case 71:
        result = wm_Win56Commit(box);
        break;
    case 72:
        result = WN_TFKbdUp(&Win56WD, kField, &answer, &scrfull);
        break;
    case 80:
        result = WN_TFKbdDown(&Win56WD, kField, &answer, &scrfull);
        break;
    case 75:
        result = WN_TFKbdLeft(&Win56WD, kField, &answer, &scrfull);
        break;
    case 77:
        result = WN_TFKbdRight(&Win56WD, kField, &answer, &scrfull);
        break;
    default:
        break;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    box->Refresh(1);
    return 0x80000000u;
}
