// Goto latitude/longitude: the keys in the two fields. The event record's
// control word holds the focused field, its position word the cursor.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wn_api.h"

namespace {

using fe_goto::latLonFocusOn;

// Moves the focus and cursor through the two text fields as if they formed one ring. Steps inside
// a field are left to the text field calls, while steps over an edge go through latLonFocusOn.
// Both paths write the new place back to db->optEvent, which the next key starts from.
constexpr int32_t kLatitude = 0, kLongitude = 1;
constexpr int32_t kLatitudeLast = 10, kLongitudeLast = 11;
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

} // namespace

KtxStatus fe_goto::latLonFocusOn(FrontEndDBase* db, int32_t field, int32_t position)
{
    // The other field is deselected first, so that the two are not selected together.
    const int32_t other = field == kLatitude ? kLongitude : kLatitude;
    const KtxStatus result = fe_Chain([other] { return WN_TFSelect(&GotoLatLonObjWD, other, 0, &scrfull); },
                                      [field] { return WN_TFSelect(&GotoLatLonObjWD, field, 1, &scrfull); },
                                      [field, position] { return WN_TFSetElem(&GotoLatLonObjWD, field, position, &scrfull); });
    // The record changes only once the window has followed, which keeps the two in agreement.
    if (!ktx_IsFatal(result)) {
        db->optEvent.itemKind = field;
        db->optEvent.itemIndex = position;
    }
    return result;
}

KtxStatus fe_GotoLatLonMoveOptEvent(FrontEndDBase* db)
{
    const int32_t field = db->optEvent.itemKind == kLongitude ? kLongitude : kLatitude;
    const int32_t position = db->optEvent.itemIndex;
    KeyAnswer answer{};
    KtxStatus result = KTX_SUCCESS;
    // Up and down return directly because they leave the cursor position in the record unchanged.
    switch (db->optEvent.direction) {
    case kUp: return WN_TFKbdUp(&GotoLatLonObjWD, field, &answer, &scrfull);
    case kDown: return WN_TFKbdDown(&GotoLatLonObjWD, field, &answer, &scrfull);
    case kLeft:
        if (position == 0) {
            return field == kLatitude ? fe_goto::latLonLeftOfFirst(db) : latLonFocusOn(db, kLatitude, kLatitudeLast);
        }
        result = WN_TFKbdLeft(&GotoLatLonObjWD, field, &answer, &scrfull);
        break;
    case kRight:
        // Right at latitude position 10 goes to longitude 0, and right at longitude 11 back to
        // latitude 0; left at longitude 0 goes to latitude 10.
        if (field == kLatitude && position >= kLatitudeLast) {
            return latLonFocusOn(db, kLongitude, 0);
        }
        if (field == kLongitude && position >= kLongitudeLast) {
            return latLonFocusOn(db, kLatitude, 0);
        }
        result = WN_TFKbdRight(&GotoLatLonObjWD, field, &answer, &scrfull);
        break;
    default: return FE_ERR_ROUTE_OPERATION;
    }
    // Reached only by steps within a field, where the answer holds the new cursor position.
    if (!ktx_IsFatal(result)) {
        db->optEvent.itemIndex = answer.value;
    }
    return result;
}
