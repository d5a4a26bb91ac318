// A place confirmed (dialog 9): resorts, huts and parks go to the front of
// their recent-places list, the view jumps to the place in PLAN with the
// route as it was before the search.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kBackupSettings = 0;
constexpr size_t kNameBytes = PC_RECENT_ENTRY_SIZE - 8;

// The recent list of a result's icon code, -1 for none.
int32_t recentListOf(int32_t iconCode)
{
    switch (iconCode) {
    case GN_ICON_RESORT: return 0;
    case GN_ICON_HUT: return 1;
    case GN_ICON_PARK: return 2;
    default: return -1;
    }
}

size_t entryAt(size_t list, int32_t i) { return list + 4 + static_cast<size_t>(i) * PC_RECENT_ENTRY_SIZE; }

// The place first in the list: an entry of the same name and position moves
// to the front, else the place goes in front and the eighth falls out.
void remember(uint8_t* settings, int32_t kind, const char* name, const NvMeterPos& place)
{
    const size_t list = PC_RECENT_PLACES + static_cast<size_t>(kind) * PC_RECENT_LIST_SIZE;
    const int32_t count = std::clamp(pc_GetInt(settings, list), 0, static_cast<int32_t>(PC_RECENT_ENTRIES));
    char own[kNameBytes] = {};
    std::strncpy(own, name, kNameBytes - 1);
    int32_t k = 0;
    for (; k < count; ++k) {
        const size_t e = entryAt(list, k);
        char kept[kNameBytes + 1] = {};
        std::memcpy(kept, settings + e + 8, kNameBytes);
        if (pc_GetInt(settings, e) == place.x && pc_GetInt(settings, e + 4) == place.y && std::strcmp(kept, own) == 0) {
            break;
        }
    }
    if (k == count) {
        k = std::min(count, static_cast<int32_t>(PC_RECENT_ENTRIES) - 1);
        pc_SetInt(settings, list, std::min(count + 1, static_cast<int32_t>(PC_RECENT_ENTRIES)));
    }
    std::memmove(settings + entryAt(list, 1), settings + entryAt(list, 0), static_cast<size_t>(k) * PC_RECENT_ENTRY_SIZE);
    const size_t first = entryAt(list, 0);
    pc_SetInt(settings, first, place.x);
    pc_SetInt(settings, first + 4, place.y);
    std::memcpy(settings + first + 8, own, kNameBytes);
}

} // namespace

KtxStatus fe_GNSelectIconEvent(FrontEndDBase* db)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos place{};
    if (!fe_gn::resultShown(db) || !fe_gn::selectedPlace(db, name, &place)) {
        return KTX_SUCCESS;
    }
    const int32_t kind = recentListOf(db->gnSearch.kind);
    if (kind >= 0) {
        remember(db->settings, kind, name, place);
    }
    KtxStatus result = fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                                [db] { return fe_SUB_GNCloseAndExit(db); },
                                [db] { return fe_RouteManagement(db, FE_RM_TAKE_BACK, FE_RM_KIND_NEAREST, nullptr); },
                                [db] { return fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr); });
    fe_gn::clearRecord(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = db->status == FE_ST_NAV ? fe_PlanStatusTransition(db) : fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The jump leaves a menu dialog: it ends in PLAN.
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    result = fe_SUB_JumpToSelectedPoint(db, place.x, place.y);
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    return fe_Chain([result] { return result; }, [db] { return fe_RefreshCoordsWindows(&db->cursor); });
}
