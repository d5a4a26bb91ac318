// Window 25, the road speeds page: the eight road classes' speeds in km/h
// or miles, and "Restore Factory Settings".
#include "road/core/CNewRVXController.h"
#include "road/core/RVX_APP_VARIABLES.h"
#include "road/core/app/gui_thread.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/KeyHelpBars.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupValues.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textarea.h"

#include <cstdio>

namespace {

using namespace setuppage;

// Edits eight speeds in the unit shown and converts them at the borders. Showing the page fills
// g_SetupValues from the saved setup and speeds[] from that; keys then change speeds[] only.
// Leaving from a speed row hides the page first and then stores, which may put a recalculation
// question over the map. Leaving from the restore row skips that store. The focus is held in row
// and onRestore together, and moveFocus keeps the highlight in step with them.
constexpr int16_t kPageX = 0;
constexpr int16_t kPageY = 80;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 210;
constexpr int32_t kRows = SetupValues::ROAD_CLASSES;
// Applies to the number shown, so it is a limit in km/h or in miles depending on the unit.
constexpr uint16_t kHighestSpeed = 200;
constexpr int32_t kRecalculate = 518;
// The menu entry that keeps the highlight while the question is open.
constexpr int32_t kMenuEntryAfterQuestion = 3;

// "Motorways/FreeWays" … "MinorRoads", then "Restore Factory Settings".
constexpr int32_t kRowTexts[kRows] = {22, 23, 24, 84, 85, 86, 87, 88};
constexpr int32_t kRestoreText = 198;
constexpr int32_t kListSpeeds = 0;
constexpr int32_t kListRestore = 1;
// Labels: 0 the title "Road Speeds", 1 the unit "km" or "Miles".
constexpr int32_t kTitleText = 14;
constexpr int32_t kKmText = 18;
constexpr int32_t kMilesText = 19;
constexpr int32_t kUnitLabel = 1;

constexpr LabelInit label(int32_t x, int32_t width, int32_t code)
{
    return {{x, 190, width, 16, 0x01000001u, kBackground, kNavy}, {kFont, 1, 1, {0, 0}, 0}, code};
}

constexpr TextAreaInit field(int32_t row)
{
    // Each field lies two pixels inside its box on all sides: row 0 has its field at 199, 170 and
    // its box at 197, 168, with 33 x 16 inside 37 x 20. Row 7 ends at y = 30.
    return TextAreaInit{{199, 170 - 20 * row, 33, 16, 0x01000001u, kWhite, kNavy}, kNavy, kNavy, kWhite, kWhite,
                        kWhite, kNavy};
}

RectangleInit box(int32_t row) { return panel_Outline(197, 168 - 20 * row, 37, 20, kNavy, kWhite); }

const WnInit kWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const LabelInit kLabels[2] = {label(36, 140, kTitleText), label(185, 50, kKmText)};
const TextListInit kLists[2] = {TextList(5, 30, 190, kRows, kRowTexts, 0), TextList(5, 5, 230, 1, &kRestoreText)};
const RectangleInit kBoxes[kRows] = {box(0), box(1), box(2), box(3), box(4), box(5), box(6), box(7)};
// Field, box and text orders all follow the road class number, which also serves as the text area
// index in showValue.
const TextAreaInit kFields[kRows] = {field(0), field(1), field(2), field(3),
                                     field(4), field(5), field(6), field(7)};

uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[2];
LabelControl labelControls[2];
Widget listWidgets[2];
TextListControl listControls[2];
Widget boxWidgets[kRows];
RectangleControl boxControls[kRows];
Widget fieldWidgets[kRows];
TextAreaControl fieldControls[kRows];
WinInitInfo info;
WD frame;
CWin page;

// The speeds in the unit shown, the focused row and whether "Restore
// Factory Settings" has the focus.
uint16_t speeds[kRows];
int32_t row = 0;
bool onRestore = false;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, 2, kLabels, labelWidgets, labelControls);
    panel_Place(&info, WK_RECTANGLE, kRows, kBoxes, boxWidgets, boxControls);
    panel_Place(&info, WK_TEXT_AREA, kRows, kFields, fieldWidgets, fieldControls);
    panel_Place(&info, WK_TEXT_LIST, 2, kLists, listWidgets, listControls);
    return &info;
}

bool inMiles() { return wm_Win6GetDistanceUnits() == 1; }

