// The selected place blinking on the chart every 100 ticks while the
// results are shown.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_redraw.h"

#include "platform/ktx_task.h"

// Alternates the selected place between its highlighted and normal picture, using a blink state
// and the time of the last change in gotoNearestTimes[0]. The start call sets both, the periodic
// call swaps the picture once the interval has passed, and the stop call puts the normal picture
// back. While the state is off the periodic call does nothing, so the start has to come first.
KtxStatus fe_GNBlinkingIconStart(FrontEndDBase* db)
{
    if (!fe_gn::resultShown(db) || REDRAW_GetStatus() <= REDRAW_PHASE_ICONS) {
        return KTX_SUCCESS;
    }
    db->gotoNearestTimes[0] = KTX_Retrieve_Clock();
    fe_gn::setBlinkState(fe_gn::kBlinkHighlighted);
    return fe_SUB_GNDrawHighLitePort(db, 1);
}

KtxStatus fe_GNBlinkSelectedIcon(FrontEndDBase* db)
{
    const int32_t state = fe_GNBlinkState();
    if (!fe_gn::resultShown(db) || REDRAW_GetStatus() <= REDRAW_PHASE_ICONS || state == fe_gn::kBlinkOff) {
        return KTX_SUCCESS;
    }
    const uint32_t now = KTX_Retrieve_Clock();
    // Unsigned: the difference stays right across the counter's wrap.
    if (now - db->gotoNearestTimes[0] <= GN_BLINK_TICKS) {
        return KTX_SUCCESS;
    }
    const int32_t next = state == fe_gn::kBlinkHighlighted ? fe_gn::kBlinkNormal : fe_gn::kBlinkHighlighted;
    fe_gn::setBlinkState(next);
    // The time is stored before drawing, so a failed draw is not repeated until the next interval
    // has passed.
    db->gotoNearestTimes[0] = now;
    return fe_SUB_GNDrawHighLitePort(db, next == fe_gn::kBlinkHighlighted ? 1 : 0);
}

KtxStatus fe_SUB_GNBlinkingIconStop(FrontEndDBase* db)
{
    if (REDRAW_GetStatus() <= REDRAW_PHASE_ICONS) {
        return KTX_SUCCESS;
    }
    db->gotoNearestTimes[0] = 0;
    // In any other state no highlighted picture is left to replace, so nothing is redrawn.
    if (fe_GNBlinkState() != fe_gn::kBlinkHighlighted) {
        return KTX_SUCCESS;
    }
    fe_gn::setBlinkState(fe_gn::kBlinkNormal);
    return fe_SUB_GNDrawHighLitePort(db, 0);
}
