// Sensor-board sentence library: the board's proprietary "$PQRX" sentences
// and its plain text lines, the sensor block that follows the NMEA part of
// every database page, and the sentences that configure the board and
// request data from it. Like the NMEA library it keeps no state and locks
// nothing.
#pragma once

#include "backend/be_status.h"
#include "platform/ut_date.h"

#include <cstdint>

// Sensor sentence numbers (SensorString) and the two kinds of text line.
enum SbSentence : int32_t {
    SB_HPA = 0, SB_BDA = 1, SB_BDL = 2, SB_PRA = 3, SB_CIP = 4, SB_HDS = 5, SB_SRT = 6, SB_SRA = 7,
    SB_TEST_LINE = 8, SB_INFO_LINE = 9,
};
constexpr int SB_SENTENCES = 8;
constexpr int32_t SB_UNKNOWN_SENTENCE = -1;
extern const char* const SensorString[SB_SENTENCES];

constexpr int SB_TEST_KEYWORDS = 24;
extern const char* const SB_TESTASCII_Keywords[SB_TEST_KEYWORDS];
constexpr int SB_INFO_KEYWORDS = 2;
extern const char* const SB_INFOASCII_Keywords[SB_INFO_KEYWORDS];

constexpr int SB_FIELD_SLOTS = 40;
constexpr int SB_FIELD_SIZE = 50;  // 49 characters and a terminator
typedef char SbFields[SB_FIELD_SLOTS][SB_FIELD_SIZE];

constexpr int SB_FREQUENCIES = 4;  // sensor types 0-3 of the configuration sentence
constexpr int SB_REQUESTS = 17;
constexpr int SB_LOG_RECORDS = 105;  // 15 log strings of 7 pressures
constexpr int SB_LOG_RECORDS_PER_STRING = 7;
constexpr int SB_TEST_TEXT = 700;
constexpr int SB_INFO_TEXT = 100;

// Request flags the output task turns into sentences: two data-log request
// modes (the front end's barometer requests 0 and 1), and the three
// compass-calibration steps at the requests 9, 10 and 11 the compass window
// sends (step 1, step 2, abort).
constexpr int SB_REQUEST_LOG_FIRST = 0;  // sb_EncodeMDR mode = request
constexpr int SB_REQUEST_LOG_MODES = 2;
constexpr int SB_REQUEST_CALIBRATION_FIRST = 9;  // sb_EncodeCOC type = request - 9
constexpr int SB_REQUEST_CALIBRATION_STEPS = 3;

struct SbI32Item {
    int32_t value;
    KtxStatus status;
};
struct SbAltimeterSetting {
    int32_t value;
    int32_t unit;  // 0: metres
    int32_t send;  // 1: pending
};
struct SbFrequency {
    int32_t value;
    int32_t send;
};
struct SbTimeItem {
    UtHmsTime value;
    KtxStatus status;
};
struct SbDateItem {
    UtGpDate value;
    KtxStatus status;
};

struct SensorBlock {
    SbI32Item altitude;  // x 100
    SbI32Item hpaValues[3];
    SbI32Item barometerAltitude;
    SbI32Item pressure;
    SbI32Item weather;  // 1-5, 0 when invalid
    SbI32Item pitch;
    SbI32Item roll;
    SbAltimeterSetting altimeterSetting;
    SbFrequency frequencies[SB_FREQUENCIES];
    int32_t requests[SB_REQUESTS];
    SbI32Item logStrings;
    SbI32Item logStringNumber;
    SbTimeItem logTime;
    SbDateItem logDate;
    int32_t logRecords[SB_LOG_RECORDS];
    KtxStatus logRecordStatus[SB_LOG_RECORDS];
    SbI32Item compassCalibration;  // 1 'P', 2 'E'
    char reservedText[40];
    KtxStatus reservedTextStatus;
    uint8_t reservedBytes[3];
    KtxStatus reservedBytesStatus;
    SbI32Item reservedWords[5];
    SbI32Item reservedPairs[7];
    char testText[SB_TEST_TEXT];
    int32_t testLength;
    char infoText[SB_INFO_TEXT];
    int32_t infoLength;
};
static_assert(sizeof(SensorBlock) == 2024, "the sensor block of a database page");

