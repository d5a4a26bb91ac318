// The engine's commands: one COMMAND message a cycle at most.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"

#include "platform/ktx_queue.h"

#include <cstring>
#include <initializer_list>

namespace {

// Offsets count from the start of the parameters, not of the message body: Process_FrontEnd_Cmds
// has already stepped over NE_COMMAND_PARAMS.
template <class T>
T param(const uint8_t* parameters, size_t offset)
{
    return ne_Read<T>(parameters, offset);
}

// A sensor-board change under the page-5 lock, then the output task is
// told to send the board's sentences.
template <class Change>
KtxStatus changeSensorBoard(Change change)
{
    KtxStatus result = ne_UnderLock<NmeaDatabasePage>(ne_Page(KTX_PAGE_NMEA_BKEND_DB),
                                                      [&](NmeaDatabasePage& page) { return change(page.sensor); });
    // After a fatal status the output task is not told; any other status is dropped and the caller
    // gets that of Set_Event.
    if (ktx_IsFatal(result)) {
        return result;
    }
    return Set_Event(KTX_EV_NMEA, NMEA_EV_SENSOR_SEND);
}

// The GPS_SRC bits of command 9's sources.
constexpr uint32_t kGpsSourceInternal = 0x10;  // sources 0 and 2
constexpr uint32_t kGpsSourceExternal = 0x08;  // source 1

} // namespace

KtxStatus Cmd_StartUp(const uint8_t* /*parameters*/, NavEngineState* state)
{
    // Only a waiting engine starts. A repeated start changes nothing, so it does not lift an I/O
    // suspension.
    if (state->status == NE_STATUS_WAITING) {
        state->status = NE_STATUS_RUNNING;
        state->previousStatus = NE_STATUS_WAITING;
    }
    return KTX_SUCCESS;
}

// Only records the request and marks it pending; target, direction and activation are stored
// unchecked.
KtxStatus Cmd_Active_Route(const uint8_t* parameters, NavEngineState* state)
{
    state->route.target = param<int16_t>(parameters, NE_ROUTE_TARGET);
    state->route.direction = param<int32_t>(parameters, NE_ROUTE_DIRECTION);
    state->route.activation = param<int32_t>(parameters, NE_ROUTE_ACTIVATION);
    state->route.commandState = NE_ROUTE_PENDING;
    return KTX_SUCCESS;
}

KtxStatus Cmd_Nmea_Io_Enable(const uint8_t* parameters, NavEngineState* state)
{
    // Taken before the change, even when none follows, because Process_FrontEnd_Cmds compares the
    // two to see whether the I/O tasks must follow. Enable 0 while running leaves 1 and 3, so they
    // are suspended; enable 1 while running leaves 1 and 1, and nothing is done.
    state->previousStatus = state->status;
    int32_t enable = param<int32_t>(parameters, NE_IO_ENABLE);
    if (enable == 0 && state->status == NE_STATUS_RUNNING) {
        state->status = NE_STATUS_IO_SUSPENDED;
    } else if (enable == 1 && state->status == NE_STATUS_IO_SUSPENDED) {
        state->status = NE_STATUS_RUNNING;
    }
    return KTX_SUCCESS;
}

// Replaces the offsets, the variation and its groups together; variationMode stays as
// Cmd_MagVar_Mode last set it.
KtxStatus Cmd_Gps_Trim(const uint8_t* parameters, NavEngineState* state)
{
    NePositionTrim& trim = state->trim;
    trim.latitudeOffset = param<double>(parameters, NE_TRIM_LATITUDE);
    trim.longitudeOffset = param<double>(parameters, NE_TRIM_LONGITUDE);
    trim.manualVariation = param<double>(parameters, NE_TRIM_VARIATION);
    trim.group1 = param<int32_t>(parameters, NE_TRIM_GROUP1);
    trim.group2 = param<uint8_t>(parameters, NE_TRIM_GROUP2);
    trim.group3 = param<uint8_t>(parameters, NE_TRIM_GROUP3);
    return KTX_SUCCESS;
}

