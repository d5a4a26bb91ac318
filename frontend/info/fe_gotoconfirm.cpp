// The goto and delete confirmation: opened by a list window on its selected
// entry, it takes the keys (dialog 105) until it is closed or left, which
// gives them back to the list's dialog.
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_gotoconfirm_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_menu_calls.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"

#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <string>

// Asks the user to pick one of two actions for a list entry and carries the choice out. Opening
// records the opener in CurrWin, loads its two text codes into ElemList and takes over the dialog
// id; each move changes SelectedItem and redraws the whole window. answer branches on CurrWin and
// SelectedItem to call the opener's own goto, recall or delete function. CurrWin is 0 while the
// window is closed, and closing relies on this to restore the dialog id just once.
int32_t fe_gotoconfirm::CurrWin = 0;
// Either 0 (upper choice) or 1 (lower); it indexes ElemList and ElemPos directly, so no other
// value may be stored.
int32_t fe_gotoconfirm::SelectedItem = 0;

using namespace fe_gotoconfirm;

namespace {

constexpr int32_t kArea = 0;
constexpr int32_t kFont = 5;
constexpr int32_t kCentre = 85;
constexpr int32_t kWidth = 170;
constexpr int32_t kChoiceHeight = 21;
constexpr uint16_t kNavy = 0x0010, kGrey = 0x8410, kWhite = 0xFFFF, kYellow = 0xFFE0;
constexpr int32_t kColourInk = 10;
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

// The choices of each opener (1-6): goto or delete, open or delete.
constexpr int32_t kChoices[6][2] = {{631, 632}, {659, 633}, {635, 634}, {635, 634}, {635, 634}, {635, 634}};
// Text codes of the two choices on show, filled on opening and read by print.
int32_t ElemList[2] = {0, 0};
// The bottom edge of each choice. The lower one spans 3 to 24 with its 21 pixels, which leaves
// room for the two rules at 24 and 25 below the upper one at 28.
constexpr int32_t ElemPos[2] = {28, 3};

// The colour stays set in the draw area for whatever is drawn next, so callers set it before each
// change of colour.
KtxStatus ink(uint16_t colour)
{
    WinColorInput input{kColourInk, colour};
    return WN_DASetColor(&GotoDelConfWD, kArea, &input, &scrfull);
}

std::string textOf(int32_t code)
{
    // The language strings carry their length in the first byte and the text after it. A missing
    // string becomes an empty one, so print needs no null check.
    const uint8_t* counted = cl_GetLangString(code);
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : std::string();
}

KtxStatus print(int32_t choice)
{
    const std::string text = textOf(ElemList[choice]);
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    // Centres the text by taking half its width off the middle. With ten characters of 8 pixels, x
    // is 85 - 80 / 2 = 45; a text wider than 170 pixels would start left of 0.
    const int32_t x = kCentre - static_cast<int32_t>(text.size()) * gr_GetFontWidth(kFont) / 2;
    return WN_DAPrintString(&GotoDelConfWD, kArea, &font, x, ElemPos[choice], text.c_str(), &scrfull);
}

KtxStatus rule(int32_t y, uint16_t colour)
{
    DaLine line{0, y, kWidth, 0};
    // Leaves the ink in the rule's colour, which is why the refresh sets navy again before the
    // bar.
    const KtxStatus result = ink(colour);
    return ktx_IsFatal(result) ? result : WN_DADrawLine(&GotoDelConfWD, kArea, &line, &scrfull);
}

bool isShown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

} // namespace

int32_t fe_GetGotoConfirmOpener() { return CurrWin; }
int32_t fe_GetGotoConfirmChoice() { return SelectedItem; }

KtxStatus fe_RefreshGotoConfirmWin()
{
    WinTransparency transparent{1, 0};
    WglRect bar{3, ElemPos[SelectedItem], kWidth, kChoiceHeight};
    // The order of drawing matters: both choices are printed in navy, the navy bar then goes over
    // the selected one, and that choice is printed again in yellow on top.
    return fe_Chain([] { return WN_WinRefresh(&GotoDelConfWD, 0, &scrfull); },
                    [] { return WN_DAClearAll(&GotoDelConfWD, kArea, &scrfull); },
                    [&] { return WN_DASetTransparency(&GotoDelConfWD, kArea, &transparent); },
                    [] { return ink(kNavy); }, [] { return print(0); }, [] { return print(1); },
                    [] { return rule(25, kGrey); }, [] { return rule(24, kWhite); }, [] { return ink(kNavy); },
                    [&] { return WN_DADrawRectangle(&GotoDelConfWD, kArea, &bar, &scrfull); },
                    [] { return ink(kYellow); }, [] { return print(SelectedItem); },
                    [] { return WN_WinRefresh(&GotoDelConfWD, 1, &scrfull); });
}

