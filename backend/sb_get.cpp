// Getters of the sensor block: each gives an item's value and returns its
// status word.
#include "backend/sb_sensor.h"

namespace {

// Reads single items out of a sensor block for callers that need a value and its status together.
// The value is copied out whatever the status says, so after a failed decode it can be an older
// reading, and callers must test the returned status before using it. The plain items share this
// helper; log records, time and date have their own types or layout and are read directly.
KtxStatus get(const SbI32Item& item, int32_t* value)
{
    *value = item.value;
    return item.status;
}

} // namespace

KtxStatus sb_GetAltitude(const SensorBlock* block, int32_t* value) { return get(block->altitude, value); }
KtxStatus sb_GetBarometerAltitude(const SensorBlock* block, int32_t* value)
{
    return get(block->barometerAltitude, value);
}
KtxStatus sb_GetPressureData(const SensorBlock* block, int32_t* value) { return get(block->pressure, value); }
KtxStatus sb_GetWeatherCondition(const SensorBlock* block, int32_t* value) { return get(block->weather, value); }
KtxStatus sb_GetPitchData(const SensorBlock* block, int32_t* value) { return get(block->pitch, value); }
KtxStatus sb_GetRollData(const SensorBlock* block, int32_t* value) { return get(block->roll, value); }
KtxStatus sb_GetLogTotalNumberOfStrings(const SensorBlock* block, int32_t* value)
{
    return get(block->logStrings, value);
}
KtxStatus sb_GetLogStringID(const SensorBlock* block, int32_t* value) { return get(block->logStringNumber, value); }
KtxStatus sb_GetCompassCalibStatus(const SensorBlock* block, int32_t* value)
{
    return get(block->compassCalibration, value);
}

KtxStatus sb_GetLogPressRec(const SensorBlock* block, int32_t index, int32_t* value)
{
    // The check covers both arrays, which have the same length. Index 9 is the third pressure of
    // log string 2, as sb_DecodeBDL stores it at 7 * (2 - 1) + 2.
    if (index < 0 || index >= SB_LOG_RECORDS) {
        return SB_NOTHING_USABLE;
    }
    *value = block->logRecords[index];
    return block->logRecordStatus[index];
}

KtxStatus sb_GetLogAcqTime(const SensorBlock* block, UtHmsTime* time)
{
    *time = block->logTime.value;
    return block->logTime.status;
}

KtxStatus sb_GetLogAcqDate(const SensorBlock* block, UtGpDate* date)
{
    *date = block->logDate.value;
    return block->logDate.status;
}