KtxStatus Cmd_Edit_Route(const uint8_t* parameters, NavEngineState* state)
{
    NeEditRequest& edit = state->edit;
    edit.action = param<int32_t>(parameters, NE_EDIT_ACTION);
    edit.index = param<int16_t>(parameters, NE_EDIT_INDEX);
    edit.x = param<int32_t>(parameters, NE_EDIT_X);
    edit.y = param<int32_t>(parameters, NE_EDIT_Y);
    // Copies the full field width and adds no terminator, so a comment that fills the field has no
    // closing zero.
    std::memcpy(edit.comment, parameters + NE_EDIT_COMMENT, NE_EDIT_COMMENT_CHARS);
    return KTX_SUCCESS;
}

KtxStatus Cmd_MagVar_Mode(const uint8_t* parameters, NavEngineState* state)
{
    state->trim.variationMode = param<int32_t>(parameters, NE_MAGVAR_MODE);
    return KTX_SUCCESS;
}

KtxStatus Cmd_Data_Request(const uint8_t* parameters, NavEngineState* state)
{
    int32_t kind = param<int32_t>(parameters, NE_REQUEST_KIND);
    // The kind indexes the schedule, so one outside the table is ignored and still reported as
    // success.
    if (kind < 0 || kind >= NE_ANSWER_KINDS) {
        return KTX_SUCCESS;
    }
    NeScheduleEntry& entry = state->schedule[kind];
    entry.enabled = param<int32_t>(parameters, NE_REQUEST_ENABLED);
    // The front end gives seconds, the schedule counts ticks: 5 becomes 500.
    entry.period = static_cast<uint32_t>(param<int32_t>(parameters, NE_REQUEST_PERIOD)) * NE_TICKS_PER_SECOND;
    // Each satellite request, enabling or not, starts again from the first group.
    if (kind == NE_KIND_SATELLITE) {
        state->satellites.nextGroup = 0;
    }
    return KTX_SUCCESS;
}

KtxStatus Cmd_Set_Alarm(const uint8_t* parameters, NavEngineState* state)
{
    int32_t code = param<int32_t>(parameters, NE_ALARM_CODE);
    int32_t enabled = param<int32_t>(parameters, NE_ALARM_ENABLED);
    // The low byte is the table index. Masking makes it 0 to 255 even for a negative code, so the
    // cases below need only the upper bound; a number past the table is ignored.
    int number = code & 0xFF;
    switch (code & NE_ALARM_CLASS_MASK) {
    case NE_ALARM_CLASS_NAV:
        if (number < NE_NAV_ALARMS) {
            // The whole code is kept, class bits included, and the raised flag is left as it was.
            state->navAlarms[number].code = code;
            state->navAlarms[number].enabled = enabled;
        }
        break;
    case NE_ALARM_CLASS_USER:
        if (number < NE_USER_ALARMS) {
            NeUserAlarm& alarm = state->userAlarms[number];
            alarm.alarm.code = code;
            alarm.alarm.enabled = enabled;
            alarm.upperMargin = param<double>(parameters, NE_ALARM_UPPER);
            alarm.lowerMargin = param<double>(parameters, NE_ALARM_LOWER);
        }
        break;
    default:
        break;
    }
    return KTX_SUCCESS;
}

KtxStatus Cmd_ShutDown(const uint8_t* parameters, NavEngineState* state)
{
    // A second shutdown must not get in here: it would store the shut-down status as the previous
    // one, and the next command could no longer bring the old status back.
    if (state->status != NE_STATUS_SHUT_DOWN) {
        // Lengthens the wait for the next command: 30 gives 60 tries, about 600 ms.
        state->commandWait = 2 * param<int32_t>(parameters, NE_SHUTDOWN_WAIT);
        state->previousStatus = state->status;
        state->status = NE_STATUS_SHUT_DOWN;
    }
    return KTX_SUCCESS;
}

KtxStatus Cmd_GpsConfig(const uint8_t* parameters, NavEngineState* /*state*/)
{
    int32_t source = param<int32_t>(parameters, NE_GPS_SOURCE);
    if (source < 0 || source > 2) {
        return KTX_SUCCESS;
    }
    // The group is reset before the new bit is set, so the former source does not stay selected
    // beside it.
    KtxStatus result = Reset_Events(KTX_EV_GPS_SRC);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return Set_Event(KTX_EV_GPS_SRC, source == 1 ? kGpsSourceExternal : kGpsSourceInternal);
}

