// Coding of the front end's messages into events: alarms, back-end answers
// and chart-drawing replies (keys have a coding of their own).
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_task.h"

#include "backend/ne_messages.h"
#include "platform/handle_error.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstddef>
#include <cstring>

// Turns a message and its source into an event and updates the front end's database on the way.
// fe_EventCoding picks the coder by source and packs status and event into one word. Alarms and
// back-end answers are filtered by the database's current status, so the same message can be coded
// in one status and ignored in another. A merge message yields no event: it moves the tide and
// current stations from the shared public lists into the lists below, under a semaphore, and has
// them displayed.
FeTideInfoList feTideInfoList;
FeCurrInfoList feCurrInfoList;
int32_t TC_FixStat;

namespace {

// Input-loss alarms of the output task.
constexpr int32_t kAlarmGpsInput = 0x1000;
constexpr int32_t kAlarmDepthInput = 0x1001;
constexpr int32_t kAlarmTemperatureInput = 0x1003;

// Copying the bytes avoids any alignment demand on the body. Words are 4 bytes, so word 2 starts
// at byte 8; the caller must keep the index inside the body.
int32_t bodyWord(const KtxFeqBuffer* message, int word)
{
    int32_t value;
    std::memcpy(&value, message->body + 4 * word, sizeof value);
    return value;
}

// Any value other than NE_ALARM_ON counts as the input being present.
int32_t lostOrPresent(int32_t value) { return value == NE_ALARM_ON ? FE_INPUT_LOST : FE_INPUT_PRESENT; }

// The fix and input alarms, coded in every status that codes alarms.
bool codeFixAlarm(int32_t code, int32_t value, FrontEndDBase* db, int32_t* event)
{
    // A false return leaves both the database and the event untouched, so the caller can go on to
    // test codes of its own.
    switch (code) {
    case kAlarmGpsInput:
        db->inputStatus = lostOrPresent(value);
        break;
    case NE_ALARM_FIX_INVALID:
        db->fixStatus = value == NE_ALARM_ON ? FE_FIX_BAD : FE_FIX_REGAINED;
        // An alarm about the fix's validity marks the input as present, whether it is switched on
        // or off.
        db->inputStatus = FE_INPUT_PRESENT;
        break;
    case NE_ALARM_NO_POSITION:
        // Losing the position leaves inputStatus as it was; regaining it also marks the input as
        // present.
        if (value == NE_ALARM_ON) {
            db->fixStatus = FE_FIX_NONE;
        } else {
            db->fixStatus = FE_FIX_REGAINED;
            db->inputStatus = FE_INPUT_PRESENT;
        }
        break;
    default:
        return false;
    }
    *event = EV_FIX_ALARM;
    return true;
}

FeBeDataHandler handlerOf(int32_t kind)
{
    switch (kind) {
    case NE_KIND_SHIP:
        return fe_FixDataManagement;
    case NE_KIND_SIGNAL:
        return fe_SignalQualDataManagement;
    case NE_KIND_SATELLITE:
        return fe_SatellitesDataManagement;
    case NE_KIND_WATER:
        return fe_SensorDataManagement;
    case NE_KIND_TIME:
        return fe_TimeDataManagement;
    case NE_KIND_USUAL_NAV:
        return fe_UsualNavDataManagement;
    case NE_KIND_SPECIAL_NAV:
        return fe_SpecialNavDataManagement;
    case NE_KIND_SENSOR:
        return fe_SpecialSensorDataManagement;
    case NE_KIND_SENSOR_LOG:
        return fe_BarometerLogDataManagement;
    default:
        return nullptr;
    }
}

// Whether a status handles an answer kind.
bool handles(int32_t status, int32_t kind)
{
    // These are answer kinds by number. Kind 6, for example, is accepted in NAV, DIALOG and MOB
    // but refused in PLAN and at startup.
    static constexpr int32_t startup[] = {0, 1, 2, 4};
    static constexpr int32_t plan[] = {0, 1, 2, 3, 4, 12, 13};
    static constexpr int32_t nav[] = {0, 1, 2, 3, 4, 6, 7, 12, 13};
    static constexpr int32_t mob[] = {0, 4, 6, 7};
    // A generic lambda, because the lists differ in length and so in type.
    auto in = [kind](const auto& kinds) {
        for (int32_t k : kinds) {
            if (k == kind) {
                return true;
            }
        }
        return false;
    };
    switch (status) {
    case FE_ST_ENTRY:
    case FE_ST_STARTUP:
    case FE_ST_DEMO:
        return in(startup);
    case FE_ST_PLAN:
    case FE_ST_CALIB:
        return in(plan);
    case FE_ST_NAV:
    case FE_ST_DIALOG:
        return in(nav);
    case FE_ST_MOB:
        return in(mob);
    default:
        return false;
    }
}

} // namespace

