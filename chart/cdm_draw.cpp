// cdt_DrawAll: the draw request sent and its reply awaited, then the
// overlay stages over the chart picture. A stage k runs while the redraw
// status is below k and sets it to k, so that a redraw stopped by the
// suspend check resumes after the last stage it completed. The stages run
// in the order of the edition's numbers; the port stages are the
// edition's (cdm_ports.cpp).
#include "chart/cdt.h"
#include "chart/cdt_neighbours.h"
#include "chart/cdt_stage.h"

#include "chart/ch2_map.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_state.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kWaitForever = -1;
constexpr int32_t kShown = 2;              // port services loaded, maps hidden
constexpr int32_t kStationsShown = 1;      // some site has a display flag
constexpr double kStationRangeLimit = 8.0;
constexpr int32_t kGotoWaypointDialog = 10;
constexpr uint32_t kNumberMask = 0xFFFFFFu;

uint32_t lastNumber = 0;

uint32_t nextNumber()
{
    lastNumber = (lastNumber + 1) & kNumberMask;
    if (lastNumber == 0) {
        lastNumber = 1;   // 0 is the number of requests sent by others
    }
    return lastNumber;
}

// Sends the request, MERGE emptied first; with 'A' and 'Z' waits for the
// reply that carries its number, passing over the replies to earlier ones.
KtxStatus sendAndWait(DrwData* request, char command)
{
    static KtxFeqBuffer reply;
    KtxStatus result = Obtain_Semaphore(KTX_SEM_PCAS_FL, kWaitForever);
    if (ktx_IsFatal(result)) {
        return result;
    }
    drch_SetPublicChartAreaStatus(0);
    result = Release_Semaphore(KTX_SEM_PCAS_FL);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = FEQ_ReceivedAndFlush_From_Queue(KTX_Q_MERGE, &reply);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const uint32_t number = nextNumber();
    drch_SetRequestNumber(request, number);
    const KtxStatus sent = Send_To_Queue(KTX_Q_DRAWCH, request, 0);
    if (ktx_IsFatal(sent)) {
        return sent;
    }
    // A request the queue did not take has no reply to wait for.
    if (sent != KTX_SUCCESS || (command != DRCH_DRAW_ALL && command != DRCH_ZOOM)) {
        return sent;
    }
    for (;;) {
        std::printf("\n\r waiting on message Q in draw all \n\r");
        result = FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &reply, kWaitForever);
        std::printf("\n\r waiting on message Q in draw all Overrrrrr \n\r");
        std::fflush(stdout);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The blocking receive has a message whatever its count of the
        // queue set says: the sender posts that count after the message,
        // so it may not be there yet.
        MergeMsg merge;
        std::memcpy(&merge, &reply, sizeof merge);
        if (drch_MergeNumber(&merge) == number) {
            if (merge.code == DRCH_MERGE_DONE) {
                fe_SetMergeRequired(1);
                REDRAW_SetLockRefreshFlag(0);
            }
            return KTX_SUCCESS;
        }
    }
}

double viewRange()
{
    MapContext* map = nullptr;
    fe_GetMapContext(&map, CHA_FAMILY_CHART);
    float range = 0.0f;
    ctk2r_GetViewRange(map, &range);
    return range;
}

bool stationsShown(const FrontEndDBase* db, double range)
{
    return db->portFlagSummary == kStationsShown && range <= db->largestSiteRange && range <= kStationRangeLimit;
}

} // namespace

uint32_t cdt_LastRequestNumber() { return lastNumber; }