KtxStatus Cmd_SensorInit(const uint8_t* parameters, NavEngineState* /*state*/)
{
    int32_t sensor = param<int32_t>(parameters, NE_SENSOR);
    int32_t frequency = param<int32_t>(parameters, NE_SENSOR_FREQUENCY);
    return changeSensorBoard([=](SensorBlock& block) { return sb_SetSesorFrequency(&block, sensor, frequency); });
}

KtxStatus Cmd_SetAltimeter(const uint8_t* parameters, NavEngineState* /*state*/)
{
    int32_t altitude = param<int32_t>(parameters, NE_ALTIMETER_REFERENCE);
    return changeSensorBoard([=](SensorBlock& block) { return sb_SetHDAFields(&block, altitude, 0); });
}

KtxStatus Cmd_SensorRequest(const uint8_t* parameters, NavEngineState* /*state*/)
{
    int32_t request = param<int32_t>(parameters, NE_SENSOR_REQUEST);
    return changeSensorBoard([=](SensorBlock& block) {
        KtxStatus result = sb_SetSensorRequest(&block, request);
        // The flag is up before changeSensorBoard signals the output task.
        if (request == SB_REQUEST_LOG_FIRST + 1) {
            SetBDLReqFlag(1);
        }
        return result;
    });
}

// The position is the command code: 0 is Cmd_StartUp, 7 Cmd_Set_Alarm, 12 Cmd_SensorRequest. An
// entry put in the middle would shift all codes after it.
const NeCommandFunction CommandFuncTable[NE_COMMANDS] = {
    Cmd_StartUp,     Cmd_Active_Route, Cmd_Nmea_Io_Enable, Cmd_Gps_Trim,   Cmd_Edit_Route,
    Cmd_MagVar_Mode, Cmd_Data_Request, Cmd_Set_Alarm,      Cmd_ShutDown,   Cmd_GpsConfig,
    Cmd_SensorInit,  Cmd_SetAltimeter, Cmd_SensorRequest,
};

namespace {

// Input and then output follow the engine's status.
KtxStatus followIoStatus(int32_t status)
{
    for (int slot : {KTX_SLOT_EXT_IN1, KTX_SLOT_EXT_OUT}) {
        KtxStatus result = status == NE_STATUS_RUNNING ? Resume_KTX_Task(slot) : Suspend_KTX_Task(slot);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus Process_FrontEnd_Cmds(NavEngineState* state)
{
    NeCommandMessage message{};
    // Waits at most commandWait tries; a cycle without a command is a normal one and ends in
    // success.
    if (Receive_From_Queue(KTX_Q_COMMAND, &message, state->commandWait) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    const int32_t code = ne_Read<int32_t>(message.body, NE_COMMAND_CODE);
    // Before the start, other commands are taken off the queue and dropped, not kept for later.
    if (state->status == NE_STATUS_WAITING && code != NE_CMD_STARTUP) {
        return KTX_SUCCESS;
    }
    // Any command but another shutdown wakes the engine. The old status and the short wait come
    // back before the handler runs, so the handler sees the status from before the shutdown, for
    // instance 3 if I/O was suspended.
    if (state->status == NE_STATUS_SHUT_DOWN && code != NE_CMD_SHUTDOWN) {
        state->status = state->previousStatus;
        state->commandWait = NE_COMMAND_WAIT;
    }
    // The code comes from the message, so its range is checked before it indexes the table; an
    // unknown one ends in KTX_ERR_NULL.
    NeCommandFunction handler = code >= 0 && code < NE_COMMANDS ? CommandFuncTable[code] : nullptr;
    if (!handler) {
        return KTX_ERR_NULL;
    }
    handler(message.body + NE_COMMAND_PARAMS, state);
    // Only this command moves the I/O tasks, and only on a real change of status; afterwards the
    // two fields are made equal again.
    if (code == NE_CMD_NMEA_IO_ENABLE && state->status != state->previousStatus) {
        state->previousStatus = state->status;
        return followIoStatus(state->status);
    }
    return KTX_SUCCESS;
}
