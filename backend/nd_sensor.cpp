// The sensor manager: the sensor board's values and its data log, which
// switch the answer kinds 12 and 13 on while they hold data.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"

#include <cstring>
#include <iterator>

namespace {

// Copies the sensor board's readings into the engine's table under the page's lock and decides, on
// every call, whether the two sensor answers are enabled. The getter table fixes the order, so a
// getter's position is also its slot in the sensor table. A data log is offered once, when it is
// complete, and again only if its acquisition stamp changes or the request flag is set.
typedef KtxStatus (*SensorGetter)(const SensorBlock* block, int32_t* value);

constexpr SensorGetter kValueGetters[] = {sb_GetAltitude, sb_GetPressureData, sb_GetWeatherCondition,
                                          sb_GetPitchData, sb_GetRollData};

bool sameTime(const UtHmsTime& a, const UtHmsTime& b)
{
    return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds;
}

bool sameDate(const UtGpDate& a, const UtGpDate& b) { return a.day == b.day && a.month == b.month && a.year == b.year; }

KtxStatus readSensors(const SensorBlock& block, NeScheduleEntry* schedule, NeSensorValue* sensors, uint32_t now)
{
    schedule[NE_KIND_SENSOR].enabled = 0;
    for (size_t i = 0; i < std::size(kValueGetters); ++i) {
        int32_t value = 0;
        KtxStatus status = kValueGetters[i](&block, &value);
        sensors[i].status = status;
        // Without success only the status changes; value and tick keep the last good reading. One
        // successful getter is enough to enable the answer.
        if (status == KTX_SUCCESS) {
            sensors[i].value = value;
            sensors[i].tick = now;
            schedule[NE_KIND_SENSOR].enabled = 1;
        } else if (ktx_IsFatal(status)) {
            return status;
        }
    }
    schedule[NE_KIND_SENSOR_LOG].enabled = 0;
    UtHmsTime time{};
    UtGpDate date{};
    sb_GetLogAcqTime(&block, &time);
    sb_GetLogAcqDate(&block, &date);
    // This log was already offered and nobody asked for it again.
    if (sameTime(time, LastBDLAcqTime) && sameDate(date, LastBDLAcqDate) && GetBDLReqFlag() == 0) {
        return KTX_SUCCESS;
    }
    NeSensorValue& strings = sensors[NE_SENSOR_LOG_STRINGS];
    int32_t count = 0;
    strings.status = sb_GetLogTotalNumberOfStrings(&block, &count);
    int32_t last = -1;
    sb_GetLogStringID(&block, &last);
    // The log is complete when the latest string's ID equals the announced total, such as ID 5 of
    // 5. Until then the stamp is not remembered, so the next call checks again.
    if (strings.status == KTX_SUCCESS && last == count) {
        schedule[NE_KIND_SENSOR_LOG].enabled = 1;
        strings.value = count;
        strings.tick = now;
        LastBDLAcqTime = time;
        LastBDLAcqDate = date;
        SetBDLReqFlag(0);
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus SensorManager(KtxPage* nmeaPage, NavEngineState* state, NeSensorValue* sensors, uint32_t now)
{
    return ne_UnderLock<NmeaDatabasePage>(
        nmeaPage, [&](NmeaDatabasePage& page) { return readSensors(page.sensor, state->schedule, sensors, now); });
}
