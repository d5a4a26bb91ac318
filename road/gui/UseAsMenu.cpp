// Window 43: four uses for the location a search ended on, in the upper part
// of the map screen after the map has been moved to it.
#include "road/gui/UseAsMenu.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "ui/win_drawarea.h"

namespace {

constexpr int32_t kLeft = 0;
constexpr int32_t kBottom = 210;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 102;

constexpr int32_t kArea = 0;
constexpr int32_t kRows = 4;
constexpr int32_t kMarkerRow = 2;
constexpr int32_t kRowX = 3;
constexpr int32_t kFirstRowY = 62;
constexpr int32_t kRowStep = 20;
constexpr int32_t kRowWidth = 220;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kBackgroundSlot = 9;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
// The index here is the row number, and Enter stores that number as the flag type. Reordering the
// texts alone would therefore change what each line does, and kMarkerRow has to move with its
// text.
const int32_t kRowTexts[kRows] = {25, 392, 26, 27};

constexpr int32_t kSearchingText = 216;
constexpr int32_t kSearchingX = 6;
constexpr int32_t kSearchingY = 160;
constexpr int32_t kSearchingWidth = 228;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyZoomOut = 74;
constexpr int32_t kKeyZoomIn = 78;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kRowsInit{{10, 10, kRowWidth, 82, 0x02000001u, 0xFFFF, 0x0000}, 0x0000, 0x8410, 0xBDD7, 0xFFFF,
                             0xFFFF, 0x0000};
const RectangleInit kRowsFrame =
    panel_FrameRectangle(8, 8, 225, 86, 0x02000410u, 0xBDD7, {0x0000, 0x8410, 0xBDD7, 0xFFFF});

// Each 32-bit word holds two 16-bit pixels, so 240 by 102 pixels take 12240 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget rowsWidget;
DrawAreaControl rowsControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo Win43Info;
WD Win43WD;

uint8_t shown = 0;
int32_t selectedRow = 0;
int32_t locSelType = 0;
int32_t locFlagType = 0;

const WinInitInfo* describe()
{
    // Emptied before it is filled, so nothing from an earlier call remains. The description and
    // what it points to are file-level objects and stay valid after the return.
    Win43Info = WinInitInfo{};
    Win43Info.pixelArea = pixels;
    Win43Info.windowInit = &kWindow;
    panel_Place(&Win43Info, WK_DRAW_AREA, 1, &kRowsInit, &rowsWidget, &rowsControl);
    panel_Place(&Win43Info, WK_RECTANGLE, 1, &kRowsFrame, &frameWidget, &frameControl);
    return &Win43Info;
}

bool markerLocation() { return locSelType == SEL_MARKER; }

uint32_t drawRows()
{
    AreaSteps paint(&Win43WD, kArea);
    paint.step([] { return WN_WinRefresh(&Win43WD, 0, &scrfull); });
    paint.colour(kBackgroundSlot, kWhite);
    paint.colour(kDrawingSlot, kNavy);
    paint.clear(kNavy);
    paint.step([] { return WN_DASetGMode(&Win43WD, kArea, 0, &scrfull); });
    const PanelRows rows{kRowTexts, kRows, kRowX, kFirstRowY, kRowStep, kRowWidth, kRowHeight};
    // For a marker, row 2 is passed as the special row, the same one that moved() skips; -1
    // matches no row.
    panel_DrawRows(paint, rows, selectedRow, markerLocation() ? kMarkerRow : -1);
    paint.step([] { return WN_WinRefresh(&Win43WD, 1, &scrfull); });
    return paint.done();
}

// The next row up or down, over the marker row for a marker.
int32_t moved(int32_t row, int32_t step)
{
    // Adding kRows keeps the remainder from going negative: up from row 0 gives (0 - 1 + 4) % 4 =
    // 3, and down from row 3 gives 0.
    row = (row + step + kRows) % kRows;
    if (row == kMarkerRow && markerLocation()) {
        // A second step in the same direction passes the marker row: down from 1 lands on 2 and
        // goes on to 3, up from 3 goes on to 1. One extra step is enough because a single row is
        // skipped.
        row = (row + step + kRows) % kRows;
    }
    return row;
}

} // namespace

