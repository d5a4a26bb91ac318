// The marine port-name search, the sub-window of the main menu's "Port"
// item: "No Ports Present !" when the port list is empty, else the keyboard
// without a title above the names list, the focus still on the menu.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "ui/wn_api.h"

namespace {
constexpr int32_t kKeyboardX = 0, kKeyboardY = 213;
} // namespace

KtxStatus fe_OpenCompletePortsWin(FrontEndDBase* db, int32_t listType)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (gp_getNumberOfPorts(listType) <= 0) {
        return fe_OpenNoPortsMesgWin();
    }
    fe_ports::ListId = listType;
    const KtxStatus result = fe_Chain([] { return fe_OpenNewPortsWin(); }, [db] { return fe_OpenPortNamesWin(db); });
    if (!ktx_IsFatal(result)) {
        fe_ports::searchOpen = true;
    }
    return result;
}

KtxStatus fe_OpenNewPortsWin()
{
    fe_ports::resetKeyboard();
    return fe_Chain([] { return fe_menuwin::closeIfShown(&NewPortsWD); },
                    [] { return fe_WD_OpenWin(&NewPortsWD, kKeyboardX, kKeyboardY); },
                    [] { return fe_DrawBmpOnNewPortsWin(FE_PORTS_LEFT_KEY, FE_CROSSROAD_TABLE, 0); },
                    [] { return WN_DAClearAll(&NewPortsWD, FE_PORTS_RIGHT_KEY, &scrfull); },
                    [] { return fe_ports::printKeyboard(); });
}
