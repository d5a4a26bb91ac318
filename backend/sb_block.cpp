// The sensor block: initial state, copies, resets and the configuration and
// request fields the navigation engine sets.
#include "backend/sb_sensor.h"

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <cstring>

namespace {

constexpr char kReservedText[] = "--.--.---";

template <class Item>
void never(Item& item)
{
    item.status = SB_NEVER_RECEIVED;
}

bool validIndex(int32_t index, int32_t count) { return index >= 0 && index < count; }

// The log part: from the number of strings to the last record status.
constexpr size_t kLogStart = offsetof(SensorBlock, logStrings);
// The log is cleared and copied as one byte range, so every member declared between logStrings and
// logRecordStatus belongs to it. A field inserted there would be reset and copied with the log.
constexpr size_t kLogEnd = offsetof(SensorBlock, logRecordStatus) + sizeof(SensorBlock::logRecordStatus);

} // namespace

// Everything is zeroed first and the statuses are set afterwards, since the memset would wipe
// them. Frequencies, requests and the altimeter setting stay zero, so nothing is marked for
// sending.
KtxStatus sb_InitStruct(SensorBlock* block)
{
    std::memset(block, 0, sizeof *block);
    never(block->altitude);
    for (SbI32Item& item : block->hpaValues) {
        never(item);
    }
    never(block->barometerAltitude);
    never(block->pressure);
    never(block->weather);
    never(block->pitch);
    never(block->roll);
    never(block->compassCalibration);
    // The log's own statuses are set by this call, which makes it part of the initial state and
    // not just a repeat of the clearing.
    sb_ResetBarometerLogData(block);
    // sizeof counts the terminating zero, so the text is stored as a complete string.
    std::memcpy(block->reservedText, kReservedText, sizeof kReservedText);
    block->reservedTextStatus = SB_NEVER_RECEIVED;
    block->reservedBytesStatus = SB_NEVER_RECEIVED;
    for (SbI32Item& item : block->reservedWords) {
        never(item);
    }
    // This word starts with the value 1 although its status still says that nothing was received;
    // the loop before it touches only the status.
    block->reservedWords[1].value = 1;
    for (SbI32Item& item : block->reservedPairs) {
        never(item);
    }
    return KTX_SUCCESS;
}

KtxStatus sb_ResetBarometerLogData(SensorBlock* block)
{
    // The values go to zero first; the statuses lie in the same range, so they have to be set
    // after this.
    std::memset(reinterpret_cast<unsigned char*>(block) + kLogStart, 0, kLogEnd - kLogStart);
    never(block->logStrings);
    never(block->logStringNumber);
    never(block->logTime);
    never(block->logDate);
    std::fill(std::begin(block->logRecordStatus), std::end(block->logRecordStatus), SB_NEVER_RECEIVED);
    return KTX_SUCCESS;
}

KtxStatus sb_CopyHPAFields(const SensorBlock* source, SensorBlock* destination)
{
    // Whole items are assigned, so the status travels with the value and an item never received in
    // the source becomes so in the destination.
    destination->altitude = source->altitude;
    std::copy(std::begin(source->hpaValues), std::end(source->hpaValues), destination->hpaValues);
    return KTX_SUCCESS;
}

KtxStatus sb_CopyBDAFields(const SensorBlock* source, SensorBlock* destination)
{
    destination->barometerAltitude = source->barometerAltitude;
    destination->pressure = source->pressure;
    destination->weather = source->weather;
    return KTX_SUCCESS;
}

KtxStatus sb_CopyBDLFields(const SensorBlock* source, SensorBlock* destination)
{
    // memmove keeps the copy valid even when source and destination are the same block.
    std::memmove(reinterpret_cast<unsigned char*>(destination) + kLogStart,
                 reinterpret_cast<const unsigned char*>(source) + kLogStart, kLogEnd - kLogStart);
    return KTX_SUCCESS;
}

