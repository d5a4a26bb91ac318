// The self-running demo: a tour of the loaded maps (or of the ports when the
// charts carry port services) that zooms in step by step and ends at the
// first key.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_status_edition.h"

#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Runs a timed loop while db->status is FE_ST_DEMO. fe_DemoInit sets the tour bounds in db->demo,
// saves the old status and asks fe_SUB_GlobalView for the first stop; EV_DEMO events then reach
// demoTick, which either zooms in on the stop or walks through a port's services. In between,
// fe_SUB_CheckExit polls the queues and leaves EV_LEAVE in db->event when the tour has to end, and
// fe_ProcessOnDemoStatus answers that by restoring the widest view, the old status and the warning
// window. gPortIdx and OldChartId carry the port tour from one stop to the next.
int32_t gPortIdx;
char GPortName[64];
int32_t OldChartId = -1;

namespace {

constexpr int32_t kTourMaps = 1;
constexpr int32_t kTourPorts = 2;
constexpr int32_t kPortList = 0;
// The map tour starts at directory index 2, so a directory of 10 maps is toured from 2 to 9, and
// one with fewer than 3 maps gives nextMap nothing to show.
constexpr int32_t kFirstMap = 2;
constexpr int32_t kPortDataPresent = 2;
constexpr int32_t kStepPeriod = 200;
// Compared with "<=", so 200 elapsed ticks are the first that let a service step through, the same
// length as kStepPeriod.
constexpr uint32_t kServiceTicks = 199;
constexpr double kSmallestRange = 0.03125;
constexpr double kNoZoomInBelow = 2.0;
constexpr double kTourStartRange = 4.0;
constexpr double kLargestRange = 4096.0;
constexpr double kStartRange = 512.0;
constexpr int32_t kRangeMode = 4;
constexpr int32_t kZoomIn = 0;
constexpr int32_t kFamilies = 3;

KtxStatus consumed(FrontEndDBase* db)
{
    db->event = EV_NONE;
    return KTX_SUCCESS;
}

// Tests the top hex digit only: 0x80000005 counts as success, 0x90000000 does not. This is
// narrower than "not fatal", which the other checks here use.
bool succeeded(KtxStatus result) { return (result & 0xF0000000u) == 0x80000000u; }

// The next map of the tour and its position; false without a map to show.
bool nextMap(FrontEndDBase* db, NvMeterPos* position)
{
    FeDemoState& demo = db->demo;
    const MapDirectory* directory = demo.mapDirectory;
    // lastIndex was fixed when the demo began, while count is read afresh, so a directory that has
    // become shorter ends the search here instead of being read past its end.
    if (!directory || demo.lastIndex < demo.firstIndex || demo.lastIndex >= directory->count ||
        demo.lastIndex >= CH2_MAX_MAPS) {
        return false;
    }
    double tourRange = kTourStartRange;
    int32_t counter = 0;
    for (;;) {
        // Goes round from lastIndex to firstIndex. The -1 set by fe_DemoInit lies below
        // firstIndex, so the first call begins at firstIndex.
        demo.currentIndex = demo.currentIndex < demo.firstIndex || demo.currentIndex >= demo.lastIndex
                                ? demo.firstIndex
                                : demo.currentIndex + 1;
        const MapHeader& map = directory->maps[demo.currentIndex];
        const double mapRange = fe_RoundActualRange(nv_NMilesKilometers(map.groundWidth / 1000.0, 1));
        // Maps wider than tourRange are passed over, and the limit doubles after more than
        // lastIndex candidates. With indexes 2 to 4 the fifth candidate is already measured
        // against 8 instead of 4. Doubling past 4096 ends the loop, so it always finishes, and the
        // map last looked at is then taken whatever its range.
        if (++counter > demo.lastIndex) {
            tourRange *= 2.0;
            counter = 0;
            if (tourRange > kLargestRange) {
                break;
            }
        }
        if (tourRange < kNoZoomInBelow) {
            demo.zoomInAllowed = 0;
        }
        if (tourRange >= mapRange) {
            break;
        }
    }
    const MapHeader& map = directory->maps[demo.currentIndex];
    const NvMeterPos lowerLeft = {map.xMin, map.yMin};
    const NvMeterPos upperRight = {map.xMax, map.yMax};
    return !ktx_IsFatal(nv_MiddleMMPosition(&lowerLeft, &upperRight, position));
}

void nextPort(FrontEndDBase* db, NvMeterPos* position)
{
    FeDemoState& demo = db->demo;
    if (demo.currentIndex == -1) {
        OldChartId = -1;
    }
    // A nonzero answer means the index cannot be used, and the tour starts again with port 0. The
    // check must come before the index is stored and advanced.
    if (fe_Chk_PortIdx(kPortList, gPortIdx)) {
        gPortIdx = 0;
    }
    demo.currentIndex = gPortIdx++;
    int32_t point[2] = {0, 0};
    gp_getPortCoordAtIndex(kPortList, demo.currentIndex, point);
    gp_getPortNameAtIndex(kPortList, demo.currentIndex, GPortName);
    *position = {point[0], point[1]};
}

// One step through the services of the port-services window; *acted stays
// false while the shown service is younger than its time.
KtxStatus serviceStep(FrontEndDBase* db, uint32_t now, bool* acted)
{
    FeOptEvent& option = db->optEvent;
    const int32_t next = option.itemIndex + 1;
    // demoTick's sum can reach the period before 200 ticks have really passed, so the true age of
    // the service is checked again here. The unsigned difference stays right when the clock wraps.
    if (now - db->demo.stepTime <= kServiceTicks) {
        *acted = false;
        return KTX_SUCCESS;
    }
    if (next < option.itemCount) {
        option.itemIndex = next;
        db->portServicesSelection[0] = next;
        KtxStatus result = fe_PS_MoveRightSelectBar(db);
        if (!ktx_IsFatal(result)) {
            result = fe_CloseServObjWin(db);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        // When the next service cannot be set up, no window is opened; the queues are polled
        // instead, and a later step goes on to the following item.
        return succeeded(fe_SetSubPortServices(db)) ? fe_OpenServObjWin(db) : fe_SUB_CheckExit(db);
    }
    // The last service has had its time: with itemCount 3, next is 3 while item 2 is shown. The
    // windows close and the tour flies to its next stop.
    KtxStatus result = fe_SUB_ClosePortService(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    option.dialogId = FE_DIALOG_NONE;
    return fe_SUB_GlobalView(db);
}

KtxStatus zoomStep(FrontEndDBase* db)
{
    // A flight that may zoom in no further has arrived, as one with no
    // closer view.
    if (db->demo.zoomInAllowed == 0) {
        return fe_DemoArrival(db);
    }
    // Each step asks for half the range, for example 512, 256, 128, and a range already at 0.03125
    // or below is asked for again unchanged.
    const double range = db->chartRange > kSmallestRange ? db->chartRange / 2.0 : db->chartRange;
    char command = 'N';
    const KtxStatus found = fe_FindNewView(db, kRangeMode, range, kZoomIn, 0, &command);
    if (ktx_IsFatal(found)) {
        return found;
    }
    // Polled after the view is found but before it is drawn, so a key ends the demo without
    // waiting for another redraw.
    KtxStatus result = fe_SUB_CheckExit(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->event == EV_LEAVE) {
        db->demo.stepTime = KTX_Retrieve_Clock();
        return KTX_SUCCESS;
    }
    if (found == FE_VIEW_OTHER_MAP || found == FE_VIEW_OTHER_ZOOM || found == KTX_SUCCESS) {
        MapContext* context = nullptr;
        fe_GetMapContext(&context, 0);
        float viewRange = 0.0f;
        result = ctk2r_GetViewRange(context, &viewRange);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The range comes from the view really chosen, which may differ from the one asked for,
        // and the next halving starts from it. Once it is below 2.0, the next step calls
        // fe_DemoArrival instead of zooming.
        db->chartRange = fe_RoundActualRange(viewRange);
        if (db->chartRange < kNoZoomInBelow) {
            db->demo.zoomInAllowed = 0;
        }
        return fe_Redraw(db, kRangeMode, command, 1);
    }
    if (found == FE_VIEW_NO_CLOSER) {
        return fe_DemoArrival(db);
    }
    // With no new view to show, the flight counts as finished: a redraw still pending is done now,
    // and the next step arrives.
    db->demo.zoomInAllowed = 0;
    if (REDRAW_IsPending() && command != 'N') {
        return cdt_DrawAll(db, &db->event, 0, 'A');
    }
    return KTX_SUCCESS;
}

KtxStatus demoTick(FrontEndDBase* db)
{
    consumed(db);
    FeDemoState& demo = db->demo;
    const uint32_t now = KTX_Retrieve_Clock();
    // stepTime does not move between steps, so each tick adds the whole time since the last step.
    // Ticks 50, 100 and 150 after a step sum to 300, so the period of 200 is reached at the third.
    demo.accumulatedTime += static_cast<int32_t>(now - demo.stepTime);
    if (demo.period == 0 || demo.accumulatedTime < demo.period) {
        return KTX_SUCCESS;
    }
    demo.accumulatedTime = 0;
    // The stamp moves only with a step: a service is held from its own
    // step whatever the rhythm of the timer events.
    bool acted = true;
    const KtxStatus result =
        db->optEvent.dialogId == FE_DIALOG_PORT_SERVICES ? serviceStep(db, now, &acted) : zoomStep(db);
    if (!ktx_IsFatal(result) && acted && db->event != EV_LEAVE) {
        demo.stepTime = KTX_Retrieve_Clock();
    }
    return result;
}

// The view of each family at the largest range around (0, 0).
KtxStatus chooseWorldViews(int32_t overZoom)
{
    const NvMeterPos origin = {0, 0};
    KtxStatus result = KTX_SUCCESS;
    int32_t chart = -1;
    for (int32_t family = 0; family < kFamilies && !ktx_IsFatal(result); ++family) {
        // Family 0 is chosen first because it decides the chart; another family gets a view only
        // when it has that same chart loaded, in slot family * CHA_CHARTS + chart.
        if (family != 0 && (chart < 0 || !cha_IsChartLoaded(family * CHA_CHARTS + chart))) {
            continue;
        }
        MapContext* context = nullptr;
        MapDirectory* directory = nullptr;
        fe_GetMapContext(&context, family);
        fe_GetMapDirectory(&directory, family);
        int32_t centred = 0;
        result = ctk2r_ChooseView(context, directory, &origin, 1, kLargestRange, CH2_PREFER_WHOLE_MAP, overZoom,
                                  &centred);
        // The remainder strips the family from the slot and leaves the chart number. A negative
        // slot gives -1, which makes the loop skip the remaining families.
        if (family == 0) {
            chart = context->header.slot < 0 ? -1 : context->header.slot % CHA_CHARTS;
        }
    }
    return result;
}

} // namespace

KtxStatus fe_DemoInit(FrontEndDBase* db)
{
    FeDemoState& demo = db->demo;
    gPortIdx = 0;
    if (db->portData == kPortDataPresent) {
        demo.tourKind = kTourPorts;
        demo.firstIndex = 0;
        demo.lastIndex = gp_getNumberOfPorts(kPortList);
    } else {
        demo.tourKind = kTourMaps;
        fe_GetMapDirectory(&demo.mapDirectory, 0);
        demo.firstIndex = kFirstMap;
        demo.lastIndex = demo.mapDirectory ? demo.mapDirectory->count - 1 : -1;
    }
    demo.currentIndex = -1;
    // Without a loaded chart the demo does not start: success is returned and db->status stays as
    // it was, with only the tour fields reset.
    if (fe_GetNumLoadedCharts() <= 0) {
        return KTX_SUCCESS;
    }
    db->previousStatus = db->status;
    db->status = FE_ST_DEMO;
    KtxStatus result = fe_CloseMainWarningWindow(db);
    if (!ktx_IsFatal(result)) {
        result = fe_OpenChartRotateWin();
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&DemoWD, 51, 0, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->optEvent.dialogId = FE_DIALOG_NONE;
    fe_DisableAutoZoom(&db->ship);
    demo.accumulatedTime = 0;
    // demoTick takes no step while period is 0, so the rhythm begins only once stepTime holds a
    // fresh clock value.
    demo.period = 0;
    demo.stepTime = KTX_Retrieve_Clock();
    demo.period = kStepPeriod;
    return fe_SUB_GlobalView(db);
}

// Starts the flight to the next stop: the cursor is set in both metres and degrees, then a view at
// range 512 is requested there. zoomInAllowed has to be set again because the previous flight ends
// with it at 0. If there is no map to show, cursor and view stay as they are.
KtxStatus fe_SUB_GlobalView(FrontEndDBase* db)
{
    db->demo.zoomInAllowed = 1;
    NvMeterPos position = {0, 0};
    if (db->demo.tourKind == kTourPorts) {
        nextPort(db, &position);
    } else if (!nextMap(db, &position)) {
        return KTX_SUCCESS;
    }
    db->cursor.x = position.x;
    db->cursor.y = position.y;
    NvGeoPos geo{};
    KtxStatus result = nv_MeterToDegr(&position, &geo);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->cursor.latitude = geo.lat;
    db->cursor.longitude = geo.lon;
    // An exit found here is only noted in db->event; the zoom request below is still made, and the
    // event is acted on afterwards.
    result = fe_SUB_CheckExit(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_ZoomUpDownRequest(db, kRangeMode, kStartRange);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fe_DemoSuspend(int32_t* event, FrontEndDBase* db)
{
    // The buffer is static, so each call overwrites the message of the one before, and two tasks
    // must not run this at the same time.
    static KtxFeqBuffer message;
    int queue = 0;
    const KtxStatus received = Frontend_Queues_Receive(&queue, &message, 0);
    // Empty queues are the normal case and report EV_NONE. For other failures *event is not
    // written, which is why fe_SUB_CheckExit sets it beforehand.
    if (received == KTX_NOT_AVAILABLE || received == KTX_FEQ_NO_MESSAGE) {
        *event = EV_NONE;
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(received) || received != KTX_SUCCESS) {
        return received;
    }
    const KtxStatus coded = fe_EventCoding(queue, &message, db, 0);
    *event = static_cast<int32_t>(coded & 0xFFFFu);
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_CheckExit(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    if (fe_SUB_CardCheck(db)) {
        db->event = EV_NEW_CHART;
    } else {
        db->event = EV_NONE;
        result = fe_DemoSuspend(&db->event, db);
    }
    const int32_t event = db->event;
    // Alarms and back-end data do not end the tour and stay in db->event under their own codes.
    // Everything else becomes EV_LEAVE, including the EV_NEW_CHART set above.
    if (event != EV_NONE && event != EV_NAV_ALARM && event != EV_BACKEND_DATA && event != EV_FIX_ALARM) {
        db->event = EV_LEAVE;
    }
    return result;
}

KtxStatus fe_SUB_ClosePortService(FrontEndDBase* db)
{
    if (db->optEvent.dialogId != FE_DIALOG_PORT_SERVICES) {
        return KTX_SUCCESS;
    }
    KtxStatus result = fe_PS_CancelSelectBar(db);
    if (!ktx_IsFatal(result)) {
        result = fe_ClosePortServObjWin(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_CloseServObjWin(db);
    }
    // Cleared even when a close failed, because demoTick would otherwise keep choosing serviceStep
    // for windows that are being taken down.
    db->optEvent.dialogId = FE_DIALOG_NONE;
    return result;
}

KtxStatus fe_DEMO_ProcessLeaveEvent(FrontEndDBase* db)
{
    consumed(db);
    KtxStatus result = WN_WinClose(&DemoWD, -1, -1, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = fe_DisableManualCursor(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_SUB_ClosePortService(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings));
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    Obtain_Semaphore(KTX_SEM_PCAS_FL, -1);
    result = drch_SetPublicChartAreaStatus(0);
    // Released before the result is looked at, so the error return below cannot keep the
    // semaphore. The view choice further down follows the same order.
    Release_Semaphore(KTX_SEM_PCAS_FL);
    if (ktx_IsFatal(result)) {
        return result;
    }
    REDRAW_SetLockRefreshFlag(1);
    const int32_t overZoom = fe_GetOverZoomReq(db);
    Obtain_Semaphore(KTX_SEM_CF_SEM, -1);
    result = chooseWorldViews(overZoom);
    Release_Semaphore(KTX_SEM_CF_SEM);
    if (ktx_IsFatal(result)) {
        return result;
    }
    MapContext* context = nullptr;
    fe_GetMapContext(&context, 0);
    // The front end's own copy of the view and range must match what chooseWorldViews has just put
    // in the family 0 context, which was chosen at 4096.
    db->view = context->view;
    fe_Init_RedrawStatus();
    REDRAW_SetFinished();
    db->rangeChanged = 1;
    db->chartRange = kLargestRange;
    result = fe_CloseChartRotateWin();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Swaps the two statuses, so the one saved by fe_DemoInit is current again before the warning
    // window opens and previousStatus reads FE_ST_DEMO. An error return above leaves the status at
    // FE_ST_DEMO.
    const int32_t status = db->status;
    db->status = db->previousStatus;
    db->previousStatus = status;
    result = fe_OpenMainWarningWindow(db);
    db->previousWindowId = FE_WIN_BACKGROUND;
    db->currentWindowId = FE_WIN_WARNING;
    return result;
}

KtxStatus fe_ProcessOnDemoStatus(int32_t event, FrontEndDBase* db)
{
    switch (event) {
    case EV_NAV_ALARM: {
        const KtxStatus result = fe_ProcessAlarmEvent(db);
        // Puts EV_DEMO back after the alarm, even a failed one, so that the tour carries on.
        db->event = EV_DEMO;
        return result;
    }
    case EV_NEW_CHART:
    case EV_LEAVE:
        return fe_DEMO_ProcessLeaveEvent(db);
    case EV_BACKEND_DATA:
        db->event = EV_DEMO;
        return KTX_SUCCESS;
    case EV_DEMO:
        return demoTick(db);
    case EV_FIX_ALARM:
        consumed(db);
        return fe_SUB_NoteFixAlarm(db);
    default:
        return consumed(db);
    }
}
