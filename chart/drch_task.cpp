// The chart-draw task (drchtask): its start-up, its loop over the DRAWCH
// queue and the commands 'A' (a new view), 'Z' (the cached view and its
// stations), 'R' (refresh the station data, run by the edition's step
// drch_RunRefresh) and 'S' (stop).
#include "chart/drch_state.h"

#include "chart/chart_neighbours.h"
#include "chart/plot/pl_marks.h"
#include "chart/plot/pl_util.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "ui/wn_api.h"

#include <cstring>

namespace {

// Runs the task as a series of short passes, each doing the first thing that applies: a command
// waiting in pDrwData, a newer one from the queue, a step of the drawing, a recorded refresh, or a
// blocking wait. The command in pDrwData works as a mailbox that dispatch empties when it is done.
// A new view, or a cached one only partly drawn, just sets drch.phase, and later passes do the
// drawing, so requests are noticed between steps. Start-up must come before the first pass.
constexpr int32_t kNormalSide = DRCH_AREA_SIDE_NORMAL;
constexpr int32_t kUpdateRequest = 2;

void setPending(char command) { drch_SetRequestCommand(&pDrwData, command); }
char pending() { return drch_RequestCommand(&pDrwData); }

// What 'A' and 'Z' record of their request.
void recordView()
{
    drch.reference = drch_RequestReference(&pDrwData);
    // Unpacked into a local because only the angle is wanted here; commandDrawAll updates the
    // shared drch_ChRotContext later.
    GrRotContext asked{};
    drch_RequestRotation(&pDrwData, &asked);
    drch.angle = asked.angle;
    drch.number = drch_RequestNumber(&pDrwData);
    drch.range = drch_RequestRange(&pDrwData);
    drch.level = drch_ConvertZoomRangeToZoomLevel(drch.range);
    // The published stations belong to the previous view and are withdrawn as soon as a new one is
    // accepted.
    PublicTideStations.count = 0;
    PublicCurrStations.count = 0;
}

// Takes the task's own copies, so the drawing works on the contexts as they were at the request.
// The front end has to supply a context for each family, since the pointers are used directly.
void copyFrontEndContexts(bool directories)
{
    for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
        MapContext* map = nullptr;
        ResourceContext* resources = nullptr;
        fe_GetMapContext(&map, family);
        fe_GetResourceContext(&resources, family);
        CurrentMapContext2[family] = *map;
        CurrentResourceContext2[family] = *resources;
        if (directories) {
            MapDirectory* directory = nullptr;
            fe_GetMapDirectory(&directory, family);
            std::memcpy(&CurrentMapDirectory2[family], directory, sizeof *directory);
        }
    }
}

void resetPlottingRecords(int32_t level)
{
    drch_Obtain(KTX_SEM_PLTK_SEM);
    pl_InitializeNavaidAbbrvInfoArray(level, level);
    pl_InitializePhotoInfoArray(level, level);
    drch_Release(KTX_SEM_PLTK_SEM);
}

// With unchanged settings only the cache entry, the plotting records and the stations are reset.
// Changed settings are applied first, with a resize if needed, followed by the full reset. Both
// paths then copy the contexts and leave the drawing to later passes.
void commandDrawAll()
{
    fe_GetChartCode(drch.chartCode);
    recordView();
    drch_UpdateDateTime(&pDrwData);
    if (drch_SameSettings(&pDrwData, &pltConstDB)) {
        drch_InitOneFastZoomStruct(drch.level);
        resetPlottingRecords(drch.level);
        // A new view: the stations of the view before are no longer its own.
        drch_InitTCDataAvailableStructure();
    } else {
        // Read before drch_SettingsOfRequest overwrites pltConstDB; afterwards the old size could
        // no longer be compared.
        const int32_t storedSize = pltConstDB.symbolSize;
        drch_SettingsOfRequest(&pDrwData, &drch_ChRotContext, &PolyFillDescr, &pltConstDB);
        if (pltConstDB.symbolSize != storedSize) {
            // Every size other than PL_SIZE_LARGE uses the normal side.
            const int32_t side = pltConstDB.symbolSize == PL_SIZE_LARGE ? DRCH_AREA_SIDE : kNormalSide;
            // The resize result is kept and handled only after the release, so Handle_Error does
            // not run while the semaphore is held.
            drch_Obtain(KTX_SEM_PCAS_FL);
            const KtxStatus sized = WN_CHSetDimension(&PublicChartArea, side, side, nullptr);
            drch_Release(KTX_SEM_PCAS_FL);
            Handle_Error(sized);
        }
        drch_InitFastZoom();
        resetPlottingRecords(0);
        drch.maxRotationRange = drch_RequestMaxRotationRange(&pDrwData);
        Handle_Error(WN_CHAttachRotContext(&FastZoom.window, &drch_ChRotContext));
        copyFrontEndContexts(true);
    }
    // The rotation as the front end has it; the area source stays the
    // private area.
    drch_RequestRotation(&pDrwData, &drch_ChRotContext);
    // Runs on both paths; the directories are copied only after a settings change.
    copyFrontEndContexts(false);
    drch.phase = DRCH_PHASE_NEW;
    drch.drawCurrentView = 1;
}

