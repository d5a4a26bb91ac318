// Decoders of the sensor-board sentences and text lines.
#include "backend/sb_sensor.h"
#include "platform/ut.h"

#include <cmath>
#include <cstring>

namespace {

// Turns the fields of a checked sentence into items of the sensor block, each with its own status
// word. A decoder breaks the sentence with sb_MsgBreak, reads its data from f[1] on, and reports
// SB_NOTHING_USABLE when it finds nothing to use. Measurements are stored as whole hundredths, and
// a missing one keeps its old value, so readers must look at the status. Log sentences build up
// one record table over many calls, while text lines are appended to two bounded buffers.
constexpr double kScale = 100.0;
constexpr double kMaxScaled = 2147483647.0;
constexpr double kMaxPacked = 999999.0;  // hhmmss and ddmmyy
// 105 records at 7 per string make 15 the last string number that has room in the table.
constexpr int32_t kLastLogString = SB_LOG_RECORDS / SB_LOG_RECORDS_PER_STRING;

struct Word {
    const char* text;
    int32_t value;
};
constexpr Word kWeather[] = {{"STM", 1}, {"RAN", 2}, {"CLD", 3}, {"PCL", 4}, {"SUN", 5}};

bool isNumber(const char* field) { return ut_NMEAValidNum(field) == 1; }

// A field's value times 100, truncated; false when it is not a number the
// item can hold.
bool scaled(const char* field, int32_t* value)
{
    if (!isNumber(field)) {
        return false;
    }
    // 1013.25 becomes 101325, and digits past the hundredths are dropped towards zero.
    double v = std::trunc(ut_atof(field) * kScale);
    // Written as a negated "<=" so that a NaN is refused too; the cast to int32_t is only defined
    // for values in range.
    if (!(std::fabs(v) <= kMaxScaled)) {
        return false;
    }
    *value = static_cast<int32_t>(v);
    return true;
}

// A scaled item: valid with its value, else missing with the value kept.
bool decodeScaled(const char* field, SbI32Item& item)
{
    int32_t value = 0;
    if (!scaled(field, &value)) {
        item.status = SB_MISSING;
        return false;
    }
    item.value = value;
    item.status = KTX_SUCCESS;
    return true;
}

// hhmmss or ddmmyy as a whole number; false when missing.
bool packed(const char* field, int32_t* value)
{
    if (!isNumber(field)) {
        return false;
    }
    double v = std::floor(ut_atof(field));
    // At most six digits pass, so each two-digit part is 0 to 99 and fits the narrow time and date
    // members.
    if (v < 0 || v > kMaxPacked) {
        return false;
    }
    *value = static_cast<int32_t>(v);
    return true;
}

// Appends a line to a text of the block, which a line holding the clearing
// keyword empties first; the line is cut to the room left before the
// terminator.
void appendLine(char* text, int32_t size, int32_t& length, const char* line, const char* clearing)
{
    // A length outside the buffer also restarts the text, which keeps the room computed below from
    // wrapping round.
    if (std::strstr(line, clearing) != nullptr || length < 0 || length >= size) {
        length = 0;
    }
    size_t room = static_cast<size_t>(size - 1 - length);
    // With size 100 and length 95 the room is 4, so the length stops at 99 and the terminator
    // takes the last byte. After that, lines add nothing until a clearing one comes.
    size_t count = strnlen(line, room);
    std::memcpy(text + length, line, count);
    length += static_cast<int32_t>(count);
    text[length] = '\0';
}

} // namespace

KtxStatus sb_DecodeHPA(SensorBlock* block, const char* sentence)
{
    SbFields f;
    sb_MsgBreak(sentence, f);
    bool any = decodeScaled(f[1], block->altitude);
    for (int i = 0; i < 3; ++i) {
        // The decode stands left of "||" so that it runs for each field; the other way round, one
        // good value would skip the rest.
        any = decodeScaled(f[2 + i], block->hpaValues[i]) || any;
    }
    return any ? KTX_SUCCESS : SB_NOTHING_USABLE;
}

KtxStatus sb_DecodePRA(SensorBlock* block, const char* sentence)
{
    SbFields f;
    sb_MsgBreak(sentence, f);
    bool pitch = decodeScaled(f[1], block->pitch);
    bool roll = decodeScaled(f[2], block->roll);
    return pitch || roll ? KTX_SUCCESS : SB_NOTHING_USABLE;
}