// Null means either that the status does not accept the kind or that the kind has no handler;
// callers treat both as nothing to do.
FeBeDataHandler fe_BeDataHandlerOf(int32_t status, int32_t kind)
{
    return handles(status, kind) ? handlerOf(kind) : nullptr;
}

KtxStatus fe_AlarmCodOnMobStatus(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event)
{
    *event = EV_NONE;
    // Word 0 is the alarm code and word 2 its value. The return value is not needed: an unknown
    // code leaves EV_NONE in place.
    codeFixAlarm(bodyWord(message, 0), bodyWord(message, 2), db, event);
    return KTX_SUCCESS;
}

KtxStatus fe_AlarmCodingManagement(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event)
{
    *event = EV_NONE;
    const int32_t code = bodyWord(message, 0);
    const int32_t value = bodyWord(message, 2);
    // The fix alarms go first through the coder shared with the MOB status, so they have the same
    // effect in both.
    if (codeFixAlarm(code, value, db, event)) {
        return KTX_SUCCESS;
    }
    switch (code) {
    // Depth and temperature losses are recorded in the database without raising an event.
    case kAlarmDepthInput:
        db->depthInputStatus = lostOrPresent(value);
        break;
    case kAlarmTemperatureInput:
        db->temperatureInputStatus = lostOrPresent(value);
        break;
    // The three navigation alarms share one event; navAlarm tells them apart.
    case NE_ALARM_PROXIMITY:
        db->navAlarm = FE_NAV_ALARM_PROXIMITY;
        *event = EV_NAV_ALARM;
        break;
    case NE_ALARM_OVERSHOOT:
        db->navAlarm = FE_NAV_ALARM_OVERSHOOT;
        *event = EV_NAV_ALARM;
        break;
    case NE_ALARM_ARRIVAL:
        db->navAlarm = FE_NAV_ALARM_END;
        *event = EV_NAV_ALARM;
        break;
    default:
        break;
    }
    return KTX_SUCCESS;
}

KtxStatus fe_AlarmCoding(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event)
{
    switch (db->status) {
    case FE_ST_VOID:
    case FE_ST_TUTORIAL:
        *event = EV_NONE;
        return KTX_SUCCESS;
    case FE_ST_MOB:
        return fe_AlarmCodOnMobStatus(message, db, event);
    default:
        return fe_AlarmCodingManagement(message, db, event);
    }
}

KtxStatus fe_BeDataCoding(const KtxFeqBuffer* message, FrontEndDBase* db, int32_t* event)
{
    *event = EV_NONE;
    const int32_t kind = bodyWord(message, 0);
    const FeBeDataHandler handler = fe_BeDataHandlerOf(db->status, kind);
    if (!handler) {
        return KTX_SUCCESS;
    }
    // The handlers read the message as it is held: type word, kind, data.
    static_assert(offsetof(KtxFeqBuffer, body) == 4);
    const KtxStatus result = handler(reinterpret_cast<const uint8_t*>(message), db, event);
    // Tested after the handler has run, so a fix status it has just written counts. A ship answer
    // with a good fix during startup then moves the route edit phase to 1 and keeps the former
    // phase.
    const bool startup = db->status == FE_ST_ENTRY || db->status == FE_ST_STARTUP || db->status == FE_ST_DEMO;
    if (startup && kind == NE_KIND_SHIP && (db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME)) {
        db->previousRouteEditPhase = db->routeEditPhase;
        db->routeEditPhase = 1;
    }
    return result;
}

