// Opening the guide on the place the spot search found: the header and the
// bar over the chart, the port list below them.
#include "frontend/psg/psg_internal.h"
#include "frontend/psg/psg_photo.h"
#include "frontend/psg/psg_pilot.h"

#include "chart/popup/chart_popups.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_spot.h"

#include "ui/wgl_screen.h"

namespace {

constexpr int32_t kUpperBand = 28;

} // namespace

KtxStatus psg_OpenRIDUDAMenu(FrontEndDBase* db, FeOptEvent*)
{
    KtxStatus result = OperationInProgress_OpenInCenter();
    if (ktx_IsFatal(result)) {
        return result;
    }
    MenuLocation = 0;
    SubMenu = 0;
    psg_SetPlaceKind(db);
    // The site's data comes from the card: a directory or chart status leaves
    // that part of the guide empty; only the window toolkit's failures end
    // the opening.
    result = fe_Chain([db] { return fe_RIDUDALoadPortInfo(db); }, [db] { return psg_UpdateRIDUDAMenu(db, 0); },
                      [] { return WN_DAClearAll(&PSG3MenuWD, psg::kArea, &scrfull); });
    for (int i = 0; i < PSG_MENU_ITEMS && !ktx_IsFatal(result); ++i) {
        result = fe_RIDUDASetMenuItem(i, i == MenuLocation ? PSG_STYLE_FOCUSED : PSG_STYLE_NORMAL);
    }
    if (ktx_IsFatal(result)) {
        OperationInProgress_Close();
        return result;
    }
    psg_GetPortCodes(db, &db->portServicesContext);
    Init_PSG3_Info(db);
    Init_PSG3_Photo_Menu(db);
    pag_InitPilotMenu(db);
    return fe_Chain([] { return OperationInProgress_Close(); }, [db] { return fe_DisableCoordsWindows(db); },
                    [db] { return fe_CloseSpotWindow(db); }, [db] { return fe_CloseCurrentPlanWindow(db); },
                    [db] {
                        return fe_ShuttleRescaling(db, db->statusBarOpen != 0 ? FE_STATUS_BAR_HEIGHT : 0, kUpperBand);
                    },
                    [] { return fe_WD_OpenWin(&PSG3PortInfoWD, psg::kHeaderX, psg::kHeaderY); },
                    [] { return fe_WD_OpenWin(&PSG3MenuWD, psg::kBarX, psg::kBarY); },
                    [db] { return fe_OpenSubWin(db); });
}