// ---- Checking and breaking ----

KtxStatus sb_MsgCheck(const char* text, int32_t* number);
KtxStatus sb_ApprovedASCIISentences(const char* text, int32_t* number);
KtxStatus sb_MsgBreak(const char* sentence, SbFields fields);
KtxStatus sb_CkSumMsg(const char* sentence, uint8_t* sum, char digits[3]);
KtxStatus sb_FillMessagePostFix(char* sentence, char* end);

// ---- The block ----

KtxStatus sb_InitStruct(SensorBlock* block);

KtxStatus sb_DecodeHPA(SensorBlock* block, const char* sentence);
KtxStatus sb_DecodeBDA(SensorBlock* block, const char* sentence);
KtxStatus sb_DecodeBDL(SensorBlock* block, const char* sentence);
KtxStatus sb_DecodePRA(SensorBlock* block, const char* sentence);
KtxStatus sb_DecodeCIP(SensorBlock* block, const char* sentence);
KtxStatus sb_DecodeTESTASCII(SensorBlock* block, const char* line);
KtxStatus sb_DecodeINFOASCII(SensorBlock* block, const char* line);

KtxStatus sb_CopyHPAFields(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyBDAFields(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyBDLFields(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyPRAFields(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyCIPFields(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyHDAFields(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyTESTASCIIBuffer(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_CopyINFOASCIIBuffer(const SensorBlock* source, SensorBlock* destination);

KtxStatus sb_CopySesorInitStruct(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_ResetSensorInitStruct(SensorBlock* block);
KtxStatus sb_CopySensorRequestStruct(const SensorBlock* source, SensorBlock* destination);
KtxStatus sb_ResetSensorRequestStruct(SensorBlock* block);
// An index outside the block's flags changes nothing and gives SB_NOTHING_USABLE.
KtxStatus sb_SetSensorRequest(SensorBlock* block, int32_t request);
KtxStatus sb_SetSesorFrequency(SensorBlock* block, int32_t sensor, int32_t value);
KtxStatus sb_SetHDAFields(SensorBlock* block, int32_t value, int32_t unit);
KtxStatus sb_ResetHDAFields(SensorBlock* block);
KtxStatus sb_ResetBarometerLogData(SensorBlock* block);

// ---- Getters: each returns the item's status word ----

KtxStatus sb_GetAltitude(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetBarometerAltitude(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetPressureData(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetWeatherCondition(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetPitchData(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetRollData(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetLogTotalNumberOfStrings(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetLogStringID(const SensorBlock* block, int32_t* value);
KtxStatus sb_GetCompassCalibStatus(const SensorBlock* block, int32_t* value);
// A record index outside 0-104 gives SB_NOTHING_USABLE and leaves *value.
KtxStatus sb_GetLogPressRec(const SensorBlock* block, int32_t index, int32_t* value);
KtxStatus sb_GetLogAcqTime(const SensorBlock* block, UtHmsTime* time);
KtxStatus sb_GetLogAcqDate(const SensorBlock* block, UtGpDate* date);

// ---- Encoders: the configuration and request sentences ----
// text needs SB_SENTENCE_BUFFER bytes.

constexpr int SB_SENTENCE_BUFFER = 40;

KtxStatus sb_EncodeHDF(char* text, int32_t type, int32_t value);
KtxStatus sb_EncodeHDA(char* text, int32_t value, int32_t unit);
KtxStatus sb_EncodeMDR(char* text, int32_t mode);
KtxStatus sb_EncodeCOC(char* text, int32_t type);
