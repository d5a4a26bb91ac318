// Window 27, the location action menu: the selected location's name over
// five rows ("Destination", "Via Point", "Marker", "Starting Point",
// "Delete Route") in the upper part of the map screen; Enter acts on the
// highlighted row.
#include "road/core/CNewRVXController.h"
#include "road/core/devices.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/LocationActionMenu.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"

namespace {

constexpr int16_t kLeft = 0;
constexpr int16_t kBottom = 175;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 145;

constexpr int32_t kTitleArea = 0;
constexpr int32_t kRowsArea = 0;
constexpr int32_t kRows = 5;
constexpr int32_t kRowX = 3;
constexpr int32_t kFirstRowY = 82;
constexpr int32_t kRowStep = 20;
constexpr int32_t kRowWidth = 220;
constexpr int32_t kRowHeight = 20;
// Has to stay the last row: wm_Win27ProcessKey takes it out of reach by counting one row less,
// which works only for the highest index.
constexpr int32_t kDeleteRouteRow = 4;
constexpr int32_t kBackgroundSlot = 9;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
// Text codes in row order. The index here is the row number that runAction switches on, so
// reordering the texts means reordering its cases too.
const int32_t kRowTexts[kRows] = {25, 392, 26, 27, 317};

// Key repeat while the menu is open, and the normal one.
constexpr unsigned kMenuRepeat = 240;
constexpr unsigned kNormalRepeat = 60;
constexpr unsigned kRepeatDelay = 300;

constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyZoomOut = 74;
constexpr int32_t kKeyZoomIn = 78;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyEnter = 28;
// Not a key this menu reacts to itself: the "Delete Route" row passes the code on to the
// controller's ProcessKey.
constexpr int32_t kDeleteRouteCode = 83;
constexpr int32_t kMarkerSearchMode = 3;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const TextAreaInit kTitle = panel_TextArea(8, 120, 225, 20, 0x02200011u);
const DrawAreaInit kRowsInit{{10, 10, 220, 104, 0x02000001u, 0xFFFF, 0x0000}, 0x0000, 0x8410, 0xBDD7, 0xFFFF, 0xFFFF,
                             0x0000};
const RectangleInit kRowsFrame =
    panel_FrameRectangle(8, 8, 225, 110, 0x02000410u, 0xBDD7, {0x0000, 0x8410, 0xBDD7, 0xFFFF});

// Two 16-bit pixels share a word: 240 x 145 pixels take 17400 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget titleWidget;
TextAreaControl titleControl;
Widget rowsWidget;
DrawAreaControl rowsControl;
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo Win27Info;
WD Win27WD;

// Starts from an empty descriptor, so nothing from an earlier call remains in it, then places one
// widget of each kind. The descriptor refers to objects with static storage, so its pointers stay
// valid after the return.
const WinInitInfo* describe()
{
    Win27Info = WinInitInfo{};
    Win27Info.pixelArea = pixels;
    Win27Info.windowInit = &kWindow;
    panel_Place(&Win27Info, WK_TEXT_AREA, 1, &kTitle, &titleWidget, &titleControl);
    panel_Place(&Win27Info, WK_DRAW_AREA, 1, &kRowsInit, &rowsWidget, &rowsControl);
    panel_Place(&Win27Info, WK_RECTANGLE, 1, &kRowsFrame, &frameWidget, &frameControl);
    return &Win27Info;
}

// The comparison with the one menu object makes the downcast valid; null or any other window gives
// nullptr, which the callers treat as nothing to do.
CWin27Menu* menuOf(CWin* menu) { return menu == wm_Win27Get() ? static_cast<CWin27Menu*>(menu) : nullptr; }

bool routeHasPoints()
{
    CNewRVXController* controller = GetController();
    return controller && controller->GetRoutePointCount() != 0;
}

// Closes the menu: the normal key repeat, the window and its help panel
// hidden, the map screen current when both closed.
KtxStatus closeMenu(CWin27Menu* menu)
{
    // Done before the steps that can return early, so a failing Hide does not leave the menu's
    // repeat setting active on the map screen.
    keypad_set_keymap(kNormalRepeat, kRepeatDelay, nullptr);
    KtxStatus result = menu->Hide();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = wm_Win27PanelShowHide(1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return result;
}

// Runs the row's action after the menu has closed. The flag rows set the search origin first and
// then apply the same flag to the cursor's location; without a controller no row does anything,
// the marker row included.
uint32_t runAction(uint16_t row)
{
    CNewRVXController* controller = GetController();
    if (!controller) {
        return KTX_SUCCESS;
    }
    switch (row) {
    case 0:
        wm_SetSearchOrigin(FLAG_DESTINATION);
        controller->SetLocCase(SEL_CURSOR, FLAG_DESTINATION);
        return KTX_SUCCESS;
    case 1:
        wm_SetSearchOrigin(FLAG_VIA);
        controller->SetLocCase(SEL_CURSOR, FLAG_VIA);
        return KTX_SUCCESS;
    case 2:
        wm_SetSearchMode(kMarkerSearchMode);
        return wm_LocNameShowHide(1, 0);
    case 3:
        // In application mode 0 this row closes the menu and changes nothing.
        if (controller->getAppMode() != 0) {
            wm_SetSearchOrigin(FLAG_START);
            controller->SetLocCase(SEL_CURSOR, FLAG_START);
        }
        return KTX_SUCCESS;
    case kDeleteRouteRow:
        return controller->ProcessKey(kDeleteRouteCode);
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

CWin27Menu::CWin27Menu()
{
    // A constructor cannot return a result, so the outcome of Create is stored for wm_Win27Create
    // to report.
    Init(&Win27WD, describe(), kLeft, kBottom, &scrfull);
    createResult = Create();
}

CWin* wm_Win27Get()
{
    static CWin27Menu menu;
    return &menu;
}

// Asking for the result builds the menu if it does not exist yet; later calls return the same
// stored result without creating anything again.
uint32_t wm_Win27Create() { return static_cast<CWin27Menu*>(wm_Win27Get())->createResult; }

uint32_t wm_Win27Open(CWin* window, const std::string& title)
{
    CWin27Menu* menu = menuOf(window);
    if (!menu) {
        return KTX_SUCCESS;
    }
    menu->title = title;
    // The window is drawn afresh when it opens.
    Win27WD.owner = 0;
    menu->selectedRow = 0;
    menu->Show();
    keypad_set_keymap(kMenuRepeat, kRepeatDelay, nullptr);
    wm_Win27DrawRows(menu);
    // wm_Win27DrawRows has already finished with Refresh(1), so the title needs its own Refresh(0)
    // and Refresh(1) around its drawing.
    menu->Refresh(0);
    KtxStatus result = panel_ClearText(&Win27WD, kTitleArea);
    if (!ktx_IsFatal(result)) {
        result = panel_Print(&Win27WD, kTitleArea, panel_Font(2, 0), 6, 2, menu->title.c_str());
    }
    // A fatal result while writing the title returns before the help panel is shown and before
    // this window becomes the current one.
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = menu->Refresh(1);
    const KtxStatus help = wm_Win27PanelShowHide(0);
    wm_SetCurrentWindow(WINID_LOCATION_ACTION);
    // A fatal refresh takes precedence over the help panel's result, but the window has become
    // current in both cases.
    return ktx_IsFatal(result) ? result : help;
}

uint32_t wm_Win27DrawRows(CWin* window)
{
    CWin27Menu* menu = menuOf(window);
    if (!menu) {
        return KTX_SUCCESS;
    }
    AreaSteps paint(&Win27WD, kRowsArea);
    paint.step([&] { return menu->Refresh(0); });
    paint.colour(kBackgroundSlot, kWhite);
    paint.colour(kDrawingSlot, kNavy);
    paint.clear(kNavy);
    paint.step([] { return WN_DASetGMode(&Win27WD, kRowsArea, 0, &scrfull); });
    const PanelRows rows{kRowTexts, kRows, kRowX, kFirstRowY, kRowStep, kRowWidth, kRowHeight};
    // The last argument is the row to grey, -1 for none. It uses the same route test as the key
    // handling, so the greyed row is also the one the highlight cannot reach.
    panel_DrawRows(paint, rows, menu->selectedRow, routeHasPoints() ? -1 : kDeleteRouteRow);
    if (paint.failed()) {
        return paint.result;
    }
    return menu->Refresh(1);
}

uint32_t wm_Win27ProcessKey(int32_t key)
{
    CWin27Menu* menu = static_cast<CWin27Menu*>(wm_Win27Get());
    // Without route points the highlight cycles over rows 0 to 3: up from 0 gives 3, down from 3
    // gives (3 + 1) % 4 = 0. The modulo also brings back a highlight left on row 4 when the points
    // disappear: up gives 3, down gives 1.
    const uint16_t rows = routeHasPoints() ? kRows : kRows - 1;
    switch (key) {
    case kKeyUp:
        menu->selectedRow = menu->selectedRow == 0 ? rows - 1 : (menu->selectedRow - 1) % rows;
        return wm_Win27DrawRows(menu);
    case kKeyDown:
        menu->selectedRow = (menu->selectedRow + 1) % rows;
        return wm_Win27DrawRows(menu);
    case kKeyZoomOut:
    case kKeyZoomIn: {
        // Zooming goes straight to the controller and leaves the menu open.
        CNewRVXController* controller = GetController();
        return controller ? controller->ProcessKey(key) : KTX_SUCCESS;
    }
    case kKeyPage:
        closeMenu(menu);
        return KTX_SUCCESS;
    case kKeyEnter:
        // Closing comes first, so that the action starts with the map screen current and may open
        // a window of its own. Hiding leaves selectedRow alone, so it can still be read
        // afterwards; the answer is the action's result, not that of the closing.
        closeMenu(menu);
        return runAction(menu->selectedRow);
    default:
        return KTX_SUCCESS;
    }
}

// Overwrites *title in every case: a window other than this menu empties it and gives false, and
// so does a menu whose location has no name.
bool wm_Win27GetText(CWin* window, std::string* title)
{
    CWin27Menu* menu = menuOf(window);
    *title = menu ? menu->title : std::string();
    return !title->empty();
}
