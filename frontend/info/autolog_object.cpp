// The activity log's object, its start, stop and reset, and the additions to
// the daily-log record.
#include "frontend/info/autolog_internal.h"

#include "frontend/core/fe_settings.h"

#include <algorithm>
#include <cstdint>

// The record's layout: nine rows, then the elevations, times and flag, in
// the settings page right before the log switch.
static_assert(DLOG_ROW_SECONDS == 8 && DLOG_ROW_TOP_SPEED == 12 && DLOG_ROW_BYTES == 20);
// Nine rows of 20 bytes end at 180, two 16-bit elevations follow, four doubles fill 184 to 216 and
// the flag ends at 220. AutoLog_WriteLogData stores these bytes as they are, so a moved offset
// would misread existing files.
static_assert(DLOG_MAX_ELEVATION == 180 && DLOG_MIN_ELEVATION == 182 && DLOG_START_TIME == 184 &&
              DLOG_START_DATE == 192 && DLOG_LAST_TIME == 200 && DLOG_LAST_DATE == 208 && DLOG_CHANGED == 216 &&
              DLOG_SIZE == 220 && DLOG_FILE_SIZE == DLOG_SIZE + 1);
// AutoLog_ReadLogData copies DLOG_SIZE bytes into this area; a smaller area would let it overwrite
// the setting behind it.
static_assert(PC_DAILY_LOG_SIZE == DLOG_SIZE);

const char Trail_Type[AL_CLASSES][AL_CLASS_NAME_CHARS] = {"GREEN", "BLUE", "RED",  "BLACK", "LIFT",
                                                          "ROAD",  "NO_MM", "STOP", "NOFIX"};

AutoLogObject gAutoLogObject;
tagVERTEX gVertices[AL_VERTICES];

// The row is not checked: it must be 0 to 8, as row 9 would start in the elevations.
double al_RowDistance(const uint8_t* log, int32_t row)
{
    return pc_GetDouble(log, DLOG_ROW_BYTES * row + DLOG_ROW_DISTANCE);
}

int32_t al_RowSeconds(const uint8_t* log, int32_t row)
{
    return pc_GetInt(log, DLOG_ROW_BYTES * row + DLOG_ROW_SECONDS);
}

double al_RowTopSpeed(const uint8_t* log, int32_t row)
{
    // The top speed starts at byte 12 of a row, which is not a multiple of 8, so it is not read
    // through a plain double pointer.
    return pc_GetDouble(log, DLOG_ROW_BYTES * row + DLOG_ROW_TOP_SPEED);
}

void AutoLog_Reset()
{
    AutoLogObject& o = gAutoLogObject;
    o.state = AL_STATE_WAITING;
    o.currentClass = o.confirmedClass = AL_NO_MM;
    o.matchCounter = o.confirmCounter = o.noMatchCounter = o.slowCounter = 0;
    // A zero start makes AutoLog_CalcData wait for a valid date before it counts time.
    o.segmentStart = o.lastSeen = 0;
    o.distance = o.maxSpeed = 0.0;
    o.distCorrection = 1.0;
    o.lastX = o.lastY = 0;
    o.lastAltitude = AL_NO_ALTITUDE;
    o.segmentCount = 0;
}

KtxStatus AutoLog_Start()
{
    // A second start while running changes nothing, so pending time and distance are kept.
    if (gAutoLogObject.running == 0) {
        gAutoLogObject.running = 1;
        AutoLog_Reset();
    }
    return KTX_SUCCESS;
}

KtxStatus AutoLog_Stop()
{
    gAutoLogObject.running = 0;
    return KTX_SUCCESS;
}

int32_t AutoLog_IsRunning() { return gAutoLogObject.running; }

// Callers must move segmentStart on themselves, or the same seconds would be added again.
void AutoLog_AddData(FrontEndDBase* db, int32_t row, int32_t seconds)
{
    AutoLogObject& o = gAutoLogObject;
    uint8_t* log = db->settings + PC_DAILY_LOG;
    const size_t at = DLOG_ROW_BYTES * static_cast<size_t>(row);
    pc_SetDouble(log, at + DLOG_ROW_DISTANCE, al_RowDistance(log, row) + o.distance);
    const int64_t sum = int64_t{al_RowSeconds(log, row)} + seconds;
    // Summed in 64 bits and clamped, so a full row stays at its limit instead of wrapping.
    pc_SetInt(log, at + DLOG_ROW_SECONDS, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
    if (o.maxSpeed > al_RowTopSpeed(log, row)) {
        pc_SetDouble(log, at + DLOG_ROW_TOP_SPEED, o.maxSpeed);
    }
    pc_SetDouble(log, DLOG_LAST_TIME, db->gpsTime);
    pc_SetDouble(log, DLOG_LAST_DATE, db->gpsDate);
    pc_SetInt(log, DLOG_CHANGED, 1);
    o.distance = 0.0;
    o.maxSpeed = 0.0;
}

int32_t AutoLog_CheckTrail(int32_t n)
{
    // As unsigned, -1 becomes 4294967295, so one comparison refuses negative numbers too.
    return static_cast<uint32_t>(n) < gAutoLogObject.segmentCount ? 1 : 0;
}
