// cdt_GOI_KeyProcess: keys of the plan status to the object-information
// box or the details box, once a pending redraw has passed the edition's
// north-arrow stage.
#include "chart/cdt.h"
#include "chart/cdt_neighbours.h"

#include "chart/popup/obj_info.h"

namespace {

constexpr int32_t kOwnDialog = 16;
constexpr int32_t kReleased = 2;

} // namespace

KtxStatus cdt_GOI_KeyProcess(FrontEndDBase* db, const FeKeyEvent* key)
{
    if (db->optEvent.dialogId == kOwnDialog || db->status != FE_ST_PLAN ||
        (REDRAW_IsPending() && REDRAW_GetStatus() <= CDT_KEYS_FROM_STATUS)) {
        return CDT_KEY_NOT_CONSUMED;
    }
    if (key->state == kReleased) {
        if (!ConsumeReleasedKey) {
            return CDT_KEY_NOT_CONSUMED;
        }
        ConsumeReleasedKey = 0;
        return CDT_KEY_CONSUMED;
    }
    KtxStatus result = CDT_KEY_NOT_CONSUMED;
    switch (WhichTBox) {
    case TBOX_NONE:
    case TBOX_OBJECT_INFO:
        result = ObjInfo_KeyProcess(0, 0, key->key);
        if (result == OBJINFO_CLOSED) {
            // The box closed to open the item search.
            const KtxStatus searched = fe_SearchingForItems(db);
            result = ktx_IsFatal(searched) ? searched : CDT_KEY_CONSUMED;
        }
        break;
    case TBOX_DETAILS:
        result = Details_KeyProcess(key->key, 0);
        break;
    default:
        break;
    }
    if (result == CDT_KEY_CONSUMED) {
        ConsumeReleasedKey = 1;
    }
    return result;
}
