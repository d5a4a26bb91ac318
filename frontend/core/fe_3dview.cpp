// The 3D view's callbacks: messages that arrive while the view runs are
// coded by the front end, the fix status drives the view's navigation
// window, GOTO opens the menu once the view has ended and the power key
// keeps the brightness popup and the shutdown; and the list of the 3D
// datasets on the card.
#include "frontend/core/fe_3dview.h"

#include "frontend/core/fe_lcdset.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_task.h"

#include "chart/cfa.h"
#include "chart/cha.h"
#include "platform/cfapi.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/view3d/v3d_math.h"

#include <cstring>

namespace {

constexpr int32_t kRouteFromStart = 0;

int32_t viewRunning = 0;

int32_t codedEvent(int32_t kind, void* message, FrontEndDBase* db)
{
    const KtxStatus coded = fe_EventCoding(kind, static_cast<KtxFeqBuffer*>(message), db, 0);
    return static_cast<int32_t>(coded & 0xFFFFu);
}

uint8_t scanCode(void* message) { return static_cast<KtxFeqBuffer*>(message)->body[0]; }

// The fix or the input changed while the view runs: the status bar and the
// view's navigation window follow.
void followFix(FrontEndDBase* db, int32_t* done)
{
    // A regained or bad fix is not remembered here, so lastFixStatus keeps the status before it
    // for the comparison in fe_TwoDEventCallBack.
    if (db->fixStatus != FE_FIX_REGAINED && db->fixStatus != FE_FIX_BAD) {
        db->lastFixStatus = db->fixStatus;
    }
    db->previousInputStatus = db->inputStatus;
    db->positionChanged = 0;
    db->speedChanged = 0;
    fe_FixStatusBarUpdate(db);
    // Lost input is tested first and so outweighs a good fix. A status named in neither branch
    // leaves the navigation window as it is.
    if (db->inputStatus == FE_INPUT_LOST || db->fixStatus == FE_FIX_INITIAL || db->fixStatus == FE_FIX_NONE) {
        NavWinActivate(0);
    } else if (db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME) {
        NavWinActivate(1);
    }
    *done = 1;
}

} // namespace

// Indexed by currentevent, so the order must match the values of FE_3D_OPEN_MENU and
// FE_3D_POWER_KEY.
const FeTwoDHandler TwoDEventFunction[2] = {fe_CallBack_OpenMenuEvent, fe_CallBack_PowerKeyEvent};
// The event being handled, kept between callbacks: while it is the power key, later messages go to
// that handler too.
int32_t currentevent = FE_3D_NO_EVENT;
uint8_t LastPressedKey;