KtxStatus showValue(int32_t index, const char* format)
{
    // Room enough for a 16-bit number: five digits and the terminator need six characters.
    char text[8];
    std::snprintf(text, sizeof text, format, speeds[index]);
    // The old number is cleared first, so that a shorter one leaves no digits behind.
    const KtxStatus cleared = panel_ClearText(&frame, index);
    return ktx_IsFatal(cleared) ? cleared : panel_Print(&frame, index, FontSpec{kFont, 1, 1, {0, 0}, 0}, 2, 2, text);
}

// Highlights (1) or draws plain (0) the focused row.
KtxStatus markFocus(int32_t on)
{
    return onRestore ? MarkRow(&frame, kListRestore, 0, on) : MarkRow(&frame, kListSpeeds, row, on);
}

// The old mark is removed while onRestore and row still name it; changing them first would leave
// two rows highlighted.
KtxStatus moveFocus(bool toRestore, int32_t nextRow)
{
    PanelSteps steps;
    steps.step([] { return markFocus(0); });
    onRestore = toRestore;
    row = nextRow;
    steps.step([] { return markFocus(1); });
    return steps.result;
}

uint32_t recalculateAnswer(int32_t key)
{
    const uint32_t closed = wm_ConfirmClose();
    // The question is closed for whatever key arrives, but only key 28 after a close without fatal
    // failure asks the controller to recalculate.
    return key == 28 && !ktx_IsFatal(closed) ? dispatch_key_to_controller(kRecalculate) : closed;
}

} // namespace

// Cuts off the fraction when converting to miles, and turns a negative speed into 0.
int16_t wm_RoadSpeedShown(int16_t kmh, int32_t miles)
{
    if (kmh < 0) {
        return 0;
    }
    return static_cast<int16_t>(miles == 1 ? kmh * 1000 / ROAD_SPEED_MILE_FACTOR_MILLI : kmh);
}

// Rounds up, to balance the cut in wm_RoadSpeedShown. With a factor of 1609, 100 km/h shows as 62,
// and 62 comes back as (99758 + 999) / 1000 = 100. A miles figure therefore does not drift when
// the page is opened and stored repeatedly.
int16_t wm_RoadSpeedStored(uint16_t shown, int32_t miles)
{
    const int32_t kmh = miles == 1 ? (shown * ROAD_SPEED_MILE_FACTOR_MILLI + 999) / 1000 : shown;
    // A result with bit 15 set would turn negative as int16_t, so it becomes 0: 40000 km/h is
    // 0x9C40 and is stored as 0.
    return (kmh & 0x8000) != 0 ? 0 : static_cast<int16_t>(kmh);
}

uint32_t wm_Win25Create()
{
    page.Init(&frame, describe(), kPageX, kPageY, &scrfull);
    const KtxStatus result = page.Create();
    if (ktx_IsFatal(result)) {
        return result;
    }
    return wm_Win25KeyBarCreate();
}

uint32_t wm_Win25Load()
{
    PanelSteps steps;
    const bool miles = inMiles();
    for (int32_t i = 0; i < kRows; ++i) {
        speeds[i] = static_cast<uint16_t>(wm_RoadSpeedShown(g_SetupValues.RoadClassSpeed(i), miles ? 1 : 0));
        // Two digits at least, so 7 appears as 07.
        steps.step([i] { return showValue(i, "%02hd"); });
    }
    steps.step([miles] { return WN_LLSetLangCode(&frame, kUnitLabel, miles ? kMilesText : kKmText, &scrfull); });
    return steps.result;
}

// Mode 1 shows the page and 0 hides it; other values do nothing. The key panel's argument runs the
// other way round, 0 to show and 1 to hide, while window 4 uses the page's sense and takes turns
// with it.
uint32_t wm_Win25ShowHide(int32_t mode)
{
    PanelSteps steps;
    if (mode == 1) {
        // Has to precede wm_Win25Load, which reads g_SetupValues. Speeds changed but not stored
        // during an earlier visit are overwritten here.
        GetUserDataManager()->GetSetupInfo()->CopyValues(&g_SetupValues);
        steps.step([] { return wm_Win25Load(); });
        // The focus returns to row 0 at each showing, so both lists are unmarked wherever it was
        // before.
        steps.step([] { return MarkRow(&frame, kListRestore, 0, 0); });
        onRestore = false;
        row = 0;
        for (int32_t i = kRows - 1; i >= 0; --i) {
            steps.step([i] { return MarkRow(&frame, kListSpeeds, i, i == 0 ? 1 : 0); });
        }
        steps.step([] { return page.ShowAt(kPageX, kPageY); });
        steps.step([] { return wm_Win25PanelShowHide(0); });
        steps.step([] { return wm_Win4ShowHide(0); });
        wm_SetCurrentWindow(WINID_ROAD_SPEEDS);
    } else if (mode == 0) {
        steps.step([] { return wm_Win4ShowHide(1); });
        steps.step([] { return page.IsShown() ? page.Hide() : KTX_SUCCESS; });
        steps.step([] { return wm_Win25PanelShowHide(1); });
        wm_SetCurrentWindow(WINID_CAR_NAVIGATION);
    }
    return steps.result;
}