// Takes the maps and resources from the cache entry instead of the front end. A partly drawn entry
// is continued; in any other state it is published and answered at once, and the stations follow
// if the range allows.
void commandZoom()
{
    recordView();
    // Must come after recordView, which sets the level from the range. The reply below carries
    // this 0.
    drch.level = 0;
    for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
        CurrentMapContext2[family] = FastZoom.maps[family];
        CurrentResourceContext2[family] = FastZoom.resources[family];
    }
    if (FastZoom.valid == DRCH_ENTRY_PARTIAL) {
        drch.drawCurrentView = 1;
        drch.phase = DRCH_PHASE_CONTINUE;
        return;
    }
    // The public area is filled before the reply announces it.
    drch_CopyPrivateToPublicCA();
    drch_MergeAndSendtoFE(drch.level, DRCH_MERGE_DONE);
    // A range equal to DRCH_STATION_RANGE still gets its stations.
    if (drch.range > DRCH_STATION_RANGE) {
        return;
    }
    // Cleared before the reading starts, so that if drawAgain gets set meanwhile, dispatch does
    // not run this same zoom a second time.
    setPending(DRCH_NOTHING);
    drch_ReadStations(drch.range);
}

// Runs the waiting command and clears it. When drawAgain is set, the command is kept instead and
// the switch runs once more on whatever pDrwData holds by then.
void dispatch()
{
    for (;;) {
        switch (pending()) {
        case DRCH_DRAW_ALL:
            commandDrawAll();
            break;
        case DRCH_ZOOM:
            commandZoom();
            break;
        case DRCH_REFRESH:
            drch_RecordRefresh(&pDrwData);
            break;
        case DRCH_STOP:
            drch.phase = DRCH_PHASE_IDLE;
            // Without this the next pass would still run a refresh recorded before the stop.
            drch.refreshPending = 0;
            break;
        default:
            break;
        }
        if (!drch.drawAgain) {
            setPending(DRCH_NOTHING);
            return;
        }
        drch.drawAgain = 0;
    }
}

// Takes the newest request of the queue: older ones are discarded, but a
// refresh never discards a drawing request (its sender waits for the
// reply); refreshes are recorded. False when none came.
bool receiveNewest()
{
    bool got = false;
    for (;;) {
        const char command = drch_PollRequest();
        if (command == DRCH_NOTHING) {
            return got;
        }
        // Accumulates, so a later refresh does not hide an earlier drawing request. For 'A', 'R',
        // 'Z' in the queue, pDrwData ends as 'Z', the refresh is recorded and the result is true;
        // for 'R' alone it is false.
        got = got || command != DRCH_REFRESH;
    }
}

} // namespace

KtxStatus drch_TaskStartUp()
{
    pDrwData = DrwData{};
    setPending(DRCH_NOTHING);
    drch = DrchTaskState{};
    drch.phase = DRCH_PHASE_IDLE;
    // No station reading has been stopped yet.
    drch.stationsStoppedBy = DRCH_NOTHING;
    PublicChartAreaStatus = 0;
    pltConstDB = PlotSettings{};
    gr_ResetRotationContext(&drch_ChRotContext);
    drch_InitFastZoom();
    drch_InitTCDataAvailableStructure();
    Handle_Error(drch_InitPrivateChartAreaWin());
    // Follows both the reset of the rotation context and the building of the private window it
    // points to.
    gr_SetRotationAreaSource(&drch_ChRotContext, &PrivateChartAreaGC);
    bp_ResetBPTable(&bluepageCtx);
    drch_Obtain(KTX_SEM_PLTK_SEM);
    const PlReOeData record{&drch_ChRotContext, &PolyFillDescr, PolyFillMem, kNormalSide, kNormalSide,
                            DRCH_AREA_SIDE, DRCH_AREA_SIDE, PL_SIZE_NORMAL, kUpdateRequest};
    const KtxStatus recorded = plt_initPlReOeData(&record);
    drch_Release(KTX_SEM_PLTK_SEM);
    Handle_Error(recorded);
    // This function never obtained the semaphore: the release is a signal that start-up has come
    // this far, given before the public area is built.
    drch_Release(KTX_SEM_DRC_INT);
    drch_Obtain(KTX_SEM_PCAS_FL);
    const KtxStatus built = drch_InitPublicChartAreaWin();
    drch_Release(KTX_SEM_PCAS_FL);
    Handle_Error(built);
    drch.phase = DRCH_PHASE_IDLE;
    return KTX_SUCCESS;
}

KtxStatus drch_TaskLoopPass()
{
    if (pending() != DRCH_NOTHING) {
        dispatch();
        return KTX_SUCCESS;
    }
    // Looking at the queue before each drawing step lets a new view replace an unfinished one.
    if (receiveNewest()) {
        dispatch();
        return KTX_SUCCESS;
    }
    if (drch.phase == DRCH_PHASE_NEW || drch.phase == DRCH_PHASE_CONTINUE) {
        // Idle unless the drawing step asks for another pass.
        int32_t next = DRCH_PHASE_IDLE;
        drch_DrawLayerEnd(drch.level, drch.phase, &next);
        drch.phase = next;
        return KTX_SUCCESS;
    }
    // Reached only when no drawing is under way. The flag is not cleared here, so the refresh step
    // runs again on the next pass if it is still set.
    if (drch.refreshPending) {
        Handle_Error(drch_RunRefresh());
        return KTX_SUCCESS;
    }
    DrwData got{};
    // Nothing is left to do, so this waits without a time limit. The message is only stored; the
    // next pass acts on it.
    Handle_Error(Receive_From_Queue(KTX_Q_DRAWCH, &got, -1));
    if (drch_RequestCommand(&got) == DRCH_REFRESH) {
        drch_RecordRefresh(&got);
    } else {
        pDrwData = got;
    }
    return KTX_SUCCESS;
}

void* Task_DrawChart(void*)
{
    drch_TaskStartUp();
    for (;;) {
        drch_TaskLoopPass();
    }
}