KtxStatus fe_Open3DWindow(double x, double y, int32_t linkToShip)
{
    MapContext* map = nullptr;
    // Without a loaded chart there is nothing to show, which counts as success; the semaphore has
    // not been taken yet.
    if (ktx_IsFatal(fe_GetMapContext(&map, 0)) || map == nullptr || !cha_IsChartLoaded(map->header.slot)) {
        return KTX_SUCCESS;
    }
    KtxStatus result = Obtain_Semaphore(KTX_SEM_FED_SEM, -1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (linkToShip) {
        I3D_LinkCameraToBoat();
    } else {
        I3D_SetCameraPose(v3d_Saturate(x), v3d_Saturate(y), 0.0f);
    }
    // Set before I3D_Start3D, so that messages arriving during the view find their handler.
    I3D_SetEventCallback(fe_TwoDEventCallBack);
    FrontEndDBase* db = fe_GetFrontendDB();
    // The view covers the chart: map outlines it found there are asked for
    // again, so that the redraw after it gives back the chart as it was.
    const bool outlinesShown = db->chartOutlineShown != 0;
    result = fe_DrawRoute(db, kRouteFromStart);
    if (ktx_IsFatal(result)) {
        return result;
    }
    viewRunning = 1;
    result = I3D_PlatformStatus(I3D_Start3D());
    // Cleared before the result is tested, so a failed start does not leave the view marked as
    // running.
    viewRunning = 0;
    if (outlinesShown) {
        db->chartOutlineRequest = 1;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_DrawRoute(db, kRouteFromStart);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return Release_Semaphore(KTX_SEM_FED_SEM);
}

int32_t fe_Is3DViewRunning() { return viewRunning; }

int32_t fe_TwoDEventCallBack(int32_t kind, void* message, int32_t* done)
{
    // Once the card is out the view is ended, whatever the message was.
    if (!cfa_IsPresent()) {
        return FE_3D_END;
    }
    FrontEndDBase* db = g3D_FE_DB_Ptr ? g3D_FE_DB_Ptr : fe_GetFrontendDB();
    if (kind != FE_SOURCE_KBD) {
        const int32_t event = codedEvent(kind, message, db);
        if (event == EV_FIX_ALARM || (event == EV_BACKEND_DATA && db->fixStatus != db->lastFixStatus)) {
            // The event is dealt with here, so it is cleared from the record.
            db->event = EV_NONE;
            followFix(db, done);
        }
    } else {
        const uint8_t code = scanCode(message);
        // The release of GOTO selects the menu even when another event is pending.
        if (code == FE_3D_CODE_GOTO_RELEASED) {
            currentevent = FE_3D_OPEN_MENU;
        }
        // The power key is left to fe_CallBack_PowerKeyEvent, which codes it itself; coding it
        // here as well would do so twice.
        if (code != FE_3D_CODE_POWER) {
            codedEvent(kind, message, db);
        }
        // With the keyboard locked, the key is swallowed and any pending event is dropped.
        if (GetKBLock_On3D_Status(db) == 1) {
            currentevent = FE_3D_NO_EVENT;
            return FE_3D_KEY_TAKEN;
        }
        if (currentevent == FE_3D_NO_EVENT) {
            if (code == FE_3D_CODE_POWER) {
                currentevent = FE_3D_POWER_KEY;
            } else if (code == FE_3D_CODE_GOTO) {
                currentevent = FE_3D_OPEN_MENU;
            }
            if (LastPressedKey == FE_3D_CODE_PAGE || LastPressedKey == FE_3D_CODE_GOTO ||
                LastPressedKey == FE_3D_CODE_ZOOM_OUT || LastPressedKey == FE_3D_CODE_ZOOM_IN) {
                LastPressedKey = 0;
            }
        }
    }
    // Must come before the table is indexed, as no handler belongs to this value. Messages that
    // are not keys get here too.
    if (currentevent == FE_3D_NO_EVENT) {
        return FE_3D_HANDLE_KEY;
    }
    I3D_StopMoving();
    return TwoDEventFunction[currentevent](kind, message);
}

int32_t fe_CallBack_OpenMenuEvent(int32_t, void* message)
{
    // The press and the release of GOTO each select this handler, so both are passed on to the
    // keyboard queue.
    Frontend_Queues_Send(KTX_Q_KBD, message);
    currentevent = FE_3D_NO_EVENT;
    return FE_3D_HANDLE_KEY;
}

int32_t fe_CallBack_PowerKeyEvent(int32_t kind, void* message)
{
    FrontEndDBase* db = g3D_FE_DB_Ptr ? g3D_FE_DB_Ptr : fe_GetFrontendDB();
    // Done for every message that comes here, key or not, so the popup's timeout does not depend
    // on a key press.
    if (fe_LCDSET_IsOpen()) {
        fe_LCDSET_Timeout(db);
    }
    const bool key = kind == FE_SOURCE_KBD;
    if (key) {
        LastPressedKey = scanCode(message);
        codedEvent(kind, message, db);
    }
    // Asked after the timeout and the coding, as either may change what is open. With both windows
    // closed, a last key other than power ends the event; if it was power, the event stays pending
    // and the message counts as taken.
    if (!fe_LCDSET_IsOpen() && !wm_SHUTDOWN_IsOpen()) {
        if (LastPressedKey == FE_3D_CODE_POWER) {
            return FE_3D_KEY_TAKEN;
        }
        currentevent = FE_3D_NO_EVENT;
    }
    // While the event lasts, keys are kept from the view and other messages go on to it.
    return key ? FE_3D_KEY_TAKEN : FE_3D_HANDLE_KEY;
}

// Each entry of names must have room for FE_3D_NAME_CHARS characters and the closing zero. When
// the list is cut short, count still gives the names already stored, along with the error code.
KtxStatus I2D_Available3DDatasets(char** names, uint8_t* count, int32_t maximum)
{
    *count = 0;
    if (!cfa_IsPresent()) {
        return FE_3D_NO_DATASET;
    }
    char pattern[CFA_PATH_CHARS];
    cfa_MakeFullPath("*", ".dds", 0, pattern);
    PcSearchRecord found = {};
    KtxStatus result = KTX_SUCCESS;
    int32_t listed = 0;
    // The caller's table is never written past its size.
    const int32_t limit = maximum < FE_3D_MAX_DATASETS ? maximum : FE_3D_MAX_DATASETS;
    for (int more = pc_gfirst(&found, pattern); more; more = pc_gnext(&found)) {
        // Tested only once a further file is found, so exactly limit files are a success and one
        // more is the error.
        if (listed >= limit) {
            result = FE_3D_TOO_MANY_DATASETS;
            break;
        }
        // The length is bounded by the field, so a name that fills it without a closing zero is
        // not read past its end.
        const size_t length = strnlen(found.name, sizeof found.name);
        if (length > static_cast<size_t>(FE_3D_NAME_CHARS)) {
            result = FE_3D_NAME_TOO_LONG;
            break;
        }
        std::memcpy(names[listed], found.name, length);
        names[listed][length] = '\0';
        ++listed;
    }
    // Reached after a break as well, so the search is closed on each way out of the loop.
    pc_gdone(&found);
    if (listed == 0) {
        return FE_3D_NO_DATASET;
    }
    *count = static_cast<uint8_t>(listed);
    return result;
}
