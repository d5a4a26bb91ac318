/*
 * Wraps the 3D view's own window, Win3D, in a panel that can be created, shown, hidden and fed
 * keys. Creation has to come first, because showing and hiding work on the panel it initialises.
 * Showing gathers the cursor position, fix and options, starts the view with them and sets the
 * active flag that hiding tests. Hiding makes no call to stop the view; the key handler does that
 * before it passes PAGE or GOTO to the controller.
 */
#include "road/gui/ThreeDimPanel.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/ChartFiles.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "road/userdata/userdata_neighbours.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/road3d.h"
#include "ui/wgl_screen.h"

namespace {

constexpr int32_t kPageKey = 47;
constexpr int32_t kGotoKey = 71;
// The fix quality is the sentence's digit: from '2' on the position is
// followed.
constexpr uint8_t kFixFrom = '2';

CWin panel;
uint8_t active = 0;

} // namespace

uint32_t wm_Win49Create()
{
    // The panel's window is the 3D view's own; the view's start-up then
    // binds it to the view's frame.
    const int32_t made = Create3DWindows();
    if (made != 0) {
        return static_cast<uint32_t>(made);
    }
    panel.Init(&Win3D, Win3DDescription(), 0, 0, &scrfull);
    const KtxStatus created = panel.Create();
    if (ktx_IsFatal(created)) {
        return created;
    }
    // Without its settings or memory the view stays unstarted; the panel
    // then shows an empty picture.
    I3D_StartUp(ROAD_DATA_ROOT);
    return KTX_SUCCESS;
}

CWin* wm_Win49Get() { return &panel; }

uint8_t wm_ThreeDimPanelIsActive() { return active; }

uint32_t wm_ThreeDimPanelShow()
{
    Win3D.owner = 0;
    panel.Show();
    uint32_t options = 0;
    wm_Win44GetSetup(&options);
    int32_t x = 0;
    int32_t y = 0;
    CNewRVXController* controller = GetController();
    bool navigating = false;
    if (controller != nullptr) {
        controller->getCurrentCursorPosition(&x, &y);
        // The comparison is between characters: '1' gives false, '2' gives true, and planning mode
        // gives false whatever the fix.
        navigating = controller->GetGpsFixQuality() >= kFixFrom && controller->getAppMode() != APPMODE_PLANNING;
    }
    // The three lowest bytes of the options go in separately, lowest first: 0x00030201 passes 1, 2
    // and 3. Without a controller the view starts at 0, 0 and not navigating.
    road3d_Start(g_SetupDisplay.Night() == 1 ? 1 : 0, g_SetupValues.ViewValue(), options & 0xFF, (options >> 8) & 0xFF, (options >> 16) & 0xFF,
                 x, y, navigating ? 1 : 0);
    active = 1;
    return KTX_SUCCESS;
}

uint32_t wm_ThreeDimPanelHide()
{
    if (active != 1) {
        return KTX_SUCCESS;
    }
    active = 0;
    Win3D.owner = 0;
    // The automatic log window stays current if it has already taken over.
    if (wm_GetCurrentWindow() != WINID_AUTO_LOG) {
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    panel.Hide();
    return KTX_SUCCESS;
}

uint32_t wm_Win49ProcessKey(int32_t key)
{
    const uint32_t taken = road3d_ProcessKey(key);
    if (taken != ROAD3D_KEY_NOT_TAKEN) {
        return taken;
    }
    CNewRVXController* controller = GetController();
    // Checked before the view is stopped, so without a controller the view keeps running and the
    // key is reported as not taken.
    if ((key != kPageKey && key != kGotoKey) || controller == nullptr) {
        return ROAD3D_KEY_NOT_TAKEN;
    }
    road3d_Stop();
    return key == kPageKey ? controller->PagePressedHandler() : controller->ResetActiveView();
}
