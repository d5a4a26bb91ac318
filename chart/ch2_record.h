// Chart files: tagged little-endian records, the record cursor every reader
// walks them with, the chart-info record and the chart's presence and kind.
//
// A record is a 16-bit header (bits 0-5 type, bits 6-7 the size of the
// length field: 00 one byte, 01 two, 1x four; bits 8-14 type flags; bit 15
// valid), the length, then that many data bytes. Type-0 records link a chain
// on to another offset, 0xFFFFFFFF ending it.
//
// The byte readers return bare values. A read that fails (closed slot,
// offset past the end of the file) returns 0, still advances the offset and
// records the failure in the cursor's status; the first failure sticks until
// SetRecordContext. Every walker checks the status, so a damaged chart gives
// a non-fatal code and never a read outside a buffer or an endless walk.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

constexpr uint32_t CH2_PRESENCE_VALUE = 0x081273ABu;
constexpr uint32_t CH2_PRESENCE_OFFSET = 4;
constexpr uint32_t CH2_END_OF_CHAIN = 0xFFFFFFFFu;

// Record types of the chart set.
constexpr int CH2_REC_LINK = 0;
constexpr int CH2_REC_MAP_DIRECTORY = 4;
constexpr int CH2_REC_LANGUAGE_DIRECTORY = 5;
constexpr int CH2_REC_PORT_DIRECTORY = 6;
constexpr int CH2_REC_SOURCE_DIRECTORY = 8;
constexpr int CH2_REC_CHART_INFO = 16;
constexpr int CH2_REC_MAP_HEADER = 17;
constexpr int CH2_REC_LAYER = 18;
constexpr int CH2_REC_GROUP_BOX = 19;
constexpr int CH2_REC_TEXT_BLOCK = 48;
constexpr int CH2_REC_SOURCE_ENTRY = 53;

// Header fields.
constexpr uint16_t CH2_HDR_TYPE_MASK = 0x003F;
constexpr int CH2_HDR_SIZE_SHIFT = 6;
constexpr uint16_t CH2_HDR_SIZE_MASK = 0x3;
constexpr uint16_t CH2_HDR_VALID = 0x8000;

// Reading kinds: they only choose the page cache.
constexpr int32_t CH2_READ_PLAIN = 0;
constexpr int32_t CH2_READ_LAYER = 2;
constexpr int32_t CH2_READ_FEATURE = 3;
constexpr int32_t CH2_READ_VECTOR = 4;

// The record cursor. Slot and offset alone serve the port-database readers.
struct RecordContext {
    int32_t slot;
    uint32_t offset;         // next byte to read
    int32_t kind;            // reading kind
    uint16_t header;         // of the record last read by GetRecordTypeAndLength
    uint32_t length;         // its data bytes
    int32_t lengthSize;      // 1, 2 or 4
    uint32_t dataStart;
    uint32_t dataEnd;        // dataStart + length: where the next record starts
    KtxStatus status;        // KTX_SUCCESS, or the first failed read
};

// ---- Cursor operations ----

void SetRecordContext(RecordContext* cursor, int32_t slot, uint32_t offset);  // kind 0, status cleared
void SetRecordPointer(RecordContext* cursor, uint32_t offset);
void SetRecordReadingType(RecordContext* cursor, int32_t kind);
void MoveRecordPointer(RecordContext* cursor, int32_t n);
void ResetRecordPointer(RecordContext* cursor);
// Reads the header and length at the offset, leaves the offset at the data
// and returns the type; 0 (with the status set) when the read failed.
int GetRecordTypeAndLength(RecordContext* cursor);
int GetNextRecordTypeAndLength(RecordContext* cursor);
void NextRecord(RecordContext* cursor);
// Walks the chain from the offset to the first valid record of the type and
// returns the type with the offset at its data; 0 when the chain ends, a
// read fails or the chain runs in a circle (the last two set the status).
int FindRecord(RecordContext* cursor, int type);
// Reads a 16-bit count and moves on by that many bytes.
void SkipBlockWithinRecord(RecordContext* cursor);
bool IsEndOfRecord(const RecordContext* cursor);
bool NotEndOfRecord(const RecordContext* cursor);
bool IsRecordValid(const RecordContext* cursor);
bool IsRecordDeleted(const RecordContext* cursor);

// Loop guard of a record walk: a walk goes from offset to offset, each
// determined by the one before, so a repeated offset means a circle.
// ch2_WalkStep is given each offset reached and answers false on a repeat
// (Brent's cycle test: no allocation, a circle found within twice its
// distance from the start).
struct RecordWalkGuard {
    uint32_t mark;
    uint64_t power;
    uint64_t steps;
};
void ch2_WalkStart(RecordWalkGuard* guard, uint32_t offset);
bool ch2_WalkStep(RecordWalkGuard* guard, uint32_t offset);

// ---- Chart info (type 16, at offset 0, after the presence value) ----

constexpr uint32_t CH2_CHART_INFO_MIN_LENGTH = 130;
constexpr int CH2_DATE_CHARS = 8;
constexpr uint16_t CH2_PRODSPEC_MASK = 0x7FFF;
constexpr uint16_t CH2_PRODSPEC_MAX = 2;

// Chart-kind bytes and the kinds they give.
constexpr uint8_t CH2_KIND_BYTE_CHART = 0x00;
constexpr uint8_t CH2_KIND_BYTE_20 = 0x20;
constexpr uint8_t CH2_KIND_BYTE_80 = 0x80;
constexpr int32_t CH2_KIND_UNKNOWN = 0;
constexpr int32_t CH2_KIND_CHART = 1;     // the only kind opened
constexpr int32_t CH2_KIND_6 = 6;
constexpr int32_t CH2_KIND_7 = 7;

// Horizontal-datum codes.
constexpr uint8_t CH2_DATUM_LOCAL = 1;
constexpr uint8_t CH2_DATUM_WGS84 = 2;
constexpr uint8_t CH2_DATUM_NAD27 = 3;

// The chart-info fields in record order; items without a name are carried,
// not interpreted.
struct ChartInfo {
    uint8_t kind;
    uint16_t item2;
    uint32_t item3;
    uint16_t item4;
    uint16_t titleTextId;
    uint16_t item6;
    uint16_t item7;
    uint16_t codeTextId;
    uint16_t item9;
    uint16_t prodSpec;                   // low 15 bits: product standard 0-2
    char firstDate[CH2_DATE_CHARS + 1];  // YYYYMMDD
    char secondDate[CH2_DATE_CHARS + 1];
    uint32_t item13[4];
    uint16_t item14;
    uint16_t item15[10];
    uint8_t horizontalDatum;
    uint16_t item17;
    uint16_t item18;
    uint8_t verticalDatumTextId;
    uint8_t item20;
    uint16_t item21;
    uint32_t item22[7];
    uint16_t item23;
    uint32_t item24;
    uint16_t item25;
};

// Success when the 32 bits at offset 4 are the presence value, else
// 0x1000810D (also when they cannot be read).
KtxStatus ch2_ChartPresence(int32_t slot);
KtxStatus ch2_GetChartType(int32_t slot, int32_t* kind);
KtxStatus ch2_ChartInfo(int32_t slot, ChartInfo* info);
KtxStatus ch2_GetProdSpecID(const ChartInfo* info, uint16_t* id);
KtxStatus ch2_GetProdSpecCSPresence(const ChartInfo* info, int32_t* flag);
