// The marine main menu's items 3, 4 and 7: goto latitude/longitude beside
// the menu, the port-name search over the port list, and the track menu
// alone.
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"

#include "frontend/info/fe_findmenu.h"
#include "frontend/info/fe_menu_calls.h"
#include "frontend/info/fe_ports_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"


namespace {

// Opens, closes and gives the focus to the sub-windows of three main menu items. Each public
// function picks its case from the global iglCurrentMenuItem, so a sub-window has to be closed
// while the global still names the item that opened it. Other items fall through to success with
// nothing done. Opening leaves the focus on the menu; the down key moves it by changing the
// event's dialog id.
constexpr int32_t kPortList = 0;
constexpr int32_t kLatitude = 0;
constexpr int32_t kCrossroadFocused = 1;

// The dialog id changes only once the field has the focus, so after a fatal result the event still
// names the previous dialog.
KtxStatus intoLatLon(FrontEndDBase* db)
{
    const KtxStatus result = fe_goto::latLonFocusOn(db, kLatitude, 0);
    if (!ktx_IsFatal(result)) {
        db->optEvent.dialogId = FE_DIALOG_GOTO_LATLON;
    }
    return result;
}

} // namespace

KtxStatus fe_mainmenu::openEditionSubWin(FrontEndDBase* db)
{
    switch (iglCurrentMenuItem) {
    case FE_MENU_LATLON: return fe_OpenGotoLatLonWindow(db, &db->optEvent.itemKind);
    case FE_MENU_PORTS: return fe_OpenCompletePortsWin(db, kPortList);
    case FE_MENU_TRACK: return fe_OpenTrackMenuWin(db);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_mainmenu::closeEditionSubWin(FrontEndDBase* db)
{
    switch (iglCurrentMenuItem) {
    case FE_MENU_LATLON: return fe_CloseGotoLatLonWindow(db);
    case FE_MENU_PORTS: return fe_CloseCompletePortsWin(db, kPortList);
    case FE_MENU_TRACK: return fe_CloseTrackMenuWin(db);
    default: return KTX_SUCCESS;
    }
}

// The down key on items 3 and 4; with no port the key is ignored.
KtxStatus fe_mainmenu::focusDownOnEditionItem(FrontEndDBase* db, bool* taken)
{
    *taken = true;
    switch (iglCurrentMenuItem) {
    case FE_MENU_LATLON: return intoLatLon(db);
    case FE_MENU_PORTS:
        // With an empty list the opener shows only a message window, so there is no keyboard to
        // receive the focus.
        if (gp_getNumberOfPorts(kPortList) <= 0) {
            *taken = false;
            return KTX_SUCCESS;
        }
        db->optEvent.dialogId = FE_DIALOG_NEW_PORTS;
        return fe_DrawBmpOnNewPortsWin(FE_PORTS_LEFT_KEY, FE_CROSSROAD_TABLE, kCrossroadFocused);
    default: return KTX_SUCCESS;
    }
}
