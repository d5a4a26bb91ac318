// Reverse from the route sub-menu: the route runs the other way, its
// second point the target, the first point's comment emptied and the last
// one named "WP"; the engine's copy is reversed with it.
#include "frontend/features/fe_routewin.h"

#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"

#include "ui/cl_lang.h"

#include <string>

namespace {

constexpr int32_t kBackupRoute = 1;
constexpr int32_t kLastCommentCode = 22;  // "WP"
constexpr size_t kLastCommentChars = 3;

std::string lastComment()
{
    const uint8_t* counted = cl_GetCodeString(kLastCommentCode);
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]).substr(0, kLastCommentChars)
                   : std::string();
}

KtxStatus figures(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_DrawRoute(db, 0); },
                    [db] { return db->routeEditPhase == FE_PHASE_APPEND ? fe_RemoveRouteEditGraphic(db) : KTX_SUCCESS; });
}

} // namespace

KtxStatus fe_ProcessRouteReverse(FrontEndDBase* db)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result) || count < 2) {
        return result;
    }
    result = figures(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const std::string comment = lastComment();
    result = fe_route::write([&comment](void* page) {
        int16_t n = 0;
        return fe_Chain([page] { return rtm_SHPH_ReverseLine(page); }, [&] { return rtm_GetCountOfLine(page, &n); },
                        [page] { return rtm_SHSI_SetComment(page, 0, ""); },
                        [&] { return rtm_SHSI_SetComment(page, n - 1, comment.c_str()); });
    });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->targetPoint = fe_route::handleAt(1);
    if (db->navigationMode == FE_TARGET_NONE) {
        db->navigationMode = db->fixStatus == FE_FIX_NONE ? FE_TARGET_CHOSEN : FE_TARGET_ACTIVE;
    }
    result = fe_Chain([] { return fd_FlashBackup(kBackupRoute); }, [db] { return fe_DrawRoute(db, 0); },
                      [db] { return db->routeEditPhase == FE_PHASE_APPEND ? fe_DrawRouteEditGraphic(db) : KTX_SUCCESS; },
                      [db] { return fe_CommunicateRouteEditToBackend(db->targetPoint, 1, FE_MSG_ACTIVATE_REVERSED); });
    // The engine reverses its copy only on an activation: a target that is
    // not navigated to is switched off there again.
    if (!ktx_IsFatal(result) && db->navigationMode != FE_TARGET_ACTIVE) {
        result = fe_CommunicateRouteEditToBackend(db->targetPoint, 1, FE_MSG_DEACTIVATE);
    }
    return result;
}