KtxStatus sb_CopyPRAFields(const SensorBlock* source, SensorBlock* destination)
{
    destination->pitch = source->pitch;
    destination->roll = source->roll;
    return KTX_SUCCESS;
}

KtxStatus sb_CopyCIPFields(const SensorBlock* source, SensorBlock* destination)
{
    destination->compassCalibration = source->compassCalibration;
    return KTX_SUCCESS;
}

KtxStatus sb_CopyHDAFields(const SensorBlock* source, SensorBlock* destination)
{
    destination->altimeterSetting = source->altimeterSetting;
    return KTX_SUCCESS;
}

KtxStatus sb_CopyTESTASCIIBuffer(const SensorBlock* source, SensorBlock* destination)
{
    // The full buffer is copied whatever the length says, so bytes past testLength are carried
    // over as well.
    std::memmove(destination->testText, source->testText, sizeof destination->testText);
    destination->testLength = source->testLength;
    return KTX_SUCCESS;
}

KtxStatus sb_CopyINFOASCIIBuffer(const SensorBlock* source, SensorBlock* destination)
{
    std::memmove(destination->infoText, source->infoText, sizeof destination->infoText);
    destination->infoLength = source->infoLength;
    return KTX_SUCCESS;
}

KtxStatus sb_CopySesorInitStruct(const SensorBlock* source, SensorBlock* destination)
{
    // The send marks are copied together with the values, so a frequency waiting to be sent is
    // waiting in the destination too.
    std::copy(std::begin(source->frequencies), std::end(source->frequencies), destination->frequencies);
    return KTX_SUCCESS;
}

KtxStatus sb_ResetSensorInitStruct(SensorBlock* block)
{
    for (SbFrequency& frequency : block->frequencies) {
        // Only the send mark is cleared; the last value set for each sensor stays in the block.
        frequency.send = 0;
    }
    return KTX_SUCCESS;
}

KtxStatus sb_CopySensorRequestStruct(const SensorBlock* source, SensorBlock* destination)
{
    std::copy(std::begin(source->requests), std::end(source->requests), destination->requests);
    return KTX_SUCCESS;
}

KtxStatus sb_ResetSensorRequestStruct(SensorBlock* block)
{
    std::fill(std::begin(block->requests), std::end(block->requests), 0);
    return KTX_SUCCESS;
}

KtxStatus sb_SetSensorRequest(SensorBlock* block, int32_t request)
{
    // An index outside 0 to SB_REQUESTS - 1 leaves the block unchanged. The result is a status of
    // its own, so a caller has to look at it to notice that nothing was set.
    if (!validIndex(request, SB_REQUESTS)) {
        return SB_NOTHING_USABLE;
    }
    // A request is a flag and not a counter: asking twice before a reset is the same as asking
    // once.
    block->requests[request] = 1;
    return KTX_SUCCESS;
}

KtxStatus sb_SetSesorFrequency(SensorBlock* block, int32_t sensor, int32_t value)
{
    if (!validIndex(sensor, SB_FREQUENCIES)) {
        return SB_NOTHING_USABLE;
    }
    block->frequencies[sensor].value = value;
    // The mark is set even when the value equals the previous one, so setting the same frequency
    // again asks for it to be sent again.
    block->frequencies[sensor].send = 1;
    return KTX_SUCCESS;
}

KtxStatus sb_SetHDAFields(SensorBlock* block, int32_t value, int32_t unit)
{
    // Value and unit are taken as given, without a range check, and are stored together so that
    // the mark covers both.
    block->altimeterSetting.value = value;
    block->altimeterSetting.unit = unit;
    block->altimeterSetting.send = 1;
    return KTX_SUCCESS;
}

KtxStatus sb_ResetHDAFields(SensorBlock* block)
{
    // Replaces the whole setting, so the value and unit go along with the send mark, whereas
    // sb_ResetSensorInitStruct keeps its values.
    block->altimeterSetting = SbAltimeterSetting{};
    return KTX_SUCCESS;
}
