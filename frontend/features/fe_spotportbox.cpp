// The hit test of the cursor against the on-screen port list.
#include "frontend/features/fe_spot.h"

// Tests the cursor against the first port icon list, last icon first so that the later one wins on
// overlap, and in spot mode records the hit as the spotted port or clears the spot on a miss.
KtxStatus fe_SUB_SearchPortIcons(FrontEndDBase* db, int32_t box, int32_t* found)
{
    *found = 0;
    const FePortIconList& list = db->portIcons[0];
    for (int32_t i = (list.count < FE_PORT_ICONS ? list.count : FE_PORT_ICONS) - 1; i >= 0; --i) {
        const int32_t dx = db->cursor.pixelX - list.icons[i].x, dy = db->cursor.pixelY - list.icons[i].y;
        if (dx >= 1 && dx <= box && dy >= 1 && dy <= box) {
            db->portIconSelected[0] = i;
            *found = 1;
            break;
        }
    }
    if (fe_SUB_SpotMode(db)) {
        db->spotSearchKind = *found ? FE_SPOT_PORT : FE_SPOT_NONE;
        db->selectedItem = *found ? static_cast<uint32_t>(db->portIconSelected[0]) : 0;
    }
    return KTX_SUCCESS;
}