KtxStatus fe_OpenGotoConfirmWin(FrontEndDBase* db, int32_t opener)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // An unknown opener is ignored before any state changes, which also keeps the index into
    // kChoices in range.
    if (opener < FE_CONFIRM_MARKERS || opener > FE_CONFIRM_LOGS) {
        return KTX_SUCCESS;
    }
    // Remembers the list's dialog so that closing can return to it.
    db->optEvent.previousId = db->optEvent.dialogId;
    db->optEvent.dialogId = FE_DIALOG_GOTO_CONFIRM;
    SelectedItem = 0;
    CurrWin = opener;
    ElemList[0] = kChoices[opener - 1][0];
    ElemList[1] = kChoices[opener - 1][1];
    const WnInit* place = GotoDelConfInfo.windowInit;
    return fe_Chain([] { return fe_RefreshGotoConfirmWin(); },
                    [place] { return fe_WD_OpenWin(&GotoDelConfWD, place->x, place->y); });
}

KtxStatus fe_CloseGotoConfirmWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // A second close does nothing; without this test it would swap the dialog ids back again.
    if (CurrWin == 0) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = isShown(GotoDelConfWD) ? fe_WD_CloseWin(&GotoDelConfWD, -1, -1) : KTX_SUCCESS;
    // After a fatal error the window keeps the keys and CurrWin, so the close can be tried again.
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Swaps the two ids: opened from a list with dialog 50, the pair is 105 with previous 50, and
    // after closing 50 with previous 105.
    const int32_t opener = db->optEvent.previousId;
    db->optEvent.previousId = db->optEvent.dialogId;
    db->optEvent.dialogId = opener;
    CurrWin = 0;
    return result;
}

KtxStatus fe_MoveOptOnGotoConfirmWin(FrontEndDBase*, FeOptEvent* option)
{
    switch (option->direction) {
    case kDown:
    // With two choices either direction just toggles: 0 goes to 1 and 1 to 0.
    case kRight: SelectedItem = (SelectedItem + 1) % 2; break;
    case kUp:
    case kLeft: SelectedItem = SelectedItem == 0 ? 1 : SelectedItem - 1; break;
    default: return KTX_SUCCESS;
    }
    return fe_RefreshGotoConfirmWin();
}

KtxStatus fe_LeaveOptOnGotoConfirmWin(FrontEndDBase* db, FeOptEvent*) { return fe_CloseGotoConfirmWin(db); }

KtxStatus fe_gotoconfirm::leaveFromMarkers(FrontEndDBase* db, bool toPlan)
{
    // Works from the innermost window outwards: the confirmation, the marker list, then the main
    // menu, and only then the leave event.
    return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseMarkerCurrentListWin(db); },
                    [db] {
                        fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
                        return fe_CloseMainMenuWin(db);
                    },
                    [db, toPlan] {
                        // Set before the leave event is processed; without toPlan the previous
                        // status stays untouched.
                        if (toPlan) {
                            db->previousStatus = FE_ST_PLAN;
                        }
                        return fe_ProcessLeaveMenuEvent(db);
                    });
}

KtxStatus fe_gotoconfirm::answer(FrontEndDBase* db, bool toPlan)
{
    // Read before any window is closed, so the steps below work with the choice as it was made.
    const bool first = SelectedItem == 0;
    switch (CurrWin) {
    case FE_CONFIRM_MARKERS:
        // The menus are left before the marker function acts. Deleting passes false, so toPlan
        // counts only for the goto.
        return first ? fe_Chain([db, toPlan] { return leaveFromMarkers(db, toPlan); },
                                [db] { return fe_GotoOnMarkerCurrentListWin(db); })
                     : fe_Chain([db] { return leaveFromMarkers(db, false); },
                                [db] { return fe_DeleteOnMarkerCurrentListWin(db); });
    case FE_CONFIRM_ROUTE_LEGS:
        // Closing first gives the dialog back to the route list, on which the chosen action then
        // works.
        return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); },
                        [db, first] { return first ? fe_GotoSelectedWP(db) : fe_ClearOptOnRouteCurrenListWin(db); });
    // The saved-file lists close this window with their own.
    case FE_CONFIRM_MARKER_GROUPS:
        return first ? fe_RecallSelectedMarkerGroup(db) : fe_ClearOptOnMarkerOldListWin(db);
    case FE_CONFIRM_ROUTES: return first ? fe_RecallSelectedRoute(db) : fe_ClearOptOnRouteOldListWin(db);
    case FE_CONFIRM_TRACKS: return first ? fe_RecallSelectedTrack(db) : fe_ClearOptOnTrackOldListWin(db);
    default: return KTX_SUCCESS;
    }
}