uint32_t wm_Win25Store()
{
    const bool miles = inMiles();
    for (int32_t i = 0; i < kRows; ++i) {
        g_SetupValues.SetRoadClassSpeed(i, wm_RoadSpeedStored(speeds[i], miles ? 1 : 0));
    }
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    PanelSteps steps;
    // The comparison needs the old setup, so it comes before the new values are applied and saved.
    // The question appears only with a positive navigator state and an actual change.
    if (GetController()->GetNavigatorState() > 0 && setup->IsDifferent(g_SetupValues) != 0) {
        steps.step([] { return wm_Win4ShowHide(0); });
        steps.step([] { return wm_Win3CloseSub(); });
        steps.step([] { return wm_GotoMenuClose(); });
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        wm_Win3Get()->row = kMenuEntryAfterQuestion;
        const MSGBOXREQUEST question{2, {175, 72, 0, 0, 0}, 170};
        wm_ConfirmSetCallback(recalculateAnswer);
        steps.step([&question] { return wm_ConfirmShowRequest(&question); });
    }
    // Runs whatever the answer to the question: that decides only about recalculating, not about
    // keeping the speeds.
    setup->ApplyToRouter(GetController()->getRoadNetworkID(), g_SetupValues);
    setup->Save();
    wm_ApplyRoadNetwork();
    return steps.result;
}

uint32_t wm_Win25ProcessKey(int32_t key)
{
    if (onRestore) {
        switch (key) {
        case 28: {
            const int16_t* factory = GetController()->GetAppVariables()->RoadSpeeds;
            for (int32_t i = 0; i < kRows; ++i) {
                // The factory speeds go straight into g_SetupValues, past speeds[] and its unit
                // conversion.
                g_SetupValues.SetRoadClassSpeed(i, factory[i]);
            }
            const uint32_t result = wm_Win25ShowHide(0);
            wm_ApplyRoadNetwork();
            return result;
        }
        case 47:
            // Leaves without wm_Win25Store, so edits made in the speed rows are dropped.
            return wm_Win25ShowHide(0);
        case 72:
            // The restore entry lies between the last row and the first: key 72 leads to row 7,
            // key 80 to row 0.
            return moveFocus(false, kRows - 1);
        case 80:
            return moveFocus(false, 0);
        default:
            return KTX_SUCCESS;
        }
    }
    switch (key) {
    case 72:
        return row == 0 ? moveFocus(true, 0) : moveFocus(false, row - 1);
    case 80:
        return row == kRows - 1 ? moveFocus(true, 0) : moveFocus(false, row + 1);
    case 75:
    case 77: {
        const uint16_t old = speeds[row];
        // One limit check covers both ends: 0 - 1 wraps to 65535, which exceeds 200 and is
        // refused. A speed already above 200 stays as it is.
        const uint16_t next = static_cast<uint16_t>(key == 77 ? old + 1 : old - 1);
        if (old > kHighestSpeed || next > kHighestSpeed) {
            return KTX_SUCCESS;
        }
        speeds[row] = next;
        return showValue(row, "%02d");
    }
    case 28:
    // Both keys store; in the speed rows there is no way out that discards the edits.
    case 47: {
        PanelSteps steps;
        // Hiding comes first because it shows window 4 and makes it current. wm_Win25Store may
        // then close it again for the map and the question; in the reverse order window 4 would
        // come back over them.
        steps.step([] { return wm_Win25ShowHide(0); });
        steps.step([] { return wm_Win25Store(); });
        return steps.result;
    }
    default:
        return KTX_SUCCESS;
    }
}

CWin* wm_Win25Get() { return &page; }

// Gives the speed in the unit shown, or 0 for an index outside the eight classes.
uint16_t wm_Win25Speed(int32_t index) { return index >= 0 && index < kRows ? speeds[index] : 0; }