KtxStatus cdt_DrawAll(FrontEndDBase* db, int32_t* event, int32_t send, char command)
{
    MapContext* map = nullptr;
    KtxStatus result = fe_GetMapContext(&map, CHA_FAMILY_CHART);
    if (ktx_IsFatal(result)) {
        return result;
    }
    REDRAW_SetPending();
    if (send) {
        result = cdt_SwitchLayers(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
        DrwData request;
        cdt_FillDrawRequest(db, command, &request);
        feTideInfoList.count = 0;
        feCurrInfoList.count = 0;
        REDRAW_SetStatus(CDT_STATUS_NONE);
        result = sendAndWait(&request, command);
        if (ktx_IsFatal(result)) {
            return result;
        }
    } else if (command == DRCH_NOTHING) {
        REDRAW_SetStatus(CDT_STATUS_NONE);
    }

    CdtStages stages(db);
    bool on = true;
    if (REDRAW_GetCursorMoving() == 1) {
        REDRAW_SetLockRefreshFlag(0);
        result = REDRAW_PlaceShipAndCursor(db);
        if (!ktx_IsFatal(result)) {
            result = stages.goesOn(&on, event);
        }
        if (ktx_IsFatal(result) || !on) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
    }

    // A new drawing places the cursor at its position first (redraw status
    // 1); the stages then take it off and put it back where it is.
    if (REDRAW_GetStatus() == CDT_STATUS_NONE) {
        result = REDRAW_PlaceShipAndCursor(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }

    const double range = viewRange();
    const bool portsShown = db->portServicesStatus == kShown;
    bool tides = false, currents = false, lastPorts = false;
    if (portsShown) {
        // The port stages run before the station stages where their number
        // is the lower one (the marine edition), after them otherwise.
        const bool portsFirst = CDT_STAGE_PORTS < CDT_STAGE_TIDES;
        if (portsFirst) {
            result = cdt_DrawPortStages(db, stages, range, &lastPorts);
        }
        if (!ktx_IsFatal(result)) {
            result = stages.run(CDT_STAGE_TIDES, &tides, [&] {
                if (!stationsShown(db, range)) {
                    feTideInfoList.count = 0;
                }
                return KTX_SUCCESS;
            });
        }
        if (!ktx_IsFatal(result)) {
            result = stages.run(CDT_STAGE_CURRENTS, &currents, [&] {
                if (!stationsShown(db, range)) {
                    feCurrInfoList.count = 0;
                }
                return KTX_SUCCESS;
            });
        }
        if (!ktx_IsFatal(result) && !portsFirst) {
            result = cdt_DrawPortStages(db, stages, range, &lastPorts);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The station icons are drawn in XOR: once for the stages that ran.
    if ((tides || currents) && (feTideInfoList.count > 0 || feCurrInfoList.count > 0)) {
        result = Display_Dynamic_T_C(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    const bool newDrawing = send || command != DRCH_NOTHING;
    if (db->status != FE_ST_NAV && newDrawing && (tides || currents || lastPorts)) {
        result = stages.goesOn(&on, event);
        if (ktx_IsFatal(result) || !on) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
    }

    if (db->displayMaps == kShown && !db->chartOutlineShown) {
        result = REDRAW_CancelShipAndCursor(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
        Handle_Error(cdt_DrawMapContours());
        db->chartOutlineShown = 1;
        db->chartOutlineRequest = 0;   // served: the next passes keep the picture
        result = REDRAW_PlaceShipAndCursor(db);
        if (!ktx_IsFatal(result)) {
            result = stages.coordinateWindows();
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }

    result = fe_GNDrawServiceIcons(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    bool ran = false;
    result = stages.run(CDT_STAGE_NORTH_ARROW, &ran, [&] { return fe_PlaceNorthArrow(db); });
    if (!ktx_IsFatal(result) && ran) {
        result = stages.coordinateWindows();
    }
    if (ktx_IsFatal(result)) {
        return result;
    }

    if (db->status != FE_ST_DEMO) {
        result = stages.run(CDT_STAGE_ROUTE, &ran, [&] {
            if (db->status == FE_ST_DIALOG && db->optEvent.dialogId == kGotoWaypointDialog) {
                int16_t index = 0;
                const KtxStatus found = rtm_SHPH_GetSequentialIndex(KTXPage_RTMRoutePageID, db->targetPoint, &index);
                return ktx_IsFatal(found) ? found : fe_DrawTemporaryRoute(db, index);
            }
            const KtxStatus drawn = fe_DrawRoute(db, 0);
            return ktx_IsFatal(drawn) ? drawn : fe_DrawEditingConnections(db);
        });
        if (!ktx_IsFatal(result) && ran) {
            result = stages.goesOn(&on, event);
        }
        if (ktx_IsFatal(result) || !on) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
        result = stages.run(CDT_STAGE_MARKERS, &ran, [&] { return fe_RedrawMarkers(db); });
        if (!ktx_IsFatal(result) && ran) {
            result = stages.goesOn(&on, event);
        }
        if (ktx_IsFatal(result) || !on) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
        if (db->status == FE_ST_PLAN) {
            result = fe_SearchingForItems(db);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        result = stages.run(CDT_STAGE_TRACK, nullptr, [&] { return fe_DisplayTrack(db); });
        if (ktx_IsFatal(result)) {
            return result;
        }
    }

    if (WN_CHGetNeedsRefresh() == 1 && !REDRAW_IsRefreshLocked()) {
        result = fe_RefreshChartLayoutWin(&scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
        fe_SetMergeRequired(0);
        WN_CHSetNeedsRefresh(0);
    }
    REDRAW_SetFinished();
    *event = EV_NONE;
    result = fe_SetTideCurrentCyclicTime(KTX_Retrieve_Clock());
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}
