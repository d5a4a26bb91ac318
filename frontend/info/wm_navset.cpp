// The sets of navigation data boxes: opening them side by side along the
// bottom of the chart view, closing them, the speed box they share and the
// height they take.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navdata_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_tripdata.h"

#include "backend/be_status.h"
#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstdio>

namespace {

// Opens, fills and closes a row of three boxes that together act as one navigation window, and
// draws the speed and time fields. openSet makes the id current, creates the boxes, has the set's
// own update fill them and then shows them from left to right; closeSet hides them and gives up
// the id. currentWindowId tells which set is live, and the height reported for the chart follows
// from it and from statusBarOpen. The route's target is read under the route page's lock.
constexpr int32_t kSpeedField = 0;
constexpr int32_t kSpeedLabel = 1;
constexpr int32_t kTextKnots = 64, kTextMph = 67, kTextKmh = 66;
constexpr int32_t kCodeWp = 22;

bool isShown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

int32_t heightOf(const WinInitInfo& info) { return info.windowInit ? info.windowInit->height : 0; }

} // namespace

int32_t wm_navdata::barRoom(const FrontEndDBase* db) { return db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0; }

KtxStatus wm_navdata::openSet(FrontEndDBase* db, int32_t id, const Box (&boxes)[kBoxes], Update update)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId == id) {
        return KTX_SUCCESS;
    }
    // The id changes before anything is created. After a fatal step it stays current, so another
    // open returns at once until closeSet has run; closeSet copes with boxes that were not shown
    // yet.
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = id;
    KtxStatus result = KTX_SUCCESS;
    for (const Box& box : boxes) {
        result = WN_WinCreate(box.frame, box.info);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Force 1 makes the update draw its fields without waiting for a change flag, so the boxes
    // have their values when they appear.
    result = update(db, 1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const WnInit* first = boxes[0].info->windowInit;
    int32_t x = first->x;
    const int32_t y = db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : first->y;
    for (const Box& box : boxes) {
        result = fe_WD_OpenWin(box.frame, x, y);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Adding the width of the box just opened makes the next one start where it ends.
        x += box.info->windowInit->width;
    }
    // The first box's height stands for the whole row, so the three boxes are expected to be
    // equally high.
    return fe_ShuttleRescaling(db, heightOf(*boxes[0].info) + barRoom(db), 0);
}

KtxStatus wm_navdata::closeSet(FrontEndDBase* db, int32_t id, const Box (&boxes)[kBoxes])
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId != id) {
        return KTX_SUCCESS;
    }
    // The ids change after the boxes are hidden: a fatal failure leaves the set current, and the
    // close can be called again.
    const KtxStatus result = hideSet(boxes);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->previousWindowId = id;
    db->currentWindowId = FE_WIN_NONE;
    return KTX_SUCCESS;
}