KtxStatus sb_DecodeBDA(SensorBlock* block, const char* sentence)
{
    SbFields f;
    sb_MsgBreak(sentence, f);
    bool altitude = decodeScaled(f[1], block->barometerAltitude);
    bool pressure = decodeScaled(f[2], block->pressure);
    for (const Word& word : kWeather) {
        if (std::strcmp(f[3], word.text) == 0) {
            block->weather.value = word.value;
            block->weather.status = KTX_SUCCESS;
            // A known weather word is enough for success, even when altitude and pressure are both
            // missing.
            return KTX_SUCCESS;
        }
    }
    // Unlike the scaled items, the weather does not keep its old value when missing.
    block->weather.value = 0;
    block->weather.status = SB_MISSING;
    return altitude || pressure ? KTX_SUCCESS : SB_NOTHING_USABLE;
}

KtxStatus sb_DecodeBDL(SensorBlock* block, const char* sentence)
{
    SbFields f;
    sb_MsgBreak(sentence, f);
    if (!isNumber(f[2])) {
        block->logStringNumber.status = SB_MISSING;
        return SB_NOTHING_USABLE;
    }
    const int32_t n = ut_atoi(f[2]);
    // String 1 opens a new log, so the reset has to come before anything from this sentence is
    // stored.
    if (n == 1) {
        sb_ResetBarometerLogData(block);
    }
    if (isNumber(f[1])) {
        block->logStrings.value = ut_atoi(f[1]);
        block->logStrings.status = KTX_SUCCESS;
    } else {
        block->logStrings.status = SB_MISSING;
    }
    block->logStringNumber.value = n;
    block->logStringNumber.status = n != 0 ? KTX_SUCCESS : SB_MISSING;

    int32_t value = 0;
    if (packed(f[3], &value)) {
        // 134507 splits into 13 hours, 45 minutes and 7 seconds.
        block->logTime.value.hours = value / 10000;
        block->logTime.value.minutes = static_cast<int8_t>(value % 10000 / 100);
        block->logTime.value.seconds = static_cast<uint8_t>(value % 100);
        block->logTime.status = KTX_SUCCESS;
    } else if (n == 1) {
        // Only string 1 marks a missing time as missing; later strings may omit it and leave the
        // stored one standing. The date below follows the same rule.
        block->logTime.status = SB_MISSING;
    }
    if (packed(f[4], &value)) {
        block->logDate.value.day = static_cast<uint8_t>(value / 10000);
        block->logDate.value.month = static_cast<uint8_t>(value % 10000 / 100);
        block->logDate.value.year = static_cast<uint8_t>(value % 100);
        block->logDate.status = KTX_SUCCESS;
    } else if (n == 1) {
        block->logDate.status = SB_MISSING;
    }

    // Other string numbers would index outside the record table; their number is still stored and
    // the call succeeds.
    if (n >= 1 && n <= kLastLogString) {
        for (int k = 0; k < SB_LOG_RECORDS_PER_STRING; ++k) {
            // String 3 fills records 14 to 20, from fields 5 to 11.
            const int record = SB_LOG_RECORDS_PER_STRING * (n - 1) + k;
            int32_t pressure = 0;
            if (scaled(f[5 + k], &pressure)) {
                block->logRecords[record] = pressure;
                block->logRecordStatus[record] = KTX_SUCCESS;
            } else {
                block->logRecordStatus[record] = SB_MISSING;
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus sb_DecodeCIP(SensorBlock* block, const char* sentence)
{
    SbFields f;
    sb_MsgBreak(sentence, f);
    if (std::strcmp(f[1], "P") == 0 || std::strcmp(f[1], "E") == 0) {
        // The whole field was compared above, so its first letter is enough to tell the two apart.
        block->compassCalibration.value = f[1][0] == 'P' ? 1 : 2;
        block->compassCalibration.status = KTX_SUCCESS;
        return KTX_SUCCESS;
    }
    block->compassCalibration.status = SB_MISSING;
    return SB_NOTHING_USABLE;
}

KtxStatus sb_DecodeTESTASCII(SensorBlock* block, const char* line)
{
    appendLine(block->testText, SB_TEST_TEXT, block->testLength, line, SB_TESTASCII_Keywords[0]);
    return KTX_SUCCESS;
}

KtxStatus sb_DecodeINFOASCII(SensorBlock* block, const char* line)
{
    appendLine(block->infoText, SB_INFO_TEXT, block->infoLength, line, SB_INFOASCII_Keywords[0]);
    return KTX_SUCCESS;
}
