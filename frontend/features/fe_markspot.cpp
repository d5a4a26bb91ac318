// The marker spot window (dialog 104): the spotted marker's symbol and
// name, and its two choices EDIT and DELETE.
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_tables.h"

#include "backend/rtm.h"
#include "ui/wn_api.h"

namespace {

// These indexes follow the order of MarkSpotDAi and MarkSpotTXi in fe_markerwindesc.cpp and must
// change with them.
constexpr int32_t kSymbolArea = 0, kNameArea = 1;
constexpr int32_t kEditList = 0, kDeleteList = 1;
constexpr int32_t kNameFont = 4;
// The same slot serves the symbol box of the marker window, so a picture in it is good just until
// the next one is made. It is rendered anew before each drawing.
constexpr uint8_t kScratch24Slot = 7;

// The choice: 0 EDIT, 1 DELETE, shown as the selected one of two lists.
int32_t choice = 0;

// Both lists are written each time, so exactly one ends up selected: with choice 1, EDIT gets 0
// and DELETE gets 1.
KtxStatus showChoice()
{
    return fe_Chain([] { return WN_TXSelect(&MarkSpotWD, kEditList, choice == 0 ? 1 : 0, &scrfull); },
                    [] { return WN_TXSelect(&MarkSpotWD, kDeleteList, choice == 1 ? 1 : 0, &scrfull); });
}

void toPlan(FrontEndDBase* db)
{
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
}

} // namespace

KtxStatus fe_SUB_PrintMarkSpot(uint32_t handle)
{
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    KtxStatus result = fe_marker::nameOf(handle, name);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The buffer has room for a full point name, while the window shows at most
    // FE_MARKER_NAME_CHARS characters. The cut needs that constant to be no larger than
    // RTM_POINT_NAME_CHARS.
    name[FE_MARKER_NAME_CHARS] = '\0';
    const int32_t symbol = fe_MarkerSymbolOf(fe_MarkerPage(), handle);
    DaBitmap bitmap{kScratch24Slot, 0, 1, 1};
    FontSpec font{kNameFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0};
    WinColorInput ink{10, 0x0010};
    // Order matters within each area: the picture must be in the slot, and transparency and ink
    // set, before the bitmap or the name is drawn.
    return fe_Chain([] { return WN_DAClearAll(&MarkSpotWD, kSymbolArea, &scrfull); },
                    [] { return WN_DAClearAll(&MarkSpotWD, kNameArea, &scrfull); },
                    [&] {
                        return fe_SUB_MarkerPicture(symbol, true, fe_GetColorIndex(0xEA1F),
                                                    fe_BitmapSlots[kScratch24Slot].data);
                    },
                    [&] { return WN_DASetTransparency(&MarkSpotWD, kSymbolArea, &transparency); },
                    [&] { return WN_DADrawBitmap(&MarkSpotWD, kSymbolArea, 3, 3, &bitmap, &scrfull); },
                    [&] { return WN_DASetColor(&MarkSpotWD, kNameArea, &ink, &scrfull); },
                    [&] { return WN_DASetTransparency(&MarkSpotWD, kNameArea, &transparency); },
                    [&] { return WN_DAPrintString(&MarkSpotWD, kNameArea, &font, 4, 2, name, &scrfull); },
                    [] {
                        // A newly shown marker starts on EDIT, whatever was chosen for the one
                        // before.
                        choice = 0;
                        return showChoice();
                    });
}

KtxStatus fe_SetFocusOnMarkSpotWindow(FrontEndDBase* db)
{
    // Saved before status is overwritten, as it records where the dialog was entered from.
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    db->optEvent.itemKind = 2;
    choice = 0;
    return showChoice();
}

KtxStatus fe_MoveOptOnMarkSpotWindow(FrontEndDBase*)
{
    // With two choices any move is a toggle, 0 to 1 and 1 to 0, so the direction isn't needed.
    choice = 1 - choice;
    return showChoice();
}

KtxStatus fe_SelectOptOnMarkSpotWindow(FrontEndDBase* db)
{
    if (choice == 0) {
        // For EDIT the plan status is restored before the event is processed. For DELETE it is
        // restored after the call, and a fatal result leaves the dialog status in place.
        toPlan(db);
        return fe_ProcessEditMarkerEvent(db);
    }
    const KtxStatus result = fe_EditMarkerClearOptEvent(db);
    if (!ktx_IsFatal(result)) {
        toPlan(db);
    }
    return result;
}

KtxStatus fe_LeaveOptOnMarkSpotWindow(FrontEndDBase* db)
{
    // The result is kept and returned at the end, so the search kind, dialog and status are reset
    // even when closing fails.
    const KtxStatus result = fe_SUB_CloseSpotWindowOf(db, FE_SPOT_MARKER);
    db->spotSearchKind = FE_SPOT_NONE;
    db->optEvent.dialogId = 1;
    toPlan(db);
    return result;
}
