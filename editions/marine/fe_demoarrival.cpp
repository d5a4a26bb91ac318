// The marine demo's arrival at a port: the port's services window opens on
// its first service and the timer walks through the services before the
// next flight (the chart-directory tour and a port not on screen or
// without services fly on at once).
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_status_edition.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"
#include "frontend/features/fe_spot.h"

#include "marine/bp.h"
#include "platform/ktx_task.h"
#include "platform/ut.h"

#include <algorithm>

namespace {

constexpr int32_t kTourPorts = 2;
constexpr KtxStatus kNotPortTour = 0x1400009Au;
constexpr KtxStatus kPortNotOnScreen = 0x1400009Bu;
constexpr int32_t kNameChars = 50;

// The first on-screen port of the flight's name, -1 for none.
int32_t portOnScreen(const FrontEndDBase* db)
{
    const FePortIconList& list = db->portIcons[0];
    char name[kNameChars + 1] = {};
    for (int32_t i = 0; i < std::clamp(list.count, 0, FE_PORT_ICONS); ++i) {
        std::fill(std::begin(name), std::end(name), '\0');
        if (bp_GetPortName(&db->portServicesContext, list.icons[i].code, name, kNameChars) == KTX_SUCCESS &&
            ut_strcmp(name, GPortName) == 0) {
            return i;
        }
    }
    return -1;
}

bool leaving(const FrontEndDBase* db) { return db->event == EV_LEAVE; }

// Opens the services of the port at the index; *opened tells whether the
// services window shows.
KtxStatus openServices(FrontEndDBase* db, int32_t index, bool* opened)
{
    db->portIconSelected[0] = index;
    db->spotSearchKind = FE_SPOT_PORT;
    db->selectedItem = static_cast<uint32_t>(index);
    KtxStatus result = fe_SetPortServices(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result != KTX_SUCCESS) {
        return fe_SUB_CheckExit(db);
    }
    PortServSelBar.selected = 0;
    PortServSelBar.drawn = 0;
    result = fe_Chain([db] { return fe_PS_PlaceSelectBar(db); },
                      [] { return fe_WD_OpenWin(&PortServObjWD, 0, fe_ps::gridY(PortServSelBar.rows)); },
                      [db] { return fe_SUB_CheckExit(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    *opened = true;
    if (leaving(db)) {
        return result;
    }
    const KtxStatus sub = fe_SetSubPortServices(db);
    if (ktx_IsFatal(sub)) {
        return sub;
    }
    return sub == KTX_SUCCESS ? fe_OpenServObjWin(db) : fe_SUB_CheckExit(db);
}

} // namespace

KtxStatus fe_DemoArrival(FrontEndDBase* db)
{
    bool opened = false;
    KtxStatus result = kNotPortTour;
    if (db->demo.tourKind == kTourPorts) {
        const int32_t index = portOnScreen(db);
        result = index < 0 ? kPortNotOnScreen : openServices(db, index, &opened);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->demo.stepTime = KTX_Retrieve_Clock();
    if (leaving(db)) {
        return KTX_SUCCESS;
    }
    if (!opened) {
        return fe_SUB_GlobalView(db);
    }
    db->optEvent.dialogId = FE_DIALOG_PORT_SERVICES;
    db->optEvent.itemIndex = 0;
    db->optEvent.itemCount = PortServSelBar.count;
    return result;
}
