// Goto latitude/longitude: the typed position confirmed, the window left
// for the find menu, the goto item inactive and the main menu closed; the
// view jumps there.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"

#include "frontend/core/fe_navplan.h"

namespace {

constexpr int32_t kBackToMenu = 4;

KtxStatus leaveAll(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_GotoLatLonLeaveEvent(db); },
                    [db] {
                        fe_DeactivateSubGoto(&db->optEvent, kBackToMenu);
                        return fe_CloseMainMenuWin(db);
                    });
}

} // namespace

KtxStatus fe_GotoLatLonSelectEvent(FrontEndDBase* db) { return fe_goto::confirmLatLon(db, leaveAll); }
