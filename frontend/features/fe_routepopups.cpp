// The two route pop-ups of PLAN: the waypoint pop-up ("MOVE WP",
// "DELETE WP", "DELETE ROUTE") and the leg pop-up ("INSERT WP",
// "DELETE ROUTE"): their focus, the option moves with the separator lines,
// and the actions of their options.
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

namespace {

// Lists and draw areas are numbered separately within a window, so both can be element 0.
constexpr int32_t kList = 0;
constexpr int32_t kLines = 0;
constexpr int32_t kDrawingColour = 10;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

// The values are positions in the pop-up's list, as WN_TXGetElem returns them. Reordering the
// list's texts means changing these as well.
constexpr int32_t kOptionMove = 0, kOptionDeleteWp = 1, kOptionDeleteRoute = 2;
constexpr int32_t kOptionInsert = 0, kOptionLegDeleteRoute = 1;
constexpr int32_t kWaypointOptions = 3, kLegOptions = 2;

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

struct Rule {
    int32_t y;
    uint16_t colour;
};

// One-pixel rules across the pop-up in replace mode.
KtxStatus drawRules(WD* window, int32_t width, std::initializer_list<Rule> rules)
{
    // Replace mode lets the rules be drawn again after each move without cancelling what is
    // already there.
    KtxStatus result = WN_DASetGMode(window, kLines, GR_MODE_REPLACE, &scrfull);
    WN_DASetPixelSize(window, kLines, 1);
    for (const Rule& rule : rules) {
        // Tested at the top of the loop, this catches a failed mode change as well as a failure in
        // the previous rule.
        if (ktx_IsFatal(result)) {
            break;
        }
        WinColorInput colour{kDrawingColour, rule.colour};
        // The third value is a length from the start, not an end position: a width of 120 gives
        // 119 and covers pixels 0 to 119.
        DaLine line{0, rule.y, width - 1, 0};
        result = fe_Chain([&] { return WN_DASetColor(window, kLines, &colour, &scrfull); },
                          [&] { return WN_DADrawLine(window, kLines, &line, &scrfull); });
    }
    return result;
}

KtxStatus focus(FrontEndDBase* db, WD* window)
{
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    return WN_TXSetElem(window, kList, 0, &scrfull);
}

// Moves the highlight with wrap-around and then calls lines to draw the separators again, since
// the new highlight may have painted over them. An unknown direction changes nothing and draws
// nothing.
KtxStatus move(FrontEndDBase* db, WD* window, int32_t options, KtxStatus (*lines)(FrontEndDBase*))
{
    int32_t current = 0;
    KtxStatus result = WN_TXGetElem(window, kList, &current, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    switch (db->optEvent.direction) {
    case kDown:
    case kRight: current = (current + 1) % options; break;
    case kUp:
    // Adding options first keeps the value from going negative: from 0 of 3 it gives (0 + 3 - 1) %
    // 3 = 2, the last option.
    case kLeft: current = (current + options - 1) % options; break;
    default: return KTX_SUCCESS;
    }
    return fe_Chain([&] { return WN_TXSetElem(window, kList, current, &scrfull); }, [db, lines] { return lines(db); });
}

// A failed read gives -1, which matches no option, so the callers treat it as nothing chosen and
// return success.
int32_t selection(WD* window)
{
    int32_t current = -1;
    return ktx_IsFatal(WN_TXGetElem(window, kList, &current, &scrfull)) ? -1 : current;
}

// The status change of an option that took effect: back to PLAN.
void backToPlan(FrontEndDBase* db)
{
    db->previousStatus = FE_ST_DIALOG;
    db->status = FE_ST_PLAN;
}

// The status goes back to PLAN even if disabling the selection failed. The first result is fed
// into the chain so that it is not lost, and the search kind is reset in either case.
KtxStatus leave(FrontEndDBase* db)
{
    KtxStatus result = fe_DisableItemSelection(db);
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_DIALOG;
    result = fe_Chain([result] { return result; }, [db] { return fe_CloseSpotWindow(db); });
    db->spotSearchKind = FE_ITEM_NONE;
    return result;
}

} // namespace

KtxStatus fe_DrawLinesOnWpHlpWn(FrontEndDBase*)
{
    // Three options need two separators, each a white line with a grey one directly below it, at
    // 19 and 20 and at 40 and 41.
    return drawRules(&HelpDelMoveWpWD, 120, {{20, kGrey}, {19, kWhite}, {41, kGrey}, {40, kWhite}});
}

KtxStatus fe_DrawLinesOnLegHlpWn(FrontEndDBase*) { return drawRules(&HelpInsertWpWD, 134, {{20, kGrey}, {19, kWhite}}); }

KtxStatus fe_SetFocusToWpHlpWn(FrontEndDBase* db) { return focus(db, &HelpDelMoveWpWD); }
KtxStatus fe_SetFocusToLegHlpWn(FrontEndDBase* db) { return focus(db, &HelpInsertWpWD); }

KtxStatus fe_MoveOptOnWpHlpWn(FrontEndDBase* db)
{
    return move(db, &HelpDelMoveWpWD, kWaypointOptions, fe_DrawLinesOnWpHlpWn);
}

KtxStatus fe_MoveOptOnLegHlpWn(FrontEndDBase* db)
{
    return move(db, &HelpInsertWpWD, kLegOptions, fe_DrawLinesOnLegHlpWn);
}

KtxStatus fe_SelectOptOnWpHlpWn(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (selection(&HelpDelMoveWpWD)) {
    case kOptionMove:
        // Status and phase are set before the calls, so closing the pop-up and starting the rubber
        // band already run in the new phase.
        db->status = FE_ST_PLAN;
        db->routeEditPhase = FE_PHASE_MOVE;
        db->previousRouteEditPhase = FE_PHASE_NONE;
        result = fe_Chain([db] { return fe_CloseEditSpotWindow(db); }, [db] { return fe_ActivateEditWpRubberBand(db); });
        break;
    case kOptionDeleteWp:
        // Unlike the move, this remembers the phase it came from before going on to append.
        db->previousRouteEditPhase = db->routeEditPhase;
        db->routeEditPhase = FE_PHASE_APPEND;
        result = fe_Chain([db] { return fe_CloseEditSpotWindow(db); }, [db] { return fe_SUB_ClearSelectedWaypoint(db); },
                          [db] { return fe_ChangeCursorGraphics(db, 0, 1); });
        break;
    // Only the question is raised. The direct return skips backToPlan, so the status stays that of
    // the dialog.
    case kOptionDeleteRoute: return fe_SetAlarmToShow(FE_WARNING_DELETE_ROUTE_ASK);
    default: return KTX_SUCCESS;
    }
    // This asks for plain success, not merely for a result that is not fatal, so a warning also
    // skips the change.
    if (result == KTX_SUCCESS) {
        backToPlan(db);
    }
    return result;
}

KtxStatus fe_SelectOptOnLegHlpWn(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (selection(&HelpInsertWpWD)) {
    case kOptionInsert:
        db->status = FE_ST_PLAN;
        // Follows the same order as moving a waypoint: the phase first, then the window, then the
        // band for the leg.
        db->routeEditPhase = FE_PHASE_INSERT;
        db->previousRouteEditPhase = FE_PHASE_NONE;
        result = fe_Chain([db] { return fe_CloseEditSpotWindow(db); },
                          [db] { return fe_ActivateEditLegRubberBand(db); });
        break;
    case kOptionLegDeleteRoute: return fe_SetAlarmToShow(FE_WARNING_DELETE_ROUTE_ASK);
    default: return KTX_SUCCESS;
    }
    if (result == KTX_SUCCESS) {
        backToPlan(db);
    }
    return result;
}

KtxStatus fe_LeaveOptOnWpHlpWn(FrontEndDBase* db) { return leave(db); }
KtxStatus fe_LeaveOptOnLegHlpWn(FrontEndDBase* db) { return leave(db); }
