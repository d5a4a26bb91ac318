// The redraw state words and the merge request.
#include "frontend/core/fe_redraw.h"

// Keeps the state of the chart redraw that other code sets and asks for through these small
// functions: the phase, the pending mark, the cursor and rubber-band flags and the refresh lock in
// one record, the merge request in a separate word.
RedrawInfoRecord RedrawInfo;

namespace {

int32_t bMergeRequired = 0;

} // namespace

void fe_Init_RedrawStatus()
{
    // A fresh start for four of the words; rubberBand and the merge request are not reset here.
    RedrawInfo.phase = REDRAW_PHASE_REQUESTED;
    RedrawInfo.pending = 0;
    RedrawInfo.cursorMoving = 0;
    RedrawInfo.refreshLocked = 0;
}

void REDRAW_SetPending() { RedrawInfo.pending = 1; }
void REDRAW_SetFinished() { RedrawInfo.pending = 0; }
int32_t REDRAW_IsPending() { return RedrawInfo.pending; }
void REDRAW_SetStatus(int32_t phase) { RedrawInfo.phase = phase; }
int32_t REDRAW_GetStatus() { return RedrawInfo.phase; }
void REDRAW_SetCursorMoving(int32_t flag) { RedrawInfo.cursorMoving = flag; }
int32_t REDRAW_GetCursorMoving() { return RedrawInfo.cursorMoving; }
void REDRAW_SetRubberBand(int32_t flag) { RedrawInfo.rubberBand = flag; }
int32_t REDRAW_GetRubberBand() { return RedrawInfo.rubberBand; }
void REDRAW_SetLockRefreshFlag(int32_t flag) { RedrawInfo.refreshLocked = flag; }
int32_t REDRAW_IsRefreshLocked() { return RedrawInfo.refreshLocked; }
void fe_SetMergeRequired(int32_t flag) { bMergeRequired = flag; }
int32_t fe_GetMergeRequired() { return bMergeRequired; }
