// The chart-draw task's shared steps: its state, the queue poll and the
// replies, the date and time of the requests, the cache and station resets,
// the port-database binding, and the passing of codes met while drawing.
#include "chart/drch_state.h"

#include "chart/ch2_view.h"
#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"

#include <cstdio>
#include <cstring>

// Holds the drawing task's globals and the small steps its loop is built from. drch_PollRequest
// takes one message from the draw queue without waiting: a refresh is stored in the refresh fields
// of drch, so it can wait beside the view in hand, while another command overwrites pDrwData.
// Replies carry whatever number drch.number holds at the time, which ties them to a request. The
// reset steps empty the one FastZoom entry, under its semaphore, and the private station tables.
DrwData pDrwData;
DrchTaskState drch;
MapContext CurrentMapContext2[CHA_CONTEXT_FAMILIES];
ResourceContext CurrentResourceContext2[CHA_CONTEXT_FAMILIES];
MapDirectory CurrentMapDirectory2[CHA_CONTEXT_FAMILIES];
PlotSettings pltConstDB;
GrRotContext drch_ChRotContext;
PolyFillContext PolyFillDescr;
uint32_t PolyFillMem[DRCH_AREA_SIDE / 32 * DRCH_AREA_SIDE];
FastZoomEntry FastZoom;
TCTideStationTable PrivateTideStations;
TCCurrentStationTable PrivateCurrentStations;
TCTideStationTable PublicTideStations;
TCCurrentStationTable PublicCurrStations;
uint8_t TcDataAvailable[2];
uint8_t drch_TcInterruption[2];
BPContext bluepageCtx;
BPContext bpTableContext;

namespace {

constexpr int32_t kMessageType = 1;
constexpr uint8_t kFormatInChart = 2;
constexpr int32_t kPortsQualifier = 1;
constexpr int32_t kBluePagesTable = 1;

// The polygon filler's refusals.
constexpr KtxStatus kPolygonFirst = 1054;
// Both ends belong to the range, so 1054 and 1057 count as refusals and 1058 does not.
constexpr KtxStatus kPolygonLast = 1057;
constexpr KtxStatus kNavigationMaths = 0x2001;

} // namespace

void drch_Obtain(int semaphore) { Handle_Error(Obtain_Semaphore(semaphore, -1)); }

void drch_Release(int semaphore) { Handle_Error(Release_Semaphore(semaphore)); }

// Tells failures caused by the chart's data from all others. A code must be fatal first; then the
// high bits or the exact value decide. A fatal 0x00008123 masked with 0xFFFFFF00 gives 0x00008100
// and counts as a reader code, while 0x00008200 does not.
bool drch_IsChartContentCode(KtxStatus code)
{
    if (!ktx_IsFatal(code)) {
        return false;
    }
    const bool reader = (code & 0xFFFFFF00u) == 0x00008100u;
    // The port database's and the predictions' codes of a damaged table.
    const bool portDatabase = (code & 0xFFFF0000u) == 0x00010000u;
    const bool photoIndex = code == AP_BAD_LAYOUT || code == AP_SHORT_CHART_INFO;
    const bool polygon = code >= kPolygonFirst && code <= kPolygonLast;
    return reader || portDatabase || photoIndex || polygon || code == kNavigationMaths;
}

// Turns a chart-content code into KTX_SUCCESS so that the task carries on; a caller that needs to
// know the drawing stopped has to look at the original code. Other codes get the result of
// Handle_Error. The caller owns *reported and sets it to 0 beforehand: it limits the message to
// one until it is cleared again.
KtxStatus drch_CheckContent(KtxStatus code, const char* what, int32_t* reported)
{
    if (!drch_IsChartContentCode(code)) {
        return Handle_Error(code);
    }
    if (*reported == 0) {
        std::printf("Chart drawing: %s stopped by the chart: 0x%08X\n", what, static_cast<unsigned>(code));
        std::fflush(stdout);
        *reported = 1;
    }
    return KTX_SUCCESS;
}

void drch_UpdateDateTime(const DrwData* request)
{
    drch.date = static_cast<PackedDate>(drch_RequestField(request, DrchField::Date));
    drch.time = static_cast<PackedTime>(drch_RequestField(request, DrchField::Time));
    drch.timeOffset = drch_RequestField(request, DrchField::TimeOffset);
}

// Leaves drch.range, drch.level and drch.number alone, so a drawing in progress keeps its own
// values. The date, time and offset are shared and change at once. A second refresh recorded
// before the first has run replaces it.
void drch_RecordRefresh(const DrwData* request)
{
    drch.refreshRange = drch_RequestRange(request);
    drch.refreshLevel = drch_ConvertZoomRangeToZoomLevel(drch.refreshRange);
    drch.refreshNumber = drch_RequestNumber(request);
    drch_UpdateDateTime(request);
    drch.refreshPending = 1;
}

// Returns the command received, or DRCH_NOTHING both for an empty queue and for a failed receive.
char drch_PollRequest()
{
    DrwData got{};
    const KtxStatus result = Receive_From_Queue(KTX_Q_DRAWCH, &got, 0);
    if (result == KTX_NOT_AVAILABLE) {
        return DRCH_NOTHING;
    }
    Handle_Error(result);
    if (result != KTX_SUCCESS) {
        return DRCH_NOTHING;
    }
    const char command = drch_RequestCommand(&got);
    if (command == DRCH_REFRESH) {
        drch_RecordRefresh(&got);
        return DRCH_REFRESH;
    }
    // Replaces a request that is still waiting here, which is how receiveNewest ends up with the
    // newest one. A refresh has returned above and so never displaces a drawing request.
    pDrwData = got;
    return command;
}

