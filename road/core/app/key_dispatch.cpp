// The window key dispatch: every key, and every application code the GUI
// thread does not handle itself, goes to the current window's handler.
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/app/road_neighbours.h"
#include "road/gui/CPopupMenuWin.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/speech/CSpeechEngine.h"

namespace {

// Passes one code down a fixed line of takers: the message box first, then the controller if the
// map screen is not up, then the current window. A result below this limit from either of the
// first two ends the dispatch: 0 ends it, while 0x80000000 lets the code go on. The last result
// obtained is kept and returned where a later step has none of its own. On the map screen the code
// goes to the controller, elsewhere to the window's handler.
constexpr uint32_t kFailureLimit = 0x10000000u;
constexpr int32_t kLeaveWindow = 409;

// The table below is indexed by window number, so each entry's place counts and a null must hold
// the place of a window without a handler.
typedef uint32_t (*KeyHandler)(int32_t key);

// Handlers of windows 0-57 whose result is returned; null for the windows
// the dispatch handles itself or that have none.
constexpr KeyHandler kHandlers[58] = {
    wm_PoiCategoriesProcessKey, wm_MarkerListProcessKey, wm_GotoMenuProcessKey, wm_Win3ProcessKey,
    wm_Win4ProcessKey, nullptr /* 5 */, wm_Win6ProcessKey, wm_Win7ProcessKey, wm_Win8ProcessKey,
    wm_CityWinProcessKey, wm_Win10ProcessKey, wm_ObjectInfoProcessKey, wm_Win12ProcessKey, wm_Win13ProcessKey,
    wm_PortInfoProcessKey, wm_Win15ProcessKey, wm_StreetWinProcessKey, wm_Win17ProcessKey, wm_Win18ProcessKey,
    wm_Win19ProcessKey, wm_Win20ProcessKey, wm_Win21ProcessKey, wm_PoiNameWinProcessKey, wm_NameWinProcessKey,
    nullptr /* 24 */, wm_Win25ProcessKey, wm_Win26ProcessKey, wm_Win27ProcessKey, wm_PilotBookProcessKey,
    wm_PortPhotoProcessKey, wm_LocNameProcessKey, wm_Win31ProcessKey, wm_ConfirmProcessKey, wm_Win33ProcessKey,
    wm_Win34ProcessKey, nullptr /* 35 */, wm_Win36ProcessKey, wm_Win37ProcessKey, wm_Win38ProcessKey,
    wm_LocalTimeProcessKey, nullptr /* 40 */, wm_Win41ProcessKey, wm_GotoAddrProcessKey, wm_Win43ProcessKey,
    wm_Win44ProcessKey, wm_Win45ProcessKey, nullptr /* 46 */, nullptr /* 47 */, wm_AutoLogProcessKey,
    wm_Win49ProcessKey, nullptr, nullptr, nullptr, nullptr, nullptr /* 50-54 */, wm_Win55ProcessKey,
    wm_Win56ProcessKey, wm_CountryWinProcessKey,
};

uint32_t mapScreenKey(int32_t code)
{
    CNewRVXController* controller = GetController();
    if (code == 47) {
        if ((controller->getCursorViewState() || controller->getNearPoiViewState()) &&
            controller->getAppMode() != APPMODE_PLANNING) {
            // The first result is dropped; the caller gets that of the idle code, which must
            // follow key 47 here.
            controller->ProcessKey(47);
            return controller->ProcessKey(APP_CODE_IDLE);
        }
        return controller->ProcessKey(47);
    }
    if (code == 71) {
        // The dispatch takes key 71 itself while the map view is active, so what arrives here
        // normally resets the active view.
        if (!controller->getMapViewState()) {
            return controller->ResetActiveView();
        }
        return 0;
    }
    return controller->ProcessKey(code);
}

// Key 71 on the map screen with the map view active; the earlier result is
// the dispatch's.
void mapScreenClear()
{
    CNewRVXController* controller = GetController();
    if (controller->getNearPoiViewState()) {
        // The near-POI view gets the pair 28 and 156 (28 + 128) in place of key 71, and the menu
        // stays closed.
        controller->ProcessKey(28);
        controller->ProcessKey(28 + 128);
        return;
    }
    APP_MESSAGE scratch{KEY_MESSAGE_TYPE, 0};
    // Takes at most one message off the queue and drops it; the scratch copy is not read.
    read_gps_message(&scratch);
    if (wm_Win34IsShown()) {
        wm_Win34ShowHide(1);
    }
    wm_GotoMenuOpen();
}

uint32_t startPanelKey(int32_t code, uint32_t result)
{
    // Only key 47 with the panel showing does anything; otherwise the earlier result passes
    // through unchanged.
    if (code != 47 || !wm_StartPanelIsShown()) {
        return result;
    }
    result = wm_StartPanelHide();
    CNewRVXController* controller = GetController();
    // Without a navigator or before the views are built the list is empty.
    if (IView* view = controller->GetActiveView()) {
        view->SetActiveStatus(true);
    }
    CSpeechEngine::SPEECH_PlayStartPrompt();
    // While the splash window is shown, neither the route nor the current window is touched.
    if (!wm_WindowObject(WINOBJ_SPLASH)->IsShown()) {
        controller->RestoreModeRoute();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    // With the clock entry flag set, the clock's result replaces that of hiding the panel.
    if (wm_Win8ClockEntryFlag) {
        return wm_SetClockFromEntry();
    }
    return result;
}

} // namespace

uint32_t dispatch_key_to_window(int32_t code)
{
    uint32_t result = wm_MsgBoxProcessKey(code);
    if (result < kFailureLimit) {
        return result;
    }
    if (!wm_IsMapScreen()) {
        result = GetController()->ProcessKey(kLeaveWindow);
        if (result < kFailureLimit) {
            return result;
        }
    }
    // Read only after the two calls above, so a window change made by either decides where the
    // code goes.
    const int32_t window = wm_GetCurrentWindow();
    if (window == WINID_MAP_SCREEN) {
        if (code == 71 && GetController()->getMapViewState()) {
            mapScreenClear();
            return result;
        }
        return mapScreenKey(code);
    }
    if (window < 0 || window > WINID_COUNTRY_LIST) {
        return result;
    }
    const int32_t mode = wm_GetSetupMode();
    switch (window) {
    case WINID_DISPLAY:
        wm_Win5ProcessKey(code);
        return result;
    case WINID_START_NOTICE:
        return startPanelKey(code, result);
    case WINID_ROUTE_OPTIONS:
        // Mode 4 has instance 0 and modes 5 to 7 share instance 1; in other modes the key is
        // dropped.
        if (mode == 4) {
            wm_Win46ProcessKey(0, code);
        } else if (mode >= 5 && mode <= 7) {
            wm_Win46ProcessKey(1, code);
        }
        return result;
    case WINID_MAP_LAYERS:
        // Modes 3 to 7 map to instances 0 to 4, the five that create_windows builds; mode 5 gives
        // instance 2.
        if (mode >= 3 && mode <= 7) {
            wm_Win47ProcessKey(mode - 3, code);
        }
        return result;
    default:
        break;
    }
    if (window >= WINID_POPUP_MENU_1 && window <= WINID_POPUP_MENU_5) {
        return wm_PopupMenu(window - WINID_POPUP_MENU_1)->ProcessKey(code);
    }
    // The range test above keeps this index inside the table, so a window added at the end needs
    // both its entry and a new upper bound.
    if (const KeyHandler handler = kHandlers[window]) {
        return handler(code);
    }
    return result;
}