uint32_t wm_Win43Create() { return WN_WinCreate(&Win43WD, describe()); }

void wm_SetLocSelType(int32_t type) { locSelType = type; }

int32_t wm_GetLocSelType() { return locSelType; }

void wm_SetLocFlagType(int32_t flagType) { locFlagType = flagType; }

int32_t wm_GetLocFlagType() { return locFlagType; }

// The location action menu starts its selections here: the role it was
// started for is the location's role, the search mode its selection kind.
void wm_SetSearchOrigin(int32_t origin) { locFlagType = origin; }

void wm_SetSearchMode(int32_t mode) { locSelType = mode; }

int32_t wm_Win43GetRow() { return selectedRow; }

bool wm_Win43IsShown() { return shown != 0; }

uint32_t wm_Win43ShowHide(int32_t mode)
{
    // Mode 0 opens and mode 1 closes; other values, or closing while not shown, change nothing and
    // return success. The map is moved on every call with mode 0, so a call while the menu is open
    // moves the map again but keeps the selected row. The selection kind must be set beforehand,
    // since ZoomToPos is given it.
    if (mode == 0) {
        wm_MsgBoxShowText(kSearchingText, kSearchingX, kSearchingY, kSearchingWidth, 0);
        if (CNewRVXController* controller = GetController()) {
            controller->ZoomToPos(static_cast<enumLOC_SEL_TYPE>(locSelType));
        }
        wm_MsgBoxShowHide(1);
        if (shown) {
            return KTX_SUCCESS;
        }
        shown = 1;
        // The window is drawn afresh when it opens.
        Win43WD.owner = 0;
        KtxStatus result = WN_WinOpen(&Win43WD, kLeft, kBottom, &scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The row is reset on opening and not on closing, which lets Enter still read it after the
        // window has closed. Row 0 is also a valid start for a marker, whose skipped row is 2.
        selectedRow = 0;
        result = drawRows();
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = wm_Win43PanelShowHide(0);
        wm_SetCurrentWindow(WINID_USE_AS);
        return result;
    }
    if (mode == 1 && shown) {
        shown = 0;
        KtxStatus result = WN_WinClose(&Win43WD, kLeft, kBottom, &scrfull);
        // The panel call and the return to the map screen happen even if closing the window
        // failed. A fatal result from the window is reported ahead of the panel's.
        const KtxStatus panel = wm_Win43PanelShowHide(1);
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        return ktx_IsFatal(result) ? result : panel;
    }
    return KTX_SUCCESS;
}

uint32_t wm_Win43ProcessKey(int32_t key)
{
    switch (key) {
    case kKeyEnter: {
        // Closing makes the map screen current, so it comes before SetLocCase; the other way round
        // it would replace any window the controller made current. The chosen row then overwrites
        // the flag type set when the search began, and the key's result is that of the closing,
        // not of the controller.
        const uint32_t closed = wm_Win43ShowHide(1);
        wm_SetLocFlagType(selectedRow);
        if (CNewRVXController* controller = GetController()) {
            controller->SetLocCase(static_cast<enumFLAGTYPE>(locFlagType));
        }
        return closed;
    }
    case kKeyPage:
        // Leaving without a choice also drops the confirm callback; Enter leaves it in place.
        wm_ConfirmSetCallback(nullptr);
        return wm_Win43ShowHide(1);
    case kKeyUp:
        selectedRow = moved(selectedRow, -1);
        return drawRows();
    case kKeyDown:
        selectedRow = moved(selectedRow, 1);
        return drawRows();
    case kKeyZoomOut:
    case kKeyZoomIn: {
        // Zoom keys go to the controller while the menu stays open with its selection unchanged.
        // Without a controller they count as handled.
        CNewRVXController* controller = GetController();
        return controller ? controller->ProcessKey(key) : KTX_SUCCESS;
    }
    default:
        return drawRows();
    }
}