// Packs the low 24 bits of the number, lowest byte first: 0x012345 is sent as 0x45, 0x23, 0x01.
// The top byte is dropped, so numbers are distinct only modulo 0x1000000.
KtxStatus drch_MergeAndSendtoFE(int32_t level, uint8_t code)
{
    const uint32_t number = drch.number;
    MergeMsg reply{kMessageType, code, {uint8_t(number), uint8_t(number >> 8), uint8_t(number >> 16)}, level};
    return Handle_Error(Frontend_Queues_Send(KTX_Q_MERGE, &reply));
}

KtxStatus drch_AnswerRefresh()
{
    const uint32_t served = drch.number;
    // The reply takes its number from drch.number, so the refresh's number is lent to it for the
    // send. The view's number is put back before returning, even when the send fails.
    drch.number = drch.refreshNumber;
    const KtxStatus sent = drch_MergeAndSendtoFE(drch.refreshLevel, DRCH_MERGE_DONE);
    drch.number = served;
    return sent;
}

// Undoes the packing of drch_MergeAndSendtoFE. The bytes are widened to unsigned 32 bits before
// the shifts.
uint32_t drch_MergeNumber(const MergeMsg* reply)
{
    return reply->number[0] | uint32_t{reply->number[1]} << 8 | uint32_t{reply->number[2]} << 16;
}

KtxStatus drch_InitTCDataAvailableStructure()
{
    // Emptying means setting the count to 0; the old entries stay in memory and must not be read
    // past the count. The public tables are left alone here.
    PrivateTideStations.count = 0;
    PrivateCurrentStations.count = 0;
    TcDataAvailable[DRCH_TIDES] = TcDataAvailable[DRCH_CURRENTS] = 0;
    drch_TcInterruption[DRCH_TIDES] = drch_TcInterruption[DRCH_CURRENTS] = DRCH_TC_FRESH;
    return KTX_SUCCESS;
}

namespace {

// The caller holds KTX_SEM_FZ_STR.
void resetEntry(FastZoomEntry* entry)
{
    MapContext* frontEnd = nullptr;
    // The chart family's screen size is used for the maps of every family.
    fe_GetMapContext(&frontEnd, CHA_FAMILY_CHART);
    for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
        ctk2r_InitResourceContext(&entry->resources[family]);
        ctk2r_InitMapContext(&entry->maps[family], frontEnd->screenWidth, frontEnd->screenHeight);
    }
    entry->valid = DRCH_ENTRY_EMPTY;
    entry->drawing = DrchDrawingState{};
    // Has to follow the reset of the whole drawing state, which would overwrite it.
    entry->drawing.photoSearchPending = 1;
}

} // namespace

// There is a single entry, so the argument is ignored and callers may pass a level or 0.
KtxStatus drch_InitOneFastZoomStruct(int32_t)
{
    drch_Obtain(KTX_SEM_FZ_STR);
    resetEntry(&FastZoom);
    drch_Release(KTX_SEM_FZ_STR);
    return KTX_SUCCESS;
}

KtxStatus drch_InitFastZoom()
{
    drch_InitOneFastZoomStruct(0);
    return drch_InitTCDataAvailableStructure();
}

KtxStatus drch_SetViewArea(BPRect* rect)
{
    // The view's corners in metres, as the view placed on the map holds them.
    const MapView& view = CurrentMapContext2[CHA_FAMILY_CHART].view;
    *rect = {view.rectXMin, view.rectYMin, view.rectXMax, view.rectYMax};
    return KTX_SUCCESS;
}

// Finds the port table through the blue pages directory and binds ctx to it. A failure at any of
// the three lookups gives DRCH_NO_PORT_TABLE, without the underlying code; by the last one ctx has
// already been partly changed.
KtxStatus drch_initTCBpageCtx(BPContext* ctx, int32_t slot)
{
    BluePagesDir directory{};
    if (ch2_LoadBluePagesDirectory(slot, &directory) != KTX_SUCCESS) {
        return DRCH_NO_PORT_TABLE;
    }
    uint32_t address = 0;
    if (ch2_GetBluePagesAddress(&directory, &address, kBluePagesTable) != KTX_SUCCESS) {
        return DRCH_NO_PORT_TABLE;
    }
    bp_SetBluePagesStatus(ctx, kFormatInChart, static_cast<int32_t>(address));
    ctx->rangeStart = ctx->rangeEnd = 0;
    const KtxStatus bound = bp_ReadBPTableAddr(ctx, slot);
    if (bound != KTX_SUCCESS) {
        return DRCH_NO_PORT_TABLE;
    }
    // Uses the offset of the last recorded request, so drch_UpdateDateTime must have run for the
    // request being served.
    tc_SetLocalTimeOffset(ctx, drch.timeOffset);
    bp_SetFilterQualifier(ctx, kPortsQualifier);
    return KTX_SUCCESS;
}