KtxStatus wm_navdata::hideSet(const Box (&boxes)[kBoxes])
{
    for (const Box& box : boxes) {
        // A box that was created but not opened is passed over, which lets a half-opened set be
        // closed.
        if (isShown(*box.frame)) {
            const KtxStatus result = fe_WD_CloseWin(box.frame, -1, -1);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus wm_navdata::showNewSpeed(FrontEndDBase* db, int32_t force)
{
    return force || db->speedChanged ? showSpeed(db) : KTX_SUCCESS;
}

KtxStatus wm_navdata::showTime(FrontEndDBase* db, int32_t force)
{
    constexpr int32_t kTimeTitle = 0;
    constexpr int32_t kTimeArea = 0;
    constexpr int32_t kTimeFont = 4;
    constexpr uint16_t kTimeColour = 0x0010;
    constexpr int32_t kLocalTimeReference = 2;
    constexpr int32_t kTextLocalTime = 430;
    constexpr int32_t kTextGmt = 431;
    // A forced update goes on without a valid GPS time, so that the title and the field are filled
    // when the box opens.
    if (!force && db->gpsTimeValid != 1) {
        return KTX_SUCCESS;
    }
    const bool local = pc_GetInt(db->settings, PC_TIME_REFERENCE) == kLocalTimeReference;
    KtxStatus result = WN_LLSetLangCode(&WindtimeWD, kTimeTitle, local ? kTextLocalTime : kTextGmt, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    char time[13] = {};
    // The date is required by the calculation but is not shown.
    char date[11] = {};
    result = fe_CalcLocalTimeAndDate(db, time, date);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const WuFont font{kTimeFont, 0, kTimeColour};
    return wu_UpdateTime(&WindtimeWD, kTimeArea, time, &font, 1);
}

KtxStatus wm_navdata::showSpeed(FrontEndDBase* db)
{
    return showSpeed(db, db->fixStatus == FE_FIX_BAD || db->fixStatus == FE_FIX_NONE);
}

KtxStatus wm_navdata::showSpeed(FrontEndDBase* db, bool bad)
{
    const WuSpeed speed{&VmgSogWD,   db->speedOverGround, pc_GetInt(db->settings, PC_SPEED_UNIT), kSpeedField,
                        kTextKnots,  kTextMph,            kTextKmh,                               kSpeedLabel,
                        WU_LANG_LABEL};
    const KtxStatus result = wu_UpdateSpeed(&speed, bad ? 1 : 0);
    // Drawing the bad-value mark is a normal outcome for a box without a fix, so it must not reach
    // the callers as anything but success.
    return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result;
}

KtxStatus wm_navdata::readTarget(const FrontEndDBase* db, Target* target)
{
    KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    KtxStatus result = ktx_LockPage(page);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int16_t count = 0;
    result = rtm_GetCountOfLine(page->data, &count);
    // An empty route leaves the target as the caller passed it, so callers pass a freshly made
    // Target.
    if (!ktx_IsFatal(result) && count > 0) {
        result = rtm_SHPH_GetSequentialIndex(page->data, db->targetPoint, &target->index);
        if (!ktx_IsFatal(result)) {
            result = rtm_SHPH_GetPosition(page->data, db->targetPoint, &target->position);
        }
        // The index may already be set when the position lookup reports RTM_ERR_INDEX, so the
        // whole target is put back to none.
        if (result == RTM_ERR_INDEX) {
            *target = Target{};
            result = KTX_SUCCESS;
        }
    }
    const KtxStatus unlocked = ktx_UnlockPage(page);
    // A fatal read error takes precedence over the result of the unlocking.
    return ktx_IsFatal(result) ? result : unlocked;
}

std::string wm_navdata::waypointName(int16_t index)
{
    const uint8_t* wp = cl_GetCodeString(kCodeWp);
    // The code string carries its length in byte 0 and its characters from byte 1. Without the
    // string the name is the number alone.
    std::string name = wp ? std::string(reinterpret_cast<const char*>(wp + 1), wp[0]) : std::string();
    char digits[8];
    // Index 7 gives a blank and 7, index 12 gives 12. The longest case, a blank and -32768, fills
    // the eight bytes exactly with its end mark.
    std::snprintf(digits, sizeof digits, index < 10 ? " %d" : "%d", index);
    return name + digits;
}

KtxStatus wm_GetBottomAreaHeight(FrontEndDBase* db, int32_t* total, int32_t* bar)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Both data sets start with the speed box, whose height openSet also uses for the chart. Other
    // windows count as 0 and leave just the status bar. total and bar must point to storage, as
    // they are written without a check.
    switch (db->currentWindowId) {
    case FE_WIN_NAV_GENERIC:
    case FE_WIN_NAV_WAYPOINT: *total = heightOf(VmgSogInfo); break;
    case FE_WIN_TRIP: *total = heightOf(TripInfo); break;
    default: *total = 0; break;
    }
    *bar = wm_navdata::barRoom(db);
    *total += *bar;
    return KTX_SUCCESS;
}
