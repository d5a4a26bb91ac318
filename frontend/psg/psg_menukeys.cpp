// The keys of the guide's bar (dialog 88) and the sub-window of each item.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"

namespace {

// Routes the keys of the guide's bar. Left and right close the current item's sub-window, move
// MenuLocation and open the next one; other keys are handed to the sub-window of the current item.
// SubMenu, set whenever a sub-window opens, tells whether up and down have anything to enter.
constexpr int32_t kPorts = 0, kPhotos = 1, kPilots = 2, kInfo = 3;

// The key goes into the current item's sub-window.
KtxStatus intoSubWindow(FrontEndDBase* db)
{
    // Passing the current item as the previous one repaints just its label, in the sub-window
    // colours, before the sub-window handles the key.
    KtxStatus result = psg_UpdateRIDUDAMenu(db, MenuLocation);
    if (ktx_IsFatal(result)) {
        return result;
    }
    switch (MenuLocation) {
    case kPorts: return psg_RIDUDAPortProcessEvent(db);
    case kPhotos: return psg_SetFocusOnPHIdxsMenu(db);
    case kPilots: return psg_RIDUDAPilotProcessEvent(db);
    case kInfo: return psg_IsServicesPresent() ? psg_InfoProcessEnterEvent(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}

} // namespace

KtxStatus fe_OpenSubWin(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (MenuLocation) {
    case kPorts:
        result = psg_OpenRIDUDAPort(db);
        SubMenu = 1;
        break;
    case kPhotos:
        result = psg_OpenPhIdxMenu(db);
        SubMenu = psg_IsPhotosExist() ? 1 : 0;
        break;
    case kPilots:
        result = psg_RIDUDAOpenPilotWin(db);
        SubMenu = psg_IsDataPresent() ? 1 : 0;
        break;
    case kInfo:
        result = psg_OpenInfoWindows(db);
        // Asked after the opening, because psg_OpenInfoWindows loads the categories first.
        SubMenu = psg_IsServicesPresent() ? 1 : 0;
        break;
    default: break;
    }
    return result;
}

KtxStatus fe_CloseSubWin(FrontEndDBase*, int32_t, int32_t item)
{
    switch (item) {
    case kPorts: return psg_CloseRIDUDAPorts();
    // The value set here is provisional: fe_OpenSubWin overwrites it for the next item, and
    // leaving the guide clears it.
    case kPhotos: SubMenu = 1; return psg_ClosePhIdxMenu();
    case kPilots: SubMenu = 1; return psg_RIDUDAClosePilotWin();
    case kInfo: return psg_CloseInfoWindows();
    default: return KTX_SUCCESS;
    }
}

KtxStatus psg_RIDUDAMenuMove(FrontEndDBase* db)
{
    const int32_t direction = db->optEvent.direction;
    if (direction == psg::kLeft || direction == psg::kRight) {
        const int32_t old = MenuLocation;
        // The bar wraps round: left from item 0 gives (0 + 4 - 1) % 4 = 3, and right from item 3
        // gives 0.
        const int32_t next = direction == psg::kLeft ? (old + PSG_MENU_ITEMS - 1) % PSG_MENU_ITEMS
                                                     : (old + 1) % PSG_MENU_ITEMS;
        return fe_Chain([db, old] { return fe_CloseSubWin(db, db->optEvent.direction, old); },
                        [db, next, old] {
                            // Set only after the old sub-window's closing step and before the
                            // redraw, which compares it with old and so lays out the whole bar
                            // again.
                            MenuLocation = next;
                            return psg_UpdateRIDUDAMenu(db, old);
                        },
                        [db] { return fe_OpenSubWin(db); });
    }
    if ((direction == psg::kUp || direction == psg::kDown) && SubMenu == 0) {
        return KTX_SUCCESS;
    }
    return intoSubWindow(db);
}

KtxStatus psg_MenuCloseforNoFix()
{
    switch (MenuLocation) {
    case kPilots: return psg_PilotCloseforNoFix();
    // Info can have two sets of windows open, the categories and the details, so both are handled;
    // ports and photos need nothing here.
    case kInfo: return fe_Chain([] { return psg_InfoCloseforNoFix(); }, [] { return psg_DetailCloseforNoFix(); });
    default: return KTX_SUCCESS;
    }
}

KtxStatus psg_MenuOpenforNoFix()
{
    switch (MenuLocation) {
    case kPilots: return psg_PilotOpenforNoFix();
    case kInfo: return fe_Chain([] { return psg_InfoOpenforNoFix(); }, [] { return psg_DetailOpenforNoFix(); });
    default: return KTX_SUCCESS;
    }
}