KtxStatus fe_MergeCoding(const KtxFeqBuffer*, FrontEndDBase* db)
{
    // Held from the first look at the public counts until both lists are copied, so the counts and
    // the stations belong together. The early return has to release it too.
    Obtain_Semaphore(KTX_SEM_TCL_SEM, -1);
    if (PublicTideStations.count == 0 && PublicCurrStations.count == 0) {
        Release_Semaphore(KTX_SEM_TCL_SEM);
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    // The old stations are displayed once more before they are overwritten, and with the old
    // TC_FixStat, which changes just before the second display call.
    if (feTideInfoList.count != 0 || feCurrInfoList.count != 0) {
        result = Display_Dynamic_T_C(db);
    }
    // Counts beyond the lists are held to their room.
    feTideInfoList.count = PublicTideStations.count < 0 ? 0
                           : PublicTideStations.count > FE_TC_STATIONS ? FE_TC_STATIONS
                                                                        : PublicTideStations.count;
    feCurrInfoList.count = PublicCurrStations.count < 0 ? 0
                           : PublicCurrStations.count > FE_TC_STATIONS ? FE_TC_STATIONS
                                                                        : PublicCurrStations.count;
    // Zeroing the public counts marks this batch as taken; another merge returns early until new
    // stations are posted.
    PublicTideStations.count = 0;
    PublicCurrStations.count = 0;
    // With the count held to 0 or more, the cast to size_t cannot turn a negative number into a
    // huge length. A count of 0 copies nothing.
    std::memcpy(feTideInfoList.stations, PublicTideStations.stations,
                sizeof feTideInfoList.stations[0] * static_cast<size_t>(feTideInfoList.count));
    std::memcpy(feCurrInfoList.stations, PublicCurrStations.stations,
                sizeof feCurrInfoList.stations[0] * static_cast<size_t>(feCurrInfoList.count));
    Release_Semaphore(KTX_SEM_TCL_SEM);
    // Both counts can still be 0 here if the public ones were negative.
    if (ktx_IsFatal(result) || (feTideInfoList.count == 0 && feCurrInfoList.count == 0)) {
        return result;
    }
    TC_FixStat = db->fixStatus;
    return Display_Dynamic_T_C(db);
}

KtxStatus fe_EventCoding(int source, KtxFeqBuffer* message, FrontEndDBase* db, int32_t suspended)
{
    int32_t event = EV_NONE;
    KtxStatus result = KTX_SUCCESS;
    switch (source) {
    case FE_SOURCE_ALARM:
        result = fe_AlarmCoding(message, db, &event);
        break;
    case FE_SOURCE_KBD:
        result = fe_KeyBCoding(message->body, db, &event, suspended);
        break;
    case FE_SOURCE_ANSWER:
        result = fe_BeDataCoding(message, db, &event);
        break;
    case FE_SOURCE_MERGE:
        result = fe_MergeCoding(message, db);
        // FE_MERGE_READY requests the merge even while refresh is locked, and lifts the lock.
        // Other merge messages request it only when refresh is not locked.
        if (message->body[0] == FE_MERGE_READY) {
            fe_SetMergeRequired(1);
            REDRAW_SetLockRefreshFlag(0);
        } else if (!REDRAW_IsRefreshLocked()) {
            fe_SetMergeRequired(1);
        }
        event = EV_NONE;
        break;
    default:
        break;
    }
    // The full status is handed over here, because the next line drops its low half.
    Handle_Error(result);
    // The high 16 bits come from the status and the low 16 from the event: status 0x04000012 with
    // event 7 gives 0x04000007.
    return (result & 0xFFFF0000u) | (static_cast<uint32_t>(event) & 0xFFFFu);
}
